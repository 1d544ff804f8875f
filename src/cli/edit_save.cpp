/*
 * Runs the save and turns its result into messages and an exit status. Only a save that did not
 * put the new file in place is a failure; the two later notes are warnings, may both appear, and
 * still end in Clean.
 */
#include "cli/edit_save.h"

#include "cli/terminal_text.h"
#include "storage/save_file.h"

#include <cstring>

namespace ndis {

ExitCode SaveEditedFile(const std::string& path, Configuration& config, std::ostream& err)
{
    const SaveResult saved = SaveConfiguration(config, path);
    const std::string shown = TerminalPath(path);
    if (!saved.InPlace()) {
        err << "ndiscfg-cli: " << shown << ": not saved";
        // A system error gives the most exact reason and so comes first; the status is consulted
        // only when there is none.
        if (saved.error != 0) {
            err << ": " << std::strerror(saved.error);
        } else if (saved.status == SaveStatus::NotRegularFile) {
            err << ": not a regular file";
        }
        err << "; the file is kept as it was\n";
        return ExitCode::WriteFailed;
    }
    if (saved.status == SaveStatus::SavedNotDurable) {
        err << "ndiscfg-cli: " << shown << ": saved, but its folder could not be synced ("
            << std::strerror(saved.error) << "); a power failure may undo the save\n";
    }
    if (!saved.attributesNotKept.empty()) {
        err << "ndiscfg-cli: " << shown << ": saved, but the new file could not keep the old one's "
            << TerminalText(saved.AttributesNotKeptText()) << "\n";
    }
    return ExitCode::Clean;
}

} // namespace ndis
