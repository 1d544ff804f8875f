#pragma once

#include "cli/exit_codes.h"

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace ndis {

// The reading commands for one kind of record: a line a record (list), every field of one
// (show), or just the fields --get names, one value a line for shell scripts; --json gives the
// records as the export writes them. A name is found as the edits find it.
ExitCode RunPartnerList(const std::vector<std::string>& operands, std::istream& in,
                        std::ostream& out, std::ostream& err);
ExitCode RunPartnerShow(const std::vector<std::string>& operands, std::istream& in,
                        std::ostream& out, std::ostream& err);
ExitCode RunProfileList(const std::vector<std::string>& operands, std::istream& in,
                        std::ostream& out, std::ostream& err);
ExitCode RunProfileShow(const std::vector<std::string>& operands, std::istream& in,
                        std::ostream& out, std::ostream& err);
ExitCode RunLocalShow(const std::vector<std::string>& operands, std::istream& in, std::ostream& out,
                      std::ostream& err);

} // namespace ndis
