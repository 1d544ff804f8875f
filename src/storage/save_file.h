#pragma once

#include "config/model.h"
#include "config/writer.h"
#include "storage/descriptor.h"
#include "storage/file_identity.h"
#include "storage/save_target.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The one safe save of a configuration file, for the editor, ndiscfg-cli and the root helper.
//
// A writer takes the target with SaveTarget::Lock before it reads the file and keeps it until
// the save is done; it reads the file through the target (ReadTarget in storage/read_target.h),
// which notes what it read; it saves with ExpectRead of that identity. A writer that read the
// file elsewhere (the root helper is given the bytes, the path and the device and inode of the
// file its caller loaded) locks and saves with ExpectFile, or in one call:
//
//     SaveFile(path, ExpectFile(device, inode), DefaultLockWait, write);
//
// Under the lock, just before the replacement, the save compares the file and its folder with
// what it expects and writes nothing on any difference.
namespace ndis {

enum class SaveStatus {
    Saved,           // the new file is in place and on disk
    SavedNotDurable, // in place, but its folder could not be synced: a power failure may undo it
    NotRegularFile,  // the target, or what its link leads to, is a device, pipe, socket or folder:
                     // nothing was written
    CannotCreate,    // no new file could be made beside the target: nothing was written
    Failed,          // writing it or putting it in place failed: the old file is as it was
    Busy,            // another program kept writing the file for the whole wait: nothing written
    Changed,         // the file or its folder is not the one expected: nothing was written
    LinkRefused,     // the path leads through a link another user put in a sticky folder every
                     // user may write to (MayFollowLink): nothing was written
};

// What a save must find at its target to replace it.
struct ExpectedTarget
{
    // The folder and the file's name in it, as the load found them; not compared when the
    // folder is not reached.
    FolderIdentity folder;
    std::string name;
    bool anyFile = false;    // whatever file is there: one the user chose to save over
    FileIdentity file;       // else this one; none, when no file was there
    bool sizeAndTime = true; // the file's size and time of change are compared too
    // A descriptor (O_PATH will do) of the file whose owner, group, mode, ACL and extended
    // attributes the new file takes: the file loaded, which the editor keeps, when the user chose
    // to replace a file put in its place since. -1: those of the file replaced.
    int attributesFrom = -1;
};

// Everything the load noted: the folder, the file and whether it was written since.
ExpectedTarget ExpectRead(const TargetIdentity& read);
// The file with this device and inode, wherever the path now leads.
ExpectedTarget ExpectFile(std::uint64_t device, std::uint64_t inode);
// No file at all: one the caller is about to make.
ExpectedTarget ExpectNoFile();
// Any file, or none, at the path.
ExpectedTarget ExpectAnyFile();

struct SaveResult
{
    SaveStatus status = SaveStatus::Failed;
    int error = 0; // errno of the step that failed or, for SavedNotDurable, of the folder's sync
    // What of the old file the new one could not keep, in the file system's words: "owner",
    // "group", "mode", "ACL", "extended attributes" (when they could not be listed) or the name
    // of one extended attribute. The new file then grants nobody more access than the old did.
    std::vector<std::string> attributesNotKept;
    TargetIdentity saved; // once in place: the new file, what the next save of it expects
    Descriptor file;      // once in place: the new file, held (O_PATH) for attributesFrom

    bool InPlace() const
    {
        return status == SaveStatus::Saved || status == SaveStatus::SavedNotDurable;
    }
    // The attributes not kept as the user reads them: "owner, group, ACL".
    std::string AttributesNotKeptText() const;
};

using ContentWriter = std::function<bool(OutputSink&)>;

// Writes the bytes `write` gives its sink to the file `target` leads to; the links stay. The
// bytes go to a new file in the target's folder (unnamed while it is written, where the file
// system allows) that takes the old file's place by a rename only once all of them are on disk,
// so a failed save never leaves a cut file or a stray new one behind. Only a regular file is
// ever replaced, and only the one `expected` names.
//
// What replaces a file keeps its owner and group (as far as this user may give them), its mode,
// ACL and extended attributes, taken through a descriptor, never again by a path, from the file
// that was compared with `expected` (or from expected.attributesFrom). It is a new file: another
// hard link to the old one keeps the old content. An attribute that cannot be kept is named in the
// result, and the new file's mode then grants nobody more than the old file did. A new file is for
// its owner only, since it may hold PPP passwords.
SaveResult SaveFile(const SaveTarget& target, const ExpectedTarget& expected,
                    const ContentWriter& write);
// Locks `path` as SaveTarget::Lock does, then saves as above.
SaveResult SaveFile(const std::string& path, const ExpectedTarget& expected,
                    std::chrono::milliseconds wait, const ContentWriter& write);

// The configuration in the driver's layout, saved as SaveFile does.
SaveResult SaveConfiguration(Configuration& config, const SaveTarget& target,
                             const ExpectedTarget& expected);
// Over whatever file is at `path` once the lock is taken, waiting as long as a writer does by
// default.
SaveResult SaveConfiguration(Configuration& config, const std::string& path);

} // namespace ndis
