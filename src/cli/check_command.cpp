#include "cli/check_command.h"

#include "cli/command_load.h"
#include "config/cp1252.h"
#include "config/queries.h"
#include "config/tables.h"
#include "resources/strings.h"

namespace ndis {

std::string ChannelLimitMessage(const ProfileRecord& profile, const HostRecord& host,
                                int numChannel)
{
    return FormatText("Check failed: profile %s allows %d B channels, more than the %d of the "
                      "local settings; partner %s uses it.\n",
                      Cp1252ToUtf8(profile.name).c_str(), int{profile.maxConn}, numChannel,
                      Cp1252ToUtf8(host.name).c_str());
}

std::vector<std::string> FailedSaveChecks(Configuration& config)
{
    std::vector<std::string> failures;
    if (AnyHostNeeds(config, ProtoX25) && config.system.x121Address.empty()) {
        failures.emplace_back(MissingX121AddressLine);
    }
    if (AnyHostNeeds(config, ProtoPpp) && config.system.pppId.empty()) {
        failures.emplace_back(MissingPppIdLine);
    }
    if (const auto violation = FindChannelLimitViolation(config)) {
        failures.push_back(
            ChannelLimitMessage(*violation->profile, *violation->host, config.system.numChannel));
    }
    return failures;
}

ExitCode RunCheck(const std::vector<std::string>& operands, std::ostream& out, std::ostream&)
{
    Configuration config;
    std::string report;
    const LoadOutcome outcome = LoadForCommand(operands.at(0), config, report);
    out << report;
    if (outcome == LoadOutcome::CannotOpen) {
        return ExitCode::CannotOpen;
    }
    const std::vector<std::string> failures = FailedSaveChecks(config);
    for (const std::string& line : failures) {
        out << line;
    }
    out.flush();
    const bool clean = outcome == LoadOutcome::Clean && failures.empty();
    return clean ? ExitCode::Clean : ExitCode::Problems;
}

} // namespace ndis
