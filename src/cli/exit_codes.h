#pragma once

#include <span>
#include <string_view>

namespace ndis {

// The exit status of every subcommand. Scripts rely on these numbers; they are listed in --help
// and in the README.
enum class ExitCode : int {
    Clean = 0,       // the file read without a problem and every check passed
    Problems = 1,    // the load had warnings or a check failed
    CannotOpen = 2,  // FILE, the script or the JSON cannot be opened or read whole
    WriteFailed = 3, // the output could not be written
    Refused = 4,     // an edit or an import was refused; FILE is as it was
    AnswerLost = 5,  // FILE was saved, but the answer to the edit could not be written
    Usage = 64,      // wrong command line (the BSD sysexits value)
};

struct ExitCodeDescription
{
    ExitCode code;
    std::string_view meaning;
};

// In the order --help lists them.
std::span<const ExitCodeDescription> ExitCodeDescriptions();

} // namespace ndis
