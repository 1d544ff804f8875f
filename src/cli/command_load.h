#pragma once

#include "config/model.h"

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
};

// Loads `path` into `config` exactly as the editor does (the path kept as given).
CommandLoad LoadForCommand(const std::string& path, Configuration& config);

// The report in UTF-8, its control characters escaped for the terminal. The path inside it is
// passed through unconverted: it holds the file system's bytes, not Windows-1252, and
// converting it would garble every non-ASCII name.
std::string ReportForTerminal(const std::string& report, const std::string& path);

} // namespace ndis
