#pragma once

#include "config/file_index.h"
#include "config/model.h"
#include "config/warning_log.h"

#include <string>
#include <string_view>

namespace ndis {

// Hands the log's observer every line of `content` that a save does not keep, in file order,
// and as an alteration every line of a [System] count or of PktAssembly whose value the save
// writes otherwise. Blank lines are not counted: the save writes its own. `index` is the read's
// and `config` holds what it read.
void ReportUnkeptLines(std::string_view content, const FileIndex& index, Configuration& config,
                       WarningLog& log);

// The line as it may be shown: the value of a PPP password line (PPPpasswd, PPPpw, also one
// commented out) replaced by a mask of fixed length, anything else as it is.
std::string ShownLine(std::string_view line);

} // namespace ndis
