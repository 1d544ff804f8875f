#pragma once

#include "cli/exit_codes.h"

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace ndis {

// `export FILE [--with-secrets]`: the configuration as one line of JSON on standard output; the
// reading report goes to standard error.
ExitCode RunExport(const std::vector<std::string>& operands, std::istream& in, std::ostream& out,
                   std::ostream& err);

// `import FILE [JSON|-]`: FILE made to hold exactly the JSON's configuration (from standard
// input without JSON, or with "-"), after every check of the dialogs and of the save; --json and
// --dry-run as for the edits. FILE need not exist.
ExitCode RunImport(const std::vector<std::string>& operands, std::istream& in, std::ostream& out,
                   std::ostream& err);

} // namespace ndis
