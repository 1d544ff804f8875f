#pragma once

#include "storage/descriptor.h"
#include "storage/file_identity.h"

#include <chrono>
#include <string>

namespace ndis {

// How long a writer waits for another program to finish writing, unless told otherwise.
inline constexpr std::chrono::milliseconds DefaultLockWait{5000};

enum class TargetStatus {
    Found,       // the folder is open and, for Lock, its writers' lock held
    Busy,        // another program held the writers' lock for the whole wait
    LinkRefused, // a link on the way lies in a sticky folder every user may write to, and
                 // belongs neither to this user nor to the folder's owner (MayFollowLink)
    Unreachable, // the path cannot be followed or its folder opened; Error() says why
};

// The file a path leads to, for a load or a save: its links followed as ResolvePath follows
// them, its folder open. A target from Lock also holds the writers' lock until it goes or is
// unlocked, so that one writer's whole read, change and replacement runs before or after every
// other writer's, never across it. Readers never take the lock and never wait.
//
// The lock is flock(2) on the folder, not on the file, which every save replaces by a new one,
// nor on a lock file beside it: a folder needs no file that another user could plant as a link
// or that root would leave behind, root's own, in a user's folder, and it is there for every
// folder a save can write to. Every writer of configuration files takes it: the editor,
// ndiscfg-cli and the root helper. Files in one folder share the lock. Where the file system
// cannot lock, the target is found unlocked and the save's identity check still refuses a file
// replaced meanwhile.
class SaveTarget
{
public:
    // `path` in the file system's bytes.
    static SaveTarget Find(const std::string& path);
    static SaveTarget Lock(const std::string& path, std::chrono::milliseconds wait);

    TargetStatus Status() const { return status; }
    int Error() const { return error; }
    const std::string& Path() const { return path; }
    int Folder() const { return folder.Get(); }
    // The file's name in its folder, once the links are followed.
    const std::string& Name() const { return name; }

    // The file, opened for reading without following a link and without waiting for a FIFO's
    // writer; invalid, errno set, when there is none or it cannot be opened.
    Descriptor OpenForReading() const;
    // What the path leads to now; the folder counts as not reached when it is no longer the one
    // this target holds open.
    TargetIdentity Identify() const;
    // Lets the next writer in; the target stays open.
    void Unlock();

private:
    TargetStatus status = TargetStatus::Unreachable;
    int error = 0;
    std::string path;
    std::string name;
    Descriptor folder;
};

} // namespace ndis
