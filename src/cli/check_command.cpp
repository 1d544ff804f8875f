#include "cli/check_command.h"

#include "cli/command_load.h"
#include "cli/terminal_text.h"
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
                          TerminalText(failure.profile->name).c_str(),
                          int{failure.profile->maxConn}, int{config.system.numChannel},
                          TerminalText(failure.partner->name).c_str());
    case SaveCheck::PartnerNameTwice:
        return FormatText("Check failed: partner %s has the name of an earlier partner (letter "
                          "case aside); saved, it would take that partner's settings.\n",
                          TerminalText(failure.partner->name).c_str());
    case SaveCheck::PartnerWithoutAddress:
        return FormatText("Check failed: partner %s has no IP address (0.0.0.0); it would be "
                          "left out of the saved file.\n",
                          TerminalText(failure.partner->name).c_str());
    case SaveCheck::ProfileNameTwice:
        return FormatText("Check failed: profile %s has the name of an earlier profile (letter "
                          "case aside); saved, it would take that profile's settings.\n",
                          TerminalText(failure.profile->name).c_str());
    }
    return {};
}

ExitCode RunCheck(const std::vector<std::string>& operands, std::ostream& out, std::ostream& err)
{
    Configuration config;
    const CommandLoad loaded = LoadForCommand(operands.at(0), config);
    out << loaded.report;
    ExitCode code = ExitCode::CannotOpen;
    if (loaded.outcome != LoadOutcome::CannotOpen) {
        bool failed = config.hosts.empty();
        if (failed) {
            out << NoPartnerLine;
        }
        ReportFailedSaveChecks(config, [&](const SaveCheckFailure& failure) {
            out << SaveCheckLine(failure, config);
            failed = true;
        });
        const bool clean = loaded.outcome == LoadOutcome::Clean && !failed;
        code = clean ? ExitCode::Clean : ExitCode::Problems;
    }
    // The report is what a script runs check for: losing it outweighs what it would have said.
    if (!out.flush()) {
        err << "ndiscfg-cli: cannot write the report of " << TerminalPath(operands.at(0)) << "\n";
        return ExitCode::WriteFailed;
    }
    return code;
}

} // namespace ndis
