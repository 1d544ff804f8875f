/*
 * Sorts a command's words into operands, switches and valued options by the rules the command
 * passes in, and answers lookups in the result. Splitting stops at the first word that breaks the
 * rules and leaves the reason in problem, so a caller checks that before it uses the lists.
 * Switches and values are stored under their names with the dashes, and lookups compare that same
 * spelling.
 */
#include "cli/command_arguments.h"

#include "cli/cli_text.h"
#include "cli/subcommands.h"
#include "cli/terminal_text.h"
#include "resources/strings.h"

#include <algorithm>

namespace ndis {
namespace {

bool Listed(std::span<const std::string_view> names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

bool CommandArguments::Has(std::string_view option) const
{
    return std::find(switches.begin(), switches.end(), option) != switches.end();
}

std::optional<std::string> CommandArguments::Value(std::string_view option) const
{
    for (auto given = values.rbegin(); given != values.rend(); ++given) {
        if (given->first == option) {
            return given->second;
        }
    }
    return std::nullopt;
}

CommandArguments SplitArguments(const std::vector<std::string>& words, const OptionRules& rules)
{
    CommandArguments split;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // A lone "-" names standard input; only "--NAME" is an option.
        if (optionsEnded || word.size() < 2 || word.compare(0, 2, "--") != 0) {
            split.operands.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        // "--get=name,ip" becomes "--get" and "name,ip". Without "=" the find gives npos, and the
        // name is the whole word.
        const std::size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        if (Listed(rules.valued, name)) {
            if (equals != std::string::npos) {
                split.values.emplace_back(name, word.substr(equals + 1));
            } else if (i + 1 < words.size()) {
                // The next word is the value whatever it looks like, even "--"; stepping i here
                // keeps the loop from sorting it again.
                split.values.emplace_back(name, words[++i]);
            } else {
                split.problem = FormatText(CliText("%s needs a value"), name.c_str());
                return split;
            }
        } else if (Listed(rules.switches, name) && equals == std::string::npos) {
            split.switches.push_back(name);
        } else if (Listed(rules.switches, name)) {
            split.problem = FormatText(CliText("%s takes no value"), name.c_str());
            return split;
        } else {
            // The word is unchecked input bound for the terminal, so it goes through TerminalPath
            // first.
            split.problem = FormatText(CliText("unknown option '%s'"), TerminalPath(name).c_str());
            return split;
        }
    }
    return split;
}

ExitCode ReportUsage(std::string_view command, std::string_view problem, std::ostream& err)
{
    err << "ndiscfg-cli: " << command << ": " << problem << "\n";
    // A command that matches no row gets no usage line, just the problem and the pointer.
    for (const Subcommand& subcommand : Subcommands()) {
        if (subcommand.name == command) {
            err << "Usage: ndiscfg-cli " << subcommand.name << " " << subcommand.operands << "\n";
        }
    }
    err << CliText("Try 'ndiscfg-cli --help' for more information.\n");
    return ExitCode::Usage;
}

} // namespace ndis
