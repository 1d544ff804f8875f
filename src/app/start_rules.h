#pragma once

#include "gui/session.h"

#include <string>
#include <string_view>
#include <vector>

namespace ndis {

// Reads the switches of the command line, one argument at a time (the program's name not among
// them). Every argument that begins with '-' is a switch: -NOBOOT (in any case, what follows
// ignored unless it is a d) sets NoRestart; -d<directory> (d or D, also right after NOBOOT)
// replaces filePath with that directory and sets ConfigDirGiven. The directory is the rest of
// the argument or, when nothing is left there, the next argument, in either case whole: blanks
// and '-' inside it belong to it. A later directory replaces an earlier one.
void ScanCommandLine(const std::vector<std::string>& arguments, Session& session);

// Settles Config.filePath at start: the directory of the executable, of $ZELMAR (read as a file
// path: without a trailing '/' its last part is dropped) or of the command line, plus
// "ndis.cfg". `zelmar` is null when the variable is not set. Paths are file-system bytes and are
// never shortened: a cut path would name another file.
void ApplyConfigurationPathRule(Session& session, std::string_view executablePath,
                                const char* zelmar);

} // namespace ndis
