#pragma once

#include "cli/exit_codes.h"

#include <cstddef>
#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ndis {

using SubcommandFunction = ExitCode (*)(const std::vector<std::string>& operands, std::istream& in,
                                        std::ostream& out, std::ostream& err);

struct Subcommand
{
    std::string_view name;     // one word, or two ("partner add")
    std::string_view operands; // as the usage shows them, e.g. "FILE"
    std::size_t operandCount;  // the function is called with at least this many
    bool moreOperands;         // and, when true, with any more (options and their values)
    std::string_view summary;  // for --help; may hold line breaks
    SubcommandFunction run;
};

// Every subcommand, in the order --help lists them.
std::span<const Subcommand> Subcommands();

} // namespace ndis
