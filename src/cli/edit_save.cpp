#include "cli/edit_save.h"

#include "cli/terminal_text.h"

namespace ndis {

// Saving goes through the core's storage, which is not part of this build yet: until it is, an
// edit that would change FILE ends as a failed save that leaves FILE as it was.
ExitCode SaveEditedFile(const std::string& path, std::string_view, std::ostream& err)
{
    err << "ndiscfg-cli: " << TerminalPath(path) << ": cannot be saved by this build\n";
    return ExitCode::WriteFailed;
}

} // namespace ndis
