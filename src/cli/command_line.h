#pragma once

#include "cli/exit_codes.h"

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace ndis {

// Runs ndiscfg-cli with its arguments (without the program name). FILE operands are taken as
// given, whatever they begin with; `in` is standard input.
ExitCode RunCommandLine(const std::vector<std::string>& arguments, std::istream& in,
                        std::ostream& out, std::ostream& err);
// The same with an empty standard input.
ExitCode RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out,
                        std::ostream& err);

std::string HelpText();
std::string VersionText();

} // namespace ndis
