#include "cli/edit_save.h"

#include "cli/terminal_text.h"
#include "storage/save_file.h"

#include <cstring>

namespace ndis {

namespace {

constexpr const char* KeptAsItWas = "; the file is kept as it was\n";
constexpr const char* LinkRefused =
    ": another user's link in a folder every user may write to: not followed";

} // namespace

SaveTarget TargetForEdit(const std::string& path, const EditFlags& flags)
{
    return flags.dryRun ? SaveTarget::Find(path) : SaveTarget::Lock(path, flags.wait);
}

std::optional<ExitCode> RefuseTarget(const SaveTarget& target, const EditFlags& flags,
                                     std::ostream& err)
{
    const std::string shown = TerminalPath(target.Path());
    switch (target.Status()) {
    case TargetStatus::Busy:
        err << "ndiscfg-cli: " << shown << ": another program is writing the file (waited "
            << static_cast<double>(flags.wait.count()) / 1000 << " s)" << KeptAsItWas;
        return ExitCode::WriteFailed;
    case TargetStatus::LinkRefused:
        err << "ndiscfg-cli: " << shown << LinkRefused << KeptAsItWas;
        return ExitCode::WriteFailed;
    default:
        return std::nullopt;
    }
}

ExitCode SaveEditedFile(const SaveTarget& target, const TargetIdentity& read, Configuration& config,
                        std::ostream& err)
{
    const SaveResult saved = SaveConfiguration(config, target, ExpectRead(read));
    const std::string shown = TerminalPath(target.Path());
    if (saved.status == SaveStatus::Changed) {
        err << "ndiscfg-cli: " << shown << " changed since it was read; nothing was written\n";
        return ExitCode::WriteFailed;
    }
    if (!saved.InPlace()) {
        err << "ndiscfg-cli: " << shown << ": not saved";
        if (saved.error != 0) {
            err << ": " << std::strerror(saved.error);
        } else if (saved.status == SaveStatus::NotRegularFile) {
            err << ": not a regular file";
        } else if (saved.status == SaveStatus::LinkRefused) {
            err << LinkRefused;
        } else if (saved.status == SaveStatus::Busy) {
            err << ": another program is writing the file";
        }
        err << KeptAsItWas;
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
