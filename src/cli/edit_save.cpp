#include "cli/edit_save.h"

#include "cli/terminal_text.h"
#include "storage/save_file.h"

#include <cstring>

namespace ndis {
namespace {

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

} // namespace

ExitCode SaveEditedFile(const std::string& path, std::string_view bytes, std::ostream& err)
{
    const SaveResult saved = SaveFile(path, [&](OutputSink& sink) { return sink.Write(bytes); });
    const std::string shown = TerminalPath(path);
    if (!saved.InPlace()) {
        err << "ndiscfg-cli: " << shown << ": not saved";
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
            << TerminalText(Joined(saved.attributesNotKept)) << "\n";
    }
    return ExitCode::Clean;
}

} // namespace ndis
