#include "cli/command_line.h"

#include "cli/subcommands.h"
#include "cli/terminal_text.h"
#include "resources/version.h"

#include <algorithm>
#include <string_view>

namespace ndis {
namespace {

constexpr std::string_view ProgramName = "ndiscfg-cli";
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
        lead = "       ";
    }
    text.append(lead).append(ProgramName).append(" --help | --version\n");
    return text;
}

// The summary's lines indented to their column, after the invocation on the first line.
std::string CommandEntry(const Subcommand& subcommand)
{
    std::string text = "  " + Invocation(subcommand);
    text.resize(std::max(text.size(), SummaryColumn - 1), ' ');
    std::string_view summary = subcommand.summary;
    while (!summary.empty()) {
        const std::size_t end = summary.find('\n');
        text.append(" ").append(summary.substr(0, end)).append("\n");
        summary = end == std::string_view::npos ? std::string_view{} : summary.substr(end + 1);
        if (!summary.empty()) {
            text.append(SummaryColumn - 1, ' ');
        }
    }
    return text;
}

const Subcommand* FindSubcommand(std::string_view name)
{
    for (const Subcommand& subcommand : Subcommands()) {
        if (subcommand.name == name) {
            return &subcommand;
        }
    }
    return nullptr;
}

ExitCode UsageError(const std::string& problem, std::ostream& err)
{
    err << ProgramName << ": " << problem << "\n"
        << UsageLines() << "Try '" << ProgramName << " --help' for more information.\n";
    return ExitCode::Usage;
}

} // namespace

std::string HelpText()
{
    std::string text = UsageLines();
    text += "\nReads the ISDN driver's configuration file (NDIS.CFG) the way the editor does.\n"
            "\nCommands:\n";
    for (const Subcommand& subcommand : Subcommands()) {
        text += CommandEntry(subcommand);
    }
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
    if (arguments.empty()) {
        return UsageError("no command given", err);
    }
    const std::string& first = arguments.front();
    const std::vector<std::string> operands(arguments.begin() + 1, arguments.end());
    if (first == "--help" || first == "--version") {
        if (!operands.empty()) {
            return UsageError(first + " takes no operands", err);
        }
        out << (first == "--help" ? HelpText() : VersionText()) << std::flush;
        return out ? ExitCode::Clean : ExitCode::WriteFailed;
    }
    const Subcommand* subcommand = FindSubcommand(first);
    if (subcommand == nullptr) {
        return UsageError("unknown command '" + TerminalPath(first) + "'", err);
    }
    if (operands.size() != subcommand->operandCount) {
        return UsageError(Invocation(*subcommand) + ": wrong number of operands", err);
    }
    const ExitCode code = subcommand->run(operands, out, err);
    // A report that never reached its reader must not pass for a clean run.
    const bool outputLost = !out.flush();
    return outputLost && code == ExitCode::Clean ? ExitCode::WriteFailed : code;
}

} // namespace ndis
