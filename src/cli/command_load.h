#pragma once

#include "config/model.h"

#include <string>

namespace ndis {

enum class LoadOutcome {
    Clean,
    Warnings,
    CannotOpen,
};

// Loads `path` exactly as the editor does (the path kept as given). `terminalReport` gets the
// editor's report text in UTF-8, ending with a line break; it stays empty for a clean load.
LoadOutcome LoadForCommand(const std::string& path, Configuration& config,
                           std::string& terminalReport);

// The report in UTF-8. The path inside it is passed through unchanged: it holds the file system's
// bytes, not Windows-1252, and converting it would garble every non-ASCII name.
std::string ReportForTerminal(const std::string& report, const std::string& path);

} // namespace ndis
