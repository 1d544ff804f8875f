#pragma once

#include "cli/exit_codes.h"

#include <ostream>
#include <string>
#include <vector>

namespace ndis {

// Runs ndiscfg-cli with its arguments (without the program name). FILE operands are taken as
// given, whatever they begin with.
ExitCode RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out,
                        std::ostream& err);

std::string HelpText();
std::string VersionText();

} // namespace ndis
