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

// The keywords read from a profile's section and from a host's.
const KeywordSet& ProfileSectionKeywords();
const KeywordSet& HostSectionKeywords();

// How many lines ReportUnkeptLines would hand on, from the tally of a read of `content` with
// `index` (the [System] section's lines still to count): those that are not blank less those a
// save keeps. A file the read takes apart otherwise than line by line is walked as
// ReportUnkeptLines walks it.
std::size_t CountUnkeptLines(std::string_view content, const FileIndex& index, LineTally tally,
                             Configuration& config);

// The line as it may be shown: the value of a PPP password line (PPPpasswd, PPPpw, also one
// commented out) replaced by a mask of fixed length, anything else as it is.
std::string ShownLine(std::string_view line);

} // namespace ndis
