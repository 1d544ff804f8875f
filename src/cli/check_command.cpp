#include "cli/check_command.h"

#include "cli/command_arguments.h"
#include "cli/command_load.h"
#include "cli/terminal_text.h"
#include "config/cp1252.h"
#include "config/unkept_lines.h"
#include "config/warning_log.h"
#include "resources/strings.h"

#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <string_view>

namespace ndis {
namespace {

struct CheckFlags
{
    bool strict = false;
    bool json = false;
};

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

// What every entry of the JSON list says: its kind, its id, and where it belongs (null where it
// belongs to no line, section or keyword). Texts of the file are Windows-1252.
nlohmann::json Entry(std::string_view kind, std::string_view id, std::size_t line = 0,
                     std::string_view section = {}, std::string_view keyword = {})
{
    const auto textOrNull = [](std::string_view text) {
        return text.empty() ? nlohmann::json() : nlohmann::json(Cp1252ToUtf8(text));
    };
    return {{"kind", kind},
            {"id", id},
            {"line", line == 0 ? nlohmann::json() : nlohmann::json(line)},
            {"section", textOrNull(section)},
            {"keyword", textOrNull(keyword)}};
}

// The text of the header of what a failed check is about.
std::string CheckedSection(const SaveCheckFailure& failure)
{
    if (failure.check == SaveCheck::ProfileNameTwice) {
        return std::string("Profile ").append(failure.profile->name.View());
    }
    if (failure.partner) {
        return std::string("Host ").append(failure.partner->name.View());
    }
    return "System";
}

// A warning of the log on one line: "[Host a] keyword IN: unknown value maybe".
std::string OneLine(std::string_view message)
{
    if (message.starts_with("Warning:\t")) {
        message.remove_prefix(std::string_view("Warning:\t").size());
    }
    while (message.ends_with('\n')) {
        message.remove_suffix(1);
    }
    std::string line;
    for (bool first = true; !message.empty(); first = false) {
        const std::size_t end = std::min(message.find('\n'), message.size());
        std::string_view part = message.substr(0, end);
        while (part.starts_with('\t')) {
            part.remove_prefix(1);
        }
        line.append(first ? "" : line.ends_with(';') ? " " : ": ").append(part);
        message.remove_prefix(std::min(end + 1, message.size()));
    }
    return line;
}

// The problems as they are found, written at once: the list of a file made to raise millions
// of them is never held. With --json one JSON array, whose entries are written one by one.
class CheckReport final : public ReadObserver
{
public:
    CheckReport(std::ostream& output, const std::string& file, CheckFlags checkFlags)
        : out(output), path(file), flags(checkFlags)
    {
        if (flags.json) {
            out << '[';
        }
    }

    void Warned(const ReadWarning& warning) override
    {
        if (flags.json) {
            nlohmann::json entry = Entry("warning", ReadWarningName(warning.id), warning.line,
                                         warning.section, warning.keyword);
            entry["message"] = Cp1252ToUtf8(warning.message);
            Add(entry);
        } else if (flags.strict) {
            Line(warning.line) << "warning: " << TerminalText(OneLine(warning.message)) << " ("
                               << ReadWarningName(warning.id) << ")\n";
        }
    }

    void TakenAs(const ReadAlteration& alteration) override
    {
        if (!flags.strict) {
            return;
        }
        found = true;
        if (flags.json) {
            nlohmann::json entry = Entry("taken_as", "taken_as", alteration.line,
                                         alteration.section, alteration.keyword);
            entry["written"] = Cp1252ToUtf8(alteration.written);
            entry["taken"] = Cp1252ToUtf8(alteration.taken);
            Add(entry);
            return;
        }
        Line(alteration.line) << "taken as " << TerminalText(alteration.taken) << ": ["
                              << TerminalText(alteration.section) << "] "
                              << TerminalText(alteration.keyword)
                              << (alteration.keyword.empty() ? "" : " = ")
                              << TerminalText(alteration.written) << "\n";
    }

    bool WantsUnkeptLines() const override { return flags.strict; }

    void Unkept(const UnkeptLine& line) override
    {
        found = true;
        // A dropped password line is named, never shown: check's output ends up in logs.
        const std::string shown = ShownLine(line.text);
        if (flags.json) {
            nlohmann::json entry =
                Entry("not_kept", "not_kept", line.number, line.section, line.keyword);
            entry["text"] = Cp1252ToUtf8(shown);
            Add(entry);
            return;
        }
        Line(line.number) << "not kept: " << TerminalText(shown) << "\n";
    }

    void Add(const nlohmann::json& entry)
    {
        out << (first ? "" : ",") << entry.dump();
        first = false;
    }

    void Close()
    {
        if (flags.json) {
            out << "]\n";
        }
    }

    // Whether a line was listed that a save drops or writes otherwise.
    bool Found() const { return found; }

private:
    std::ostream& Line(std::size_t number)
    {
        out << TerminalPath(path);
        if (number != 0) {
            out << ":" << number;
        }
        return out << ": ";
    }

    std::ostream& out;
    const std::string& path;
    CheckFlags flags;
    bool first = true;
    bool found = false;
};

// Others than the owner may read the file: its group or the world has read permission.
bool ReadableByOthers(const std::string& path)
{
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && (status.st_mode & (S_IRGRP | S_IROTH)) != 0;
}

bool HoldsPppPassword(const Configuration& config)
{
    for (const HostRecord& host : config.hosts) {
        if (!host.pppPassword.empty()) {
            return true;
        }
    }
    return false;
}

} // namespace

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
    CheckReport report(out, path, flags);
    const bool structured = flags.json || flags.strict;
    const CommandLoad loaded = LoadForCommand(path, config, in, structured ? &report : nullptr);
    if (flags.json && loaded.outcome == LoadOutcome::CannotOpen) {
        nlohmann::json entry = Entry("cannot_open", "cannot_open");
        entry["message"] = loaded.report;
        report.Add(entry);
    } else if (!structured || loaded.outcome == LoadOutcome::CannotOpen) {
        out << loaded.report;
    }
    ReportSystemReason(loaded, path, err);
    ExitCode code = ExitCode::CannotOpen;
    if (loaded.outcome != LoadOutcome::CannotOpen) {
        bool failed = report.Found();
        if (config.hosts.empty()) {
            failed = true;
            if (flags.json) {
                nlohmann::json entry = Entry("check", "no_partner");
                entry["check"] = "no_partner";
                entry["message"] = NoPartnerLine;
                report.Add(entry);
            } else {
                out << NoPartnerLine;
            }
        }
        ReportFailedSaveChecks(config, [&](const SaveCheckFailure& failure) {
            failed = true;
            if (!flags.json) {
                out << SaveCheckLine(failure, config);
                return;
            }
            nlohmann::json entry =
                Entry("check", CheckName(failure.check), 0, CheckedSection(failure));
            entry["check"] = CheckName(failure.check);
            entry["message"] = SaveCheckLine(failure, config);
            if (failure.partner) {
                entry["partner"] = Cp1252ToUtf8(failure.partner->name);
            }
            if (failure.profile) {
                entry["profile"] = Cp1252ToUtf8(failure.profile->name);
            }
            report.Add(entry);
        });
        if (flags.strict && path != StandardInputOperand && HoldsPppPassword(config) &&
            ReadableByOthers(path)) {
            failed = true;
            const std::string message = "the file holds a PPP password, and others than its "
                                        "owner may read it";
            if (flags.json) {
                nlohmann::json entry = Entry("password_readable", "password_readable");
                entry["message"] = message;
                report.Add(entry);
            } else {
                out << TerminalPath(path) << ": " << message << "\n";
            }
        }
        const bool clean = loaded.outcome == LoadOutcome::Clean && !failed;
        code = clean ? ExitCode::Clean : ExitCode::Problems;
    }
    report.Close();
    // The report is what a script runs check for: losing it outweighs what it would have said.
    if (!out.flush()) {
        err << "ndiscfg-cli: cannot write the report of " << TerminalPath(path) << "\n";
        return ExitCode::WriteFailed;
    }
    return code;
}

} // namespace ndis
