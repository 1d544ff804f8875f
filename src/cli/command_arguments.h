#pragma once

#include "cli/exit_codes.h"

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ndis {

// The options a command takes: switches stand alone, valued options take the next word or
// their value after "=" (--get=name,ip).
struct OptionRules
{
    std::span<const std::string_view> switches;
    std::span<const std::string_view> valued;
};

// A command's words after its name, with its options taken out wherever they stand. "--" ends
// the options: every word after it is an operand, so that a FILE or NAME may begin with "-".
struct CommandArguments
{
    std::vector<std::string> operands;
    std::vector<std::string> switches;                       // as given, "--json"
    std::vector<std::pair<std::string, std::string>> values; // "--get" and its value
    std::string problem; // why the words are no command line: "unknown option '--bogus'"

    bool Has(std::string_view option) const;
    // The value of the last such option given, if any.
    std::optional<std::string> Value(std::string_view option) const;
};

CommandArguments SplitArguments(const std::vector<std::string>& words, const OptionRules& rules);

// "ndiscfg-cli: COMMAND: PROBLEM" and the pointer to --help; the exit status of a wrong usage.
ExitCode ReportUsage(std::string_view command, std::string_view problem, std::ostream& err);

} // namespace ndis
