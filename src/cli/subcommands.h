#pragma once

#include "cli/exit_codes.h"

#include <cstddef>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ndis {

using SubcommandFunction = ExitCode (*)(const std::vector<std::string>& operands, std::ostream& out,
                                        std::ostream& err);

struct Subcommand
{
    std::string_view name;
    std::string_view operands; // as the usage shows them, e.g. "FILE"
    std::size_t operandCount;  // the function is called only with exactly this many
    std::string_view summary;  // for --help; may hold line breaks
    SubcommandFunction run;
};

// Every subcommand, in the order --help lists them.
std::span<const Subcommand> Subcommands();

} // namespace ndis
