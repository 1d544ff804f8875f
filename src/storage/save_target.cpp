/*
 * Turns a path into an open folder and a file name in it, so that locking and reading work on one
 * folder even if the path is redirected meanwhile. Find follows the links once and opens the
 * folder; Lock adds the writers' lock to that result. Identify alone walks the path again, to
 * compare it with the folder held.
 */
#include "storage/save_target.h"

#include "storage/folder_lock.h"
#include "storage/path_parts.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

namespace ndis {

SaveTarget SaveTarget::Find(const std::string& path)
{
    SaveTarget target;
    target.path = path;
    const ResolvedPath resolved = ResolvePath(path);
    if (!resolved.Resolved()) {
        target.status =
            resolved.linkRefused ? TargetStatus::LinkRefused : TargetStatus::Unreachable;
        target.error = resolved.error;
        return target;
    }
    target.name = NameOf(resolved.path);
    target.folder = Descriptor(RetryOnInterrupt(
        [&] { return open(FolderOf(resolved.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
    if (!target.folder.Valid()) {
        target.error = errno;
        return target;
    }
    target.status = TargetStatus::Found;
    return target;
}

SaveTarget SaveTarget::Lock(const std::string& path, std::chrono::milliseconds wait)
{
    SaveTarget target = Find(path);
    if (target.status == TargetStatus::Found &&
        LockFolder(target.Folder(), wait) == FolderLockStatus::Busy) {
        target.status = TargetStatus::Busy;
    }
    return target;
}

Descriptor SaveTarget::OpenForReading() const
{
    // The links were followed in Find, so a link under this name now was put there since, and
    // O_NOFOLLOW makes the open fail.
    return Descriptor(RetryOnInterrupt([&] {
        return openat(Folder(), name.c_str(),
                      O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    }));
}

TargetIdentity SaveTarget::Identify() const
{
    TargetIdentity now = NoteTarget(path);
    struct stat held
    {
    };
    // Device and inode together tell one folder from another, so a folder swapped in under the
    // same path is noticed.
    if (fstat(Folder(), &held) != 0 || held.st_dev != now.folder.device ||
        held.st_ino != now.folder.inode) {
        now.folder.reached = false;
    }
    return now;
}

void SaveTarget::Unlock()
{
    if (folder.Valid()) {
        flock(Folder(), LOCK_UN);
    }
}

} // namespace ndis
