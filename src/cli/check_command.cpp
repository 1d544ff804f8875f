/*
 * Runs the check command: loads one configuration file, applies the save checks to it and reports
 * what it finds as text lines or, with --json, as one JSON array. RunCheck drives it: text goes
 * out as each problem turns up, while JSON entries gather in an array that is printed at the end.
 * The load's outcome and a flag that each finding sets together decide the exit code.
 * SaveCheckLine words a failure for both forms, and CheckName gives the JSON form a fixed key.
 */
#include "cli/check_command.h"

#include "cli/command_arguments.h"
#include "cli/command_load.h"
#include "cli/password_exposure.h"
#include "cli/terminal_text.h"
#include "config/cp1252.h"
#include "config/unkept_lines.h"
#include "resources/strings.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace ndis {
namespace {

struct CheckFlags
{
    bool strict = false;
    bool json = false;
};

// The key stands beside the worded message, so a script can match on it while the wording changes.
// A new SaveCheck value needs a case here and in SaveCheckLine; without one it falls through to an
// empty text.
std::string_view CheckName(SaveCheck check)
{
    switch (check) {
    case SaveCheck::LocalX121AddressMissing:
        return "local_x121_missing";
    case SaveCheck::LocalPppIdMissing:
        return "local_ppp_id_missing";
    case SaveCheck::ChannelLimitExceeded:
        return "channel_limit_exceeded";
    case SaveCheck::PartnerNameTwice:
        return "partner_name_twice";
    case SaveCheck::PartnerWithoutAddress:
        return "partner_without_address";
    case SaveCheck::ProfileNameTwice:
        return "profile_name_twice";
    }
    return "";
}

// One warning of the reader's log a piece: a warning's first line starts at the margin, its
// further lines with a tab.
void AddWarnings(std::string_view log, nlohmann::json& problems)
{
    std::string warning;
    // Does nothing while no text is gathered, so the log's first line, which starts at the margin,
    // adds no empty entry.
    const auto flush = [&] {
        if (!warning.empty()) {
            problems.push_back({{"kind", "warning"}, {"message", Cp1252ToUtf8(warning)}});
            warning.clear();
        }
    };
    while (!log.empty()) {
        const std::size_t end = log.find('\n');
        // The line keeps its '\n', so it is never empty and the loop always moves on; a last line
        // without a break takes the rest of the log.
        const std::string_view line =
            log.substr(0, end == std::string_view::npos ? log.size() : end + 1);
        // "A\n\tb\nC\n" gives two entries: "A\n\tb\n", closed when C arrives at the margin, and
        // "C\n", closed after the loop.
        if (!line.starts_with('\t')) {
            flush();
        }
        warning += line;
        log.remove_prefix(line.size());
    }
    flush();
}

} // namespace

// The failure must carry the records its check names, as they are read without a null test:
// profile and partner for the channel limit, one of them for the name and address checks, neither
// for the two local ones.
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

ExitCode RunCheck(const std::vector<std::string>& operands, std::istream& in, std::ostream& out,
                  std::ostream& err)
{
    constexpr std::string_view Switches[] = {"--strict", "--json"};
    const CommandArguments arguments = SplitArguments(operands, {Switches, {}});
    if (!arguments.problem.empty() || arguments.operands.size() != 1) {
        return ReportUsage("check",
                           arguments.problem.empty() ? "takes one FILE" : arguments.problem, err);
    }
    CheckFlags flags;
    flags.strict = arguments.Has("--strict");
    flags.json = arguments.Has("--json");
    const std::string& path = arguments.operands.front();
    Configuration config;
    UnkeptLines unkept;
    // Unkept lines are gathered for --strict only; otherwise the load gets null and the list stays
    // empty.
    const CommandLoad loaded = LoadForCommand(path, config, in, flags.strict ? &unkept : nullptr);
    nlohmann::json problems = nlohmann::json::array();
    if (flags.json) {
        if (loaded.outcome == LoadOutcome::CannotOpen) {
            problems.push_back({{"kind", "cannot_open"}, {"message", loaded.report}});
        }
        AddWarnings(loaded.warnings, problems);
    } else {
        out << loaded.report;
    }
    // This goes to err, so that with --json the output holds nothing but the array.
    ReportSystemReason(loaded, path, err);
    // Stands unless the file was opened; the checks below are then skipped, as there is no loaded
    // configuration to judge.
    ExitCode code = ExitCode::CannotOpen;
    if (loaded.outcome != LoadOutcome::CannotOpen) {
        // A file without partners counts as failed even when it loads without a warning.
        bool failed = config.hosts.empty();
        if (failed && flags.json) {
            problems.push_back(
                {{"kind", "check"}, {"check", "no_partner"}, {"message", NoPartnerLine}});
        } else if (failed) {
            out << NoPartnerLine;
        }
        ReportFailedSaveChecks(config, [&](const SaveCheckFailure& failure) {
            failed = true;
            if (!flags.json) {
                out << SaveCheckLine(failure, config);
                return;
            }
            nlohmann::json problem = {{"kind", "check"},
                                      {"check", CheckName(failure.check)},
                                      {"message", SaveCheckLine(failure, config)}};
            // Either pointer may be null, and its key is then left out. The names are converted
            // because JSON text must be UTF-8.
            if (failure.partner) {
                problem["partner"] = Cp1252ToUtf8(failure.partner->name);
            }
            if (failure.profile) {
                problem["profile"] = Cp1252ToUtf8(failure.profile->name);
            }
            problems.push_back(problem);
        });
        if (flags.strict) {
            for (const UnkeptLine& line : unkept.lines) {
                failed = true;
                if (flags.json) {
                    problems.push_back({{"kind", "not_kept"},
                                        {"line", line.number},
                                        {"text", Cp1252ToUtf8(line.text)}});
                } else {
                    out << TerminalPath(path) << ":" << line.number
                        << ": not kept: " << TerminalText(line.text) << "\n";
                }
            }
            // Standard input has no path whose permissions could be looked at, so it is ruled out
            // before the call.
            if (path != StandardInputOperand && PasswordReadableByOthers(config, path)) {
                failed = true;
                const std::string message = PasswordReadableText;
                if (flags.json) {
                    problems.push_back({{"kind", "password_readable"}, {"message", message}});
                } else {
                    out << TerminalPath(path) << ": " << message << "\n";
                }
            }
        }
        // Both conditions are needed: a load that is not clean gives Problems even when every
        // check passes, and so does one failed check after a clean load.
        const bool clean = loaded.outcome == LoadOutcome::Clean && !failed;
        code = clean ? ExitCode::Clean : ExitCode::Problems;
    }
    // With no problems this prints "[]", so a script always gets an array to parse, also when the
    // file cannot be opened.
    if (flags.json) {
        out << problems.dump() << "\n";
    }
    // The report is what a script runs check for: losing it outweighs what it would have said.
    if (!out.flush()) {
        err << "ndiscfg-cli: cannot write the report of " << TerminalPath(path) << "\n";
        return ExitCode::WriteFailed;
    }
    return code;
}

} // namespace ndis
