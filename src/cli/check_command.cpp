#include "cli/check_command.h"

#include "cli/command_load.h"
#include "config/cp1252.h"
#include "resources/strings.h"

#include <string_view>

namespace ndis {

std::string SaveCheckLine(const SaveCheckFailure& failure, const Configuration& config)
{
    switch (failure.check) {
    case SaveCheck::LocalX121AddressMissing:
        return MissingX121AddressLine;
    case SaveCheck::LocalPppIdMissing:
        return MissingPppIdLine;
    case SaveCheck::ChannelLimitExceeded:
        return FormatText("Check failed: profile %s allows %d B channels, more than the %d of the "
                          "local settings; partner %s uses it.\n",
                          Cp1252ToUtf8(failure.profile->name).c_str(),
                          int{failure.profile->maxConn}, int{config.system.numChannel},
                          Cp1252ToUtf8(failure.partner->name).c_str());
    }
    return {};
}

ExitCode RunCheck(const std::vector<std::string>& operands, std::ostream& out, std::ostream&)
{
    Configuration config;
    const CommandLoad loaded = LoadForCommand(operands.at(0), config);
    out << loaded.report;
    if (loaded.outcome == LoadOutcome::CannotOpen) {
        return ExitCode::CannotOpen;
    }
    const std::vector<SaveCheckFailure> failures = FailedSaveChecks(config);
    for (const SaveCheckFailure& failure : failures) {
        out << SaveCheckLine(failure, config);
    }
    out.flush();
    const bool clean = loaded.outcome == LoadOutcome::Clean && failures.empty();
    return clean ? ExitCode::Clean : ExitCode::Problems;
}

} // namespace ndis
