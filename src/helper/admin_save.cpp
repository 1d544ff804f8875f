/*
 * Decides whether a save with raised rights may go ahead, carries it out and turns each ending
 * into an exit status and one line of text. The bytes are checked first, then the target is
 * locked, then its name and folder are compared with the request, and only then does SaveFile
 * replace the file. The lock object lives until the outcome is built, so the checks and the write
 * concern the same locked target. The first rule that fails ends the save.
 */
#include "helper/admin_save.h"

#include "config/text.h"
#include "helper/configuration_bytes.h"
#include "storage/save_file.h"
#include "storage/save_target.h"

#include <cstring>
#include <optional>

namespace ndis {

namespace {

// The driver's configured file has this name too, so no other name is ever written.
constexpr std::string_view DriverFileName = "ndis.cfg";

std::string Reason(int error)
{
    return std::strerror(error);
}

// Why the helper will not write where the locked target leads; none when it may.
std::optional<HelperOutcome> TargetRefusal(const SaveTarget& target, const LoadedTarget& loaded)
{
    const std::string& path = target.Path();
    switch (target.Status()) {
    case TargetStatus::Found:
        break;
    case TargetStatus::Busy:
        return HelperOutcome{HelperExit::SaveFailed,
                             "not saved: another program is writing " + path};
    case TargetStatus::LinkRefused:
        return HelperOutcome{HelperExit::TargetRefused,
                             "not saved: " + path + " leads through another user's link"};
    case TargetStatus::Unreachable:
        return HelperOutcome{HelperExit::SaveFailed,
                             "not saved: " + path + ": " + Reason(target.Error())};
    }
    // Letter case is ignored, so NDIS.CFG passes and ndis.cfg.bak does not.
    if (!EqualsIgnoringCase(target.Name(), DriverFileName)) {
        return HelperOutcome{HelperExit::TargetRefused,
                             "not saved: " + path + ": it is not a file named ndis.cfg"};
    }
    // Device and inode together identify the folder, so another folder put at the same path is
    // refused even if its name and contents match.
    const FolderIdentity folder = target.Identify().folder;
    if (!folder.reached || folder.device != loaded.folderDevice ||
        folder.inode != loaded.folderInode) {
        return HelperOutcome{HelperExit::ChangedSinceLoad,
                             "not saved: the folder of " + path + " was replaced since the load"};
    }
    return std::nullopt;
}

// The file the editor loaded, or none when it found none.
ExpectedTarget ExpectLoaded(const LoadedTarget& loaded)
{
    // The file itself is not compared here: SaveFile gets the expectation and reports a mismatch
    // as Changed, which Outcome turns into ChangedSinceLoad.
    return loaded.filePresent ? ExpectFile(loaded.fileDevice, loaded.fileInode) : ExpectNoFile();
}

HelperOutcome Outcome(const SaveResult& saved, const std::string& path)
{
    switch (saved.status) {
    case SaveStatus::Saved:
        // The file is in place here too, but the status differs so that the caller can tell the
        // user what was lost. The mark and the attribute text must end the line, since the
        // editor's side cuts out what follows the last mark.
        if (!saved.attributesNotKept.empty()) {
            return {HelperExit::SavedAttributesLost,
                    "saved " + path + std::string(NotKeptMark) + saved.AttributesNotKeptText()};
        }
        return {HelperExit::Saved, "saved " + path};
    case SaveStatus::SavedNotDurable:
        return {HelperExit::SavedNotDurable,
                "saved " + path + ", but its folder could not be synced: " + Reason(saved.error)};
    case SaveStatus::NotRegularFile:
        return {HelperExit::TargetRefused, "not saved: " + path + " is not a regular file"};
    case SaveStatus::LinkRefused:
        return {HelperExit::TargetRefused,
                "not saved: " + path + " leads through another user's link"};
    case SaveStatus::Changed:
        return {HelperExit::ChangedSinceLoad,
                "not saved: " + path + " is not the file that was loaded"};
    case SaveStatus::Busy:
        return {HelperExit::SaveFailed, "not saved: another program is writing " + path};
    // Both share the return below, where the system's error text says what went wrong.
    case SaveStatus::CannotCreate:
    case SaveStatus::Failed:
        break;
    }
    return {HelperExit::SaveFailed, "not saved: " + path + ": " + Reason(saved.error)};
}

} // namespace

HelperOutcome SaveAsAdministrator(const HelperRequest& request, std::string_view bytes)
{
    // Refused bytes end the save before the target is looked at or locked.
    if (const std::optional<std::string> refusal = ConfigurationBytesRefusal(bytes)) {
        return {HelperExit::BytesRefused, "not saved: " + *refusal};
    }
    // Held from the comparison to the replacement, as every writer holds it.
    const SaveTarget target = SaveTarget::Lock(request.path, DefaultLockWait);
    if (std::optional<HelperOutcome> refusal = TargetRefusal(target, request.loaded)) {
        return *std::move(refusal);
    }
    // The lambda holds a view, not a copy, so the caller's bytes must stay alive until SaveFile
    // returns.
    const SaveResult saved = SaveFile(target, ExpectLoaded(request.loaded),
                                      [bytes](OutputSink& sink) { return sink.Write(bytes); });
    return Outcome(saved, request.path);
}

} // namespace ndis
