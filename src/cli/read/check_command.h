#pragma once

#include "cli/cli_text.h"
#include "cli/exit_codes.h"
#include "config/model.h"
#include "config/save_checks.h"

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace ndis {

// `check FILE`: the load report, then one line for each save-time check that fails, all on `out`.
// `check [--strict] [--json] FILE`: with --strict also the lines the save would not keep and a
// PPP password others may read; with --json one JSON array of problem objects instead.
ExitCode RunCheck(const std::vector<std::string>& operands, std::istream& in, std::ostream& out,
                  std::ostream& err);

// The line that reports one failed save-time check, in UTF-8.
std::string SaveCheckLine(const SaveCheckFailure& failure, const Configuration& config);

// The editor refuses to save a file without partners before it makes any other check.
// English, as CliText takes them.
inline constexpr const char* NoPartnerLine =
    CliSourceText("Check failed: the file holds no partner (no [Host ...] section); the editor "
                  "saves no such file.\n");
inline constexpr const char* MissingX121AddressLine =
    CliSourceText("Check failed: a partner uses X.25, but no local X.121 address is set.\n");
inline constexpr const char* MissingPppIdLine = CliSourceText(
    "Check failed: a partner authenticates with its PPP ID, but no local PPP ID is set.\n");

} // namespace ndis
