/*
 * Chooses the target of an edit, refuses one that cannot be used, and saves the configuration with
 * a message for what went wrong. The target comes from TargetForEdit, is tested by RefuseTarget,
 * and goes at the end to SaveEditedFile with the identity the file had when it was read. Messages
 * go to `err`; the exit code says whether the save took place, and a save with a warning still
 * counts as clean.
 */
#include "cli/edit/edit_save.h"

#include "cli/cli_text.h"
#include "cli/terminal_text.h"
#include "resources/strings.h"
#include "storage/save_file.h"

#include <cstring>
#include <sstream>

namespace ndis {

namespace {

// Ends a message: it brings the separator before it and the line break after it.
const char* KeptAsItWas()
{
    return CliText("; the file is kept as it was\n");
}

const char* LinkRefused()
{
    return CliText(": another user's link in a folder every user may write to: not followed");
}

// The wait in seconds as the stream writes it ("2.5", "10").
std::string Seconds(std::chrono::milliseconds wait)
{
    // Dividing as double keeps the fraction: 2500 ms gives 2.5, not 2.
    std::ostringstream text;
    text << static_cast<double>(wait.count()) / 1000;
    return text.str();
}

} // namespace

SaveTarget TargetForEdit(const std::string& path, const EditFlags& flags)
{
    // A dry run writes nothing, so it only finds the target and does not use the wait.
    return flags.dryRun ? SaveTarget::Find(path) : SaveTarget::Lock(path, flags.wait);
}

std::optional<ExitCode> RefuseTarget(const SaveTarget& target, const EditFlags& flags,
                                     std::ostream& err)
{
    const std::string shown = TerminalPath(target.Path());
    switch (target.Status()) {
    case TargetStatus::Busy:
        err << "ndiscfg-cli: " << shown << ": "
            << FormatText(CliText("another program is writing the file (waited %s s)"),
                          Seconds(flags.wait).c_str())
            << KeptAsItWas();
        return ExitCode::WriteFailed;
    case TargetStatus::LinkRefused:
        err << "ndiscfg-cli: " << shown << LinkRefused() << KeptAsItWas();
        return ExitCode::WriteFailed;
    default:
        return std::nullopt;
    }
}

ExitCode SaveEditedFile(const SaveTarget& target, const TargetIdentity& read, Configuration& config,
                        std::ostream& err)
{
    // The identity from the read lets the save notice that the file was changed in between.
    const SaveResult saved = SaveConfiguration(config, target, ExpectRead(read));
    const std::string shown = TerminalPath(target.Path());
    if (saved.status == SaveStatus::Changed) {
        err << "ndiscfg-cli: " << shown
            << CliText(" changed since it was read; nothing was written\n");
        return ExitCode::WriteFailed;
    }
    if (!saved.InPlace()) {
        err << "ndiscfg-cli: " << shown << ": " << CliText("not saved");
        // A system error number comes first; the status is consulted only without one.
        if (saved.error != 0) {
            err << ": " << std::strerror(saved.error);
        } else if (saved.status == SaveStatus::NotRegularFile) {
            err << ": " << CliText("not a regular file");
        } else if (saved.status == SaveStatus::LinkRefused) {
            err << LinkRefused();
        } else if (saved.status == SaveStatus::Busy) {
            err << ": " << CliText("another program is writing the file");
        }
        err << KeptAsItWas();
        return ExitCode::WriteFailed;
    }
    // From here the new bytes are in place, so what follows only warns; both warnings may appear.
    if (saved.status == SaveStatus::SavedNotDurable) {
        err << "ndiscfg-cli: " << shown << ": "
            << FormatText(CliText("saved, but its folder could not be synced (%s); a power "
                                  "failure may undo the save\n"),
                          std::strerror(saved.error));
    }
    if (!saved.attributesNotKept.empty()) {
        err << "ndiscfg-cli: " << shown << ": "
            << CliText("saved, but the new file could not keep the old one's ")
            << TerminalText(saved.AttributesNotKeptText()) << "\n";
    }
    return ExitCode::Clean;
}

} // namespace ndis
