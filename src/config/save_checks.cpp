#include "config/save_checks.h"

#include "config/name_keys.h"
#include "config/queries.h"
#include "config/tables.h"
#include "config/text.h"

#include <string_view>
#include <unordered_set>

namespace ndis {
namespace {

// A section's values go to the first section whose header reads the same ignoring case, so a
// second partner of a name would take the first one's values when the file is read back. A
// lookup of "Host A" also finds an earlier [Host A ]: names that differ only in blanks at their
// end count as one, as they look the same in the list too.
void FindNamesUsedTwice(Configuration& config, std::vector<SaveCheckFailure>& failures)
{
    std::unordered_set<std::string_view, NameHash, NameEqual> names;
    for (HostRecord& host : config.hosts) {
        std::string_view name = host.name;
        while (!name.empty() && IsBlank(name.back())) {
            name.remove_suffix(1);
        }
        if (!names.insert(name).second) {
            failures.push_back({SaveCheck::PartnerNameTwice, &host});
        }
    }
}

void FindPartnersWithoutAddress(Configuration& config, std::vector<SaveCheckFailure>& failures)
{
    for (HostRecord& host : config.hosts) {
        if (host.ipAddress.IsZero()) {
            failures.push_back({SaveCheck::PartnerWithoutAddress, &host});
        }
    }
}

} // namespace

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
    FindNamesUsedTwice(config, failures);
    FindPartnersWithoutAddress(config, failures);
    return failures;
}

} // namespace ndis
