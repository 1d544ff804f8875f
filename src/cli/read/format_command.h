#pragma once

#include "cli/exit_codes.h"

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace ndis {

// `format FILE`: the bytes the editor's save writes for FILE on `out` (which must take bytes
// unchanged), the load report on `err`.
ExitCode RunFormat(const std::vector<std::string>& operands, std::istream& in, std::ostream& out,
                   std::ostream& err);

} // namespace ndis
