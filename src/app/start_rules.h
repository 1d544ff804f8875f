#pragma once

#include "gui/session.h"

#include <string>
#include <string_view>
#include <vector>

namespace ndis {

// Reads the command line, one argument at a time (the program's name not among them). Every
// argument that begins with '-' is a switch: -NOBOOT (in any case, what follows ignored unless it
// is a d) sets NoRestart; -d<directory> (d or D, also right after NOBOOT) replaces filePath with
// that directory and sets ConfigDirGiven. The directory is the rest of the argument or, when
// nothing is left there, the next argument, in either case whole: blanks and '-' inside it belong
// to it. A later directory replaces an earlier one. Any other argument names a file to load
// (GivenFile); a later one replaces an earlier one.
void ScanCommandLine(const std::vector<std::string>& arguments, Session& session);

// Settles Config.filePath at start: the directory of the program, of $ZELMAR (read as a file
// path: without a trailing '/' its last part is dropped) or of the command line, plus
// "ndis.cfg"; a file named on the command line replaces all of that. `programPath` is the path
// StartProgramPath gives; `zelmar` is null when the variable is not set. Paths are file-system
// bytes and are never shortened: a cut path would name another file.
void ApplyConfigurationPathRule(Session& session, std::string_view programPath, const char* zelmar);

// The program's own path as the path rule takes it: the executable itself while it runs from the
// build tree's bin folder `buildBin`, else the driver's configuration directory `driverDir` (with
// a trailing '/'): installed in /usr/bin, the program's folder holds no configuration file.
std::string StartProgramPath(std::string_view executablePath, std::string_view buildBin,
                             std::string_view driverDir);

// The path rule for this process, once its command line is read: its own executable (from
// /proc/self/exe, so that it needs no toolkit), the folders the build gave, and $ZELMAR.
void SettleConfigurationPath(Session& session);

} // namespace ndis
