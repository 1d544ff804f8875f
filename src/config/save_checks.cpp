#include "config/save_checks.h"

#include "config/queries.h"
#include "config/tables.h"

namespace ndis {

std::vector<SaveCheckFailure> FailedSaveChecks(Configuration& config)
{
    std::vector<SaveCheckFailure> failures;
    if (AnyHostNeeds(config, ProtoX25) && config.system.x121Address.empty()) {
        failures.push_back({SaveCheck::LocalX121AddressMissing});
    }
    if (AnyHostNeeds(config, ProtoPpp) && config.system.pppId.empty()) {
        failures.push_back({SaveCheck::LocalPppIdMissing});
    }
    if (const std::optional<ChannelLimitViolation> violation = FindChannelLimitViolation(config)) {
        failures.push_back({SaveCheck::ChannelLimitExceeded, violation->host, violation->profile});
    }
    return failures;
}

} // namespace ndis
