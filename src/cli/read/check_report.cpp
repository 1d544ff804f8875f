/*
 * Writes the findings of a check as they arrive, either as lines of text or as the objects of one
 * JSON array. The constructor opens the array, Add writes each object with the comma it needs, and
 * Close ends it, so Close must follow the last finding. The file's texts are Windows-1252 and are
 * converted for JSON, while in text lines they pass through TerminalText. Findings that count as
 * problems by themselves also set a flag for the caller's exit code.
 */
#include "cli/read/check_report.h"

#include "cli/password_exposure.h"
#include "cli/read/check_command.h"
#include "cli/terminal_text.h"
#include "config/cp1252.h"
#include "config/unkept_lines.h"

#include <algorithm>
#include <string_view>

namespace ndis {
namespace {

// What every entry of the JSON list says: its kind, its id, and where it belongs (null where it
// belongs to no line, section or keyword). Texts of the file are Windows-1252.
nlohmann::json Entry(std::string_view kind, std::string_view id, std::size_t line = 0,
                     std::string_view section = {}, std::string_view keyword = {})
{
    // An empty text becomes null rather than "". The conversion matters because dump throws on a
    // string that is not valid UTF-8.
    const auto textOrNull = [](std::string_view text) {
        return text.empty() ? nlohmann::json() : nlohmann::json(Cp1252ToUtf8(text));
    };
    return {{"kind", kind},
            {"id", id},
            {"line", line == 0 ? nlohmann::json() : nlohmann::json(line)},
            {"section", textOrNull(section)},
            {"keyword", textOrNull(keyword)}};
}

// The text of the header of the section a failed check points to: the partner's where one is
// concerned (the first user of a profile over the channel limit), else the profile's.
std::string CheckedSection(const SaveCheckFailure& failure)
{
    // The partner is asked first because a channel limit failure carries both a partner and a
    // profile.
    if (failure.partner) {
        return std::string("Host ").append(failure.partner->name.View());
    }
    if (failure.profile) {
        return std::string("Profile ").append(failure.profile->name.View());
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
    // Joins the lines, dropping their leading tabs: "a;\n\tb" becomes "a; b", and "a\n\tb" becomes
    // "a: b".
    for (bool first = true; !message.empty(); first = false) {
        // Without a further line break find gives npos, which min turns into the rest of the
        // message.
        const std::size_t end = std::min(message.find('\n'), message.size());
        std::string_view part = message.substr(0, end);
        while (part.starts_with('\t')) {
            part.remove_prefix(1);
        }
        line.append(first ? "" : line.ends_with(';') ? " " : ": ").append(part);
        // The last part has no line break after it, so end + 1 would pass the end, which
        // remove_prefix does not allow.
        message.remove_prefix(std::min(end + 1, message.size()));
    }
    return line;
}

} // namespace

CheckReport::CheckReport(std::ostream& output, const std::string& file, CheckFlags checkFlags)
    : out(output), path(file), flags(checkFlags)
{
    if (flags.json) {
        out << '[';
    }
}

void CheckReport::Warned(const ReadWarning& warning)
{
    // JSON takes every warning, strict or not. Neither branch sets the found flag, unlike TakenAs
    // and Unkept.
    if (flags.json) {
        nlohmann::json entry = Entry("warning", ReadWarningName(warning.id), warning.line,
                                     warning.section, warning.keyword);
        // The whole message, with its prefix and line breaks; only the text form goes through
        // OneLine.
        entry["message"] = Cp1252ToUtf8(warning.message);
        Add(entry);
    } else if (flags.strict) {
        Line(warning.line) << CliText("warning: ") << TerminalText(OneLine(warning.message)) << " ("
                           << ReadWarningName(warning.id) << ")\n";
    }
}

void CheckReport::TakenAs(const ReadAlteration& alteration)
{
    // With --json alone an altered value is neither listed nor counted as a problem.
    if (!flags.strict) {
        return;
    }
    found = true;
    if (flags.json) {
        nlohmann::json entry =
            Entry("taken_as", "taken_as", alteration.line, alteration.section, alteration.keyword);
        entry["written"] = Cp1252ToUtf8(alteration.written);
        entry["taken"] = Cp1252ToUtf8(alteration.taken);
        Add(entry);
        return;
    }
    // Reads like "FILE:12: taken as 5: [Host a] KEY = 05"; without a keyword the " = " goes too.
    Line(alteration.line) << CliText("taken as ") << TerminalText(alteration.taken) << ": ["
                          << TerminalText(alteration.section) << "] "
                          << TerminalText(alteration.keyword)
                          << (alteration.keyword.empty() ? "" : " = ")
                          << TerminalText(alteration.written) << "\n";
}

void CheckReport::Unkept(const UnkeptLine& line)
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
    Line(line.number) << CliText("not kept: ") << TerminalText(shown) << "\n";
}

void CheckReport::CannotOpen(const std::string& report)
{
    if (!flags.json) {
        out << report;
        return;
    }
    nlohmann::json entry = Entry("cannot_open", "cannot_open");
    // Stored without conversion, so it has to be UTF-8 already.
    entry["message"] = report;
    Add(entry);
}

void CheckReport::NoPartner()
{
    if (!flags.json) {
        out << CliText(NoPartnerLine);
        return;
    }
    nlohmann::json entry = Entry("check", "no_partner");
    entry["check"] = "no_partner";
    entry["message"] = CliText(NoPartnerLine);
    Add(entry);
}

void CheckReport::SaveCheckFailed(const SaveCheckFailure& failure, const Configuration& config)
{
    if (!flags.json) {
        out << SaveCheckLine(failure, config);
        return;
    }
    // The same word serves as the entry's id and as its "check" member.
    const std::string_view kind = RowOf(failure.check).kind;
    nlohmann::json entry = Entry("check", kind, 0, CheckedSection(failure));
    entry["check"] = kind;
    entry["message"] = SaveCheckLine(failure, config);
    // Both names may appear in one entry; a missing one leaves its member out rather than null.
    if (failure.partner) {
        entry["partner"] = Cp1252ToUtf8(failure.partner->name);
    }
    if (failure.profile) {
        entry["profile"] = Cp1252ToUtf8(failure.profile->name);
    }
    Add(entry);
}

void CheckReport::PasswordReadable()
{
    const std::string message = CliText(PasswordReadableText);
    if (!flags.json) {
        out << TerminalPath(path) << ": " << message << "\n";
        return;
    }
    nlohmann::json entry = Entry("password_readable", "password_readable");
    entry["message"] = message;
    Add(entry);
}

void CheckReport::Close()
{
    // With no entry added the output is "[]", still a valid array.
    if (flags.json) {
        out << "]\n";
    }
}

void CheckReport::Add(const nlohmann::json& entry)
{
    // Each entry is written at once and not collected; the comma goes before all but the first, so
    // the last has none trailing.
    out << (first ? "" : ",") << entry.dump();
    first = false;
}

// Starts a text line with "FILE:12: ", or "FILE: " when the number is 0, and returns the stream
// for the caller to finish the line.
std::ostream& CheckReport::Line(std::size_t number)
{
    out << TerminalPath(path);
    if (number != 0) {
        out << ":" << number;
    }
    return out << ": ";
}

} // namespace ndis
