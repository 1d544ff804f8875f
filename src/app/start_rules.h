#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ndis {

// What the command line says.
struct CommandLine
{
    bool noRestart = false;
    bool configDirGiven = false;
    // The directory of the last d switch, with a trailing '/' unless it is empty.
    std::string directory;
    // A file to load in place of ndis.cfg; empty for none.
    std::string givenFile;
};

// Reads the command line, one argument at a time (the program's name not among them). Every
// argument that begins with '-' is a switch: -NOBOOT (in any case, what follows ignored unless it
// is a d) sets noRestart; -d<directory> (d or D, also right after NOBOOT) names the directory and
// sets configDirGiven. The directory is the rest of the argument or, when nothing is left there,
// the next argument, in either case whole: blanks and '-' inside it belong to it. A later
// directory replaces an earlier one. Any other argument names a file to load, a later one
// replacing an earlier one, but only while no d switch is given: after one, the directory alone
// decides, and a word the shell split off it ("-d/my net") is no file.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments);

// The configuration file's path at start: the directory of the program, of $ZELMAR (read as a
// file path: without a trailing '/' its last part is dropped) or of the command line, plus
// "ndis.cfg"; a file named on the command line replaces all of that. `programPath` is the path
// StartProgramPath gives; `zelmar` is null when the variable is not set. Paths are file-system
// bytes and are never shortened: a cut path would name another file.
std::string ConfigurationPath(const CommandLine& commandLine, std::string_view programPath,
                              const char* zelmar);

// The program's own path as the path rule takes it: the executable itself while it runs from the
// build tree's bin folder `buildBin`, else the driver's configuration directory `driverDir` (with
// a trailing '/'): installed in /usr/bin, the program's folder holds no configuration file.
std::string StartProgramPath(std::string_view executablePath, std::string_view buildBin,
                             std::string_view driverDir);

// The start as this process works it out, once: its command line and the configuration file's
// path from it, its own executable (from /proc/self/exe, so that it needs no toolkit), the
// folders the build gave, and $ZELMAR.
struct ProgramStart
{
    CommandLine commandLine;
    std::string filePath;
};
ProgramStart WorkOutStart(const std::vector<std::string>& arguments);

// The arguments of main() after the program's name, as the file system's bytes.
std::vector<std::string> ProgramArguments(int argc, char** argv);

} // namespace ndis
