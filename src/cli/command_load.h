#pragma once

#include "config/model.h"
#include "config/warning_log.h"

#include <istream>
#include <ostream>
#include <string>

namespace ndis {

enum class LoadOutcome {
    Clean,
    Warnings,
    CannotOpen,
};

struct CommandLoad
{
    LoadOutcome outcome = LoadOutcome::Clean;
    // The editor's report text for the terminal, ending with a line break; empty when clean.
    std::string report;
    int systemError = 0;  // why the file cannot be opened, when the system said
    std::size_t size = 0; // of the file's content, when it was read
};

// The operand that names standard input in place of a file.
inline constexpr const char* StandardInputOperand = "-";

// Loads `path` into `config` exactly as the editor does (the path kept as given); "-" reads
// `in` to its end instead. `observer` hears of every problem of the read whole, with its line.
CommandLoad LoadForCommand(const std::string& path, Configuration& config, std::istream& in,
                           ReadObserver* observer = nullptr);

// "ndiscfg-cli: FILE: Permission denied" when the system gave a reason why the file cannot be
// opened; nothing otherwise.
void ReportSystemReason(const CommandLoad& loaded, const std::string& path, std::ostream& err);

// The report in UTF-8, its control characters escaped for the terminal. The path inside it is
// passed through unconverted: it holds the file system's bytes, not Windows-1252, and
// converting it would garble every non-ASCII name.
std::string ReportForTerminal(const std::string& report, const std::string& path);

} // namespace ndis
