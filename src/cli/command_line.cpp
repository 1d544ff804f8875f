#include "cli/command_line.h"

#include "cli/cli_text.h"
#include "cli/edit/edit_option_table.h"
#include "cli/subcommands.h"
#include "cli/terminal_text.h"
#include "config/tables.h"
#include "resources/strings.h"
#include "resources/version.h"

#include <algorithm>
#include <new>
#include <sstream>
#include <string_view>

namespace ndis {
namespace {

constexpr std::string_view ProgramName = "ndiscfg-cli";
// Counted from 0: a summary starts after 18 characters, which are 17 of tag and padding and the
// one space put before each summary line.
constexpr std::size_t SummaryColumn = 18;

std::string Invocation(const Subcommand& subcommand)
{
    std::string text(subcommand.name);
    if (!subcommand.operands.empty()) {
        text.append(" ").append(subcommand.operands);
    }
    return text;
}

std::string UsageLines()
{
    std::string text;
    std::string_view lead = "Usage: ";
    for (const Subcommand& subcommand : Subcommands()) {
        text.append(lead)
            .append(ProgramName)
            .append(" ")
            .append(Invocation(subcommand))
            .append("\n");
        // Seven blanks, as wide as "Usage: ", so the program names line up below each other.
        lead = "       ";
    }
    text.append(lead).append(ProgramName).append(" --help | -h | --version\n");
    return text;
}

// The summary's lines indented to their column, after the tag on the first line, or from the
// next line on when the tag reaches into the column.
std::string Entry(const std::string& tag, std::string_view summary)
{
    std::string text = "  " + tag;
    // Keeps at least two blanks between tag and summary. A tag of 14 characters makes 16 with its
    // indent and stays on the line; one of 15 makes 17, and its summary moves to the next line.
    if (text.size() + 2 > SummaryColumn) {
        text.append("\n").append(SummaryColumn - 1, ' ');
    } else {
        text.resize(SummaryColumn - 1, ' ');
    }
    while (!summary.empty()) {
        const std::size_t end = summary.find('\n');
        text.append(" ").append(summary.substr(0, end)).append("\n");
        // A summary ending in '\n' leaves an empty rest here, so no line of mere blanks follows.
        // An empty summary would skip the loop and leave the tag's line without a break.
        summary = end == std::string_view::npos ? std::string_view{} : summary.substr(end + 1);
        if (!summary.empty()) {
            text.append(SummaryColumn - 1, ' ');
        }
    }
    return text;
}

std::string CommandEntry(const Subcommand& subcommand)
{
    return Entry(Invocation(subcommand), subcommand.summary);
}

std::string OptionEntries(std::string_view heading, std::span<const OptionDescription> options)
{
    std::string text = "\n";
    text.append(heading).append(":\n");
    for (const OptionDescription& option : options) {
        std::string tag = "--";
        tag.append(option.name);
        if (!option.value.empty()) {
            tag.append(" ").append(option.value);
        }
        text += Entry(tag, option.summary);
    }
    return text;
}

// The protocols as --protocol takes them, by keyword and by name; the 56 kbit/s forms are
// chosen by --speed 56 and not listed apart. The names are the English ones of the rest of the
// help, which --protocol takes in every language.
std::string ProtocolEntries()
{
    std::string text = "\nProtocols:\n";
    for (const ProtocolEntry& row : ProtocolTable) {
        if ((row.flags & Proto56k) == 0) {
            text += Entry(std::string(row.keyword), TerminalText(SourceText(row.textId)));
        }
    }
    return text;
}

// The ISDN services as --service takes them: by English name, or as service indicator/additional
// info. A service that covers a range of additional info is taken in the numeric form only.
std::string ServiceEntries()
{
    std::string text = "\nISDN services:\n";
    for (const IsdnServiceEntry& row : IsdnServiceTable) {
        const int low = std::max<int>(row.addInfoLow, 0);
        std::string tag = std::to_string(row.serviceIndicator) + "/" + std::to_string(low);
        std::string name = TerminalText(SourceText(row.textId));
        if (row.addInfoHigh != low) {
            tag += "-" + std::to_string(row.addInfoHigh);
        }
        if (row.addInfoHigh != row.addInfoLow) {
            name += " (as SI/AI only)";
        }
        text += Entry(tag, name);
    }
    return text;
}

// The command of the arguments: the one of its first two words, else of its first word.
const Subcommand* FindSubcommand(const std::vector<std::string>& arguments, std::size_t& words)
{
    // The longer name is tried first. For "check a.cfg" the name "check a.cfg" matches nothing,
    // then "check" does, and `words` is left at 1, the number of arguments the caller has to skip;
    // without a match it ends at 0.
    for (words = std::min<std::size_t>(arguments.size(), 2); words > 0; --words) {
        std::string name = arguments[0];
        if (words == 2) {
            name.append(" ").append(arguments[1]);
        }
        for (const Subcommand& subcommand : Subcommands()) {
            if (subcommand.name == name) {
                return &subcommand;
            }
        }
    }
    return nullptr;
}

ExitCode UsageError(const std::string& problem, std::ostream& err)
{
    err << ProgramName << ": " << problem << "\n"
        << UsageLines() << CliText("Try 'ndiscfg-cli --help' for more information.\n");
    return ExitCode::Usage;
}

} // namespace

std::string HelpText()
{
    std::string text = UsageLines();
    text +=
        "\nReads and edits the ISDN driver's configuration file (NDIS.CFG) as the editor does.\n"
        "\nCommands:\n";
    for (const Subcommand& subcommand : Subcommands()) {
        text += CommandEntry(subcommand);
    }
    text += OptionEntries("Partner options", PartnerOptions());
    text += OptionEntries("Profile options", ProfileOptions());
    text += OptionEntries("Local options", LocalOptions());
    text += OptionEntries("Edit options", EditCommandOptions());
    text += ProtocolEntries();
    text += ServiceEntries();
    text += "\nExit status:\n";
    for (const ExitCodeDescription& description : ExitCodeDescriptions()) {
        std::string line = "  " + std::to_string(static_cast<int>(description.code));
        line.resize(6, ' ');
        text.append(line).append(description.meaning).append("\n");
    }
    return text;
}

std::string VersionText()
{
    return std::string(ProgramName) + " " + ProgramVersion + "\n";
}

ExitCode RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out,
                        std::ostream& err)
{
    // Reads as ended at once, so a command that asks for standard input finds nothing there.
    std::istringstream noInput;
    return RunCommandLine(arguments, noInput, out, err);
}

ExitCode RunCommandLine(const std::vector<std::string>& arguments, std::istream& in,
                        std::ostream& out, std::ostream& err)
{
    if (arguments.empty()) {
        return UsageError(CliText("no command given"), err);
    }
    const std::string& first = arguments.front();
    if (first == "--help" || first == "-h" || first == "--version") {
        if (arguments.size() > 1) {
            return UsageError(FormatText(CliText("%s takes no operands"), first.c_str()), err);
        }
        out << (first == "--version" ? VersionText() : HelpText()) << std::flush;
        return out ? ExitCode::Clean : ExitCode::WriteFailed;
    }
    std::size_t words = 0;
    const Subcommand* subcommand = FindSubcommand(arguments, words);
    if (subcommand == nullptr) {
        return UsageError(FormatText(CliText("unknown command '%s'"), TerminalPath(first).c_str()),
                          err);
    }
    const std::vector<std::string> operands(arguments.begin() + static_cast<long>(words),
                                            arguments.end());
    if (operands.size() < subcommand->operandCount ||
        (!subcommand->moreOperands && operands.size() != subcommand->operandCount)) {
        return UsageError(
            FormatText(CliText("%s: wrong number of operands"), Invocation(*subcommand).c_str()),
            err);
    }
    ExitCode code = ExitCode::CannotOpen;
    try {
        code = subcommand->run(operands, in, out, err);
    } catch (const std::bad_alloc&) {
        // Every command holds what it read, and its edits, in memory before it saves; a save
        // that stands answers without letting a shortage out (EditFile).
        err << ProgramName << ": " << subcommand->name << ": "
            << CliText("out of memory; nothing was saved\n");
        return ExitCode::CannotOpen;
    }
    // A report that never reached its reader must not pass for a clean run.
    const bool outputLost = !out.flush();
    return outputLost && code == ExitCode::Clean ? ExitCode::WriteFailed : code;
}

} // namespace ndis
