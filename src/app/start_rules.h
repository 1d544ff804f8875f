#pragma once

#include "gui/session.h"

#include <string>
#include <string_view>

namespace ndis {

// Reads the switches of the command-line text (the arguments joined by single blanks): -NOBOOT
// sets NoRestart, -d<directory> replaces filePath with that directory and sets ConfigDirGiven.
void ScanCommandLine(std::string_view commandLine, Session& session);

// Settles Config.filePath at start: the directory of the executable, of $ZELMAR (read as a file
// path: without a trailing '/' its last part is dropped) or of the command line, plus
// "ndis.cfg". `zelmar` is null when the variable is not set. Paths are file-system bytes and are
// never shortened: a cut path would name another file.
void ApplyConfigurationPathRule(Session& session, std::string_view executablePath,
                                const char* zelmar);

} // namespace ndis
