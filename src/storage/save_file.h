#pragma once

#include "config/model.h"
#include "config/writer.h"

#include <functional>
#include <string>
#include <vector>

namespace ndis {

enum class SaveStatus {
    Saved,           // the new file is in place and on disk
    SavedNotDurable, // in place, but its folder could not be synced: a power failure may undo it
    NotRegularFile,  // the target, or what its link leads to, is a device, pipe, socket or folder:
                     // nothing was written
    CannotCreate,    // no new file could be made beside the target: nothing was written
    Failed,          // writing it or putting it in place failed: the old file is as it was
};

struct SaveResult
{
    SaveStatus status = SaveStatus::Failed;
    int error = 0; // errno of the step that failed or, for SavedNotDurable, of the folder's sync
    // What of the old file the new one could not keep, in the file system's words: "owner",
    // "group", "mode", "ACL", "extended attributes" (when they could not be listed) or the name
    // of one extended attribute. The new file then grants nobody more access than the old did.
    std::vector<std::string> attributesNotKept;

    bool InPlace() const
    {
        return status == SaveStatus::Saved || status == SaveStatus::SavedNotDurable;
    }
    // The attributes not kept as the user reads them: "owner, group, ACL".
    std::string AttributesNotKeptText() const;
};

// Writes the bytes `write` gives its sink to the file at `path` (file-system bytes; links are
// followed to the file they lead to, and the links stay). The bytes go to a new file in the
// target's folder (unnamed while it is written, where the file system allows) that takes the
// target's place by a rename only once all of them are on disk, so a failed save never leaves a
// cut file or a stray new one behind. Only a regular file is ever replaced.
//
// What replaces a file keeps its owner and group (as far as this user may give them), its mode,
// ACL and extended attributes, but it is a new file: another hard link to the old one keeps the
// old content. An attribute that cannot be kept is named in the result, and the new file's mode
// then grants nobody more than the old file did. A new file is for its owner only, since it may
// hold PPP passwords.
SaveResult SaveFile(const std::string& path, const std::function<bool(OutputSink&)>& write);

// The configuration in the driver's layout, saved as SaveFile does.
SaveResult SaveConfiguration(Configuration& config, const std::string& path);

} // namespace ndis
