/*
 * Checks one configuration file and turns what it finds into a report and an exit code. Under
 * --strict or --json the load is handed a CheckReport to tell its findings to; otherwise it gives
 * its report back as one text, printed here. The save-time checks and the password check then add
 * theirs, and the report is closed and flushed before the code is returned.
 */
#include "cli/read/check_command.h"

#include "cli/cli_text.h"
#include "cli/command_arguments.h"
#include "cli/command_load.h"
#include "cli/password_exposure.h"
#include "cli/read/check_report.h"
#include "cli/terminal_text.h"
#include "resources/strings.h"

#include <string_view>

namespace ndis {

std::string SaveCheckLine(const SaveCheckFailure& failure, const Configuration& config)
{
    switch (failure.check) {
    case SaveCheck::LocalX121AddressMissing:
        return CliText(MissingX121AddressLine);
    case SaveCheck::LocalPppIdMissing:
        return CliText(MissingPppIdLine);
    case SaveCheck::ChannelLimitExceeded:
        // Needs both the profile and the partner of the failure to be set; the other cases read
        // one of them or neither.
        return FormatText(
            CliText("Check failed: profile %s allows %d B channels, more than the %d of the "
                    "local settings; partner %s uses it.\n"),
            TerminalText(failure.profile->name).c_str(), int{failure.profile->maxConn},
            int{config.system.numChannel}, TerminalText(failure.partner->name).c_str());
    case SaveCheck::PartnerNameTwice:
        return FormatText(
            CliText("Check failed: partner %s has the name of an earlier partner (letter "
                    "case aside); saved, it would take that partner's settings.\n"),
            TerminalText(failure.partner->name).c_str());
    case SaveCheck::PartnerWithoutAddress:
        return FormatText(
            CliText("Check failed: partner %s has no IP address (0.0.0.0); it would be "
                    "left out of the saved file.\n"),
            TerminalText(failure.partner->name).c_str());
    case SaveCheck::ProfileNameTwice:
        return FormatText(
            CliText("Check failed: profile %s has the name of an earlier profile (letter "
                    "case aside); saved, it would take that profile's settings.\n"),
            TerminalText(failure.profile->name).c_str());
    }
    // Reached only by a value outside the cases above; with no default case, a compiler can warn
    // when a new check lacks its line.
    return {};
}

ExitCode RunCheck(const std::vector<std::string>& operands, std::istream& in, std::ostream& out,
                  std::ostream& err)
{
    constexpr std::string_view Switches[] = {"--strict", "--json"};
    const CommandArguments arguments = SplitArguments(operands, {Switches, {}});
    if (!arguments.problem.empty() || arguments.operands.size() != 1) {
        return ReportUsage(
            "check", arguments.problem.empty() ? CliText("takes one FILE") : arguments.problem,
            err);
    }
    CheckFlags flags;
    flags.strict = arguments.Has("--strict");
    flags.json = arguments.Has("--json");
    const std::string& path = arguments.operands.front();
    Configuration config;
    // Made after the usage check, because with --json the constructor writes the opening bracket
    // at once.
    CheckReport report(out, path, flags);
    const bool structured = flags.json || flags.strict;
    const CommandLoad loaded = LoadForCommand(path, config, in, structured ? &report : nullptr);
    if (loaded.outcome == LoadOutcome::CannotOpen) {
        // Used in plain mode too, where it prints the text unchanged.
        report.CannotOpen(loaded.report);
    } else if (!structured) {
        out << loaded.report;
    }
    ReportSystemReason(loaded, path, err);
    ExitCode code = ExitCode::CannotOpen;
    if (loaded.outcome != LoadOutcome::CannotOpen) {
        // The checks below add to this rather than stop at the first failure, so one run reports
        // them all.
        bool failed = report.Found();
        if (config.hosts.empty()) {
            failed = true;
            report.NoPartner();
        }
        ReportFailedSaveChecks(config, [&](const SaveCheckFailure& failure) {
            failed = true;
            report.SaveCheckFailed(failure, config);
        });
        // Standard input is left out, as it has no path whose mode could be looked up.
        if (flags.strict && path != StandardInputOperand &&
            PasswordReadableByOthers(config, path)) {
            failed = true;
            report.PasswordReadable();
        }
        // An outcome other than Clean counts as a problem even when every check passes.
        const bool clean = loaded.outcome == LoadOutcome::Clean && !failed;
        code = clean ? ExitCode::Clean : ExitCode::Problems;
    }
    // Has to come after the last finding and before the flush, or the JSON array would stay open.
    report.Close();
    // The report is what a script runs check for: losing it outweighs what it would have said.
    if (!out.flush()) {
        err << "ndiscfg-cli: "
            << FormatText(CliText("cannot write the report of %s\n"), TerminalPath(path).c_str());
        return ExitCode::WriteFailed;
    }
    return code;
}

} // namespace ndis
