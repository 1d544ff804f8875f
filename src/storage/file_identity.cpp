/*
 * Turns stat results into identities that can be compared later. NoteTarget resolves a path and
 * records its folder and what lies at its name, IdentifyOpenFile does the same for a descriptor,
 * and ChangedSince weighs an earlier note against a newer one.
 */
#include "storage/file_identity.h"

#include "storage/path_parts.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace ndis {

namespace {

FileIdentity IdentityOf(const struct stat& status)
{
    return {true,           status.st_dev,         status.st_ino,
            status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
}

} // namespace

FileIdentity IdentifyOpenFile(int fd)
{
    struct stat status
    {
    };
    return fstat(fd, &status) == 0 ? IdentityOf(status) : FileIdentity{};
}

TargetIdentity NoteTarget(const std::string& path)
{
    TargetIdentity identity;
    const ResolvedPath resolved = ResolvePath(path);
    if (!resolved.Resolved()) {
        return identity;
    }
    const std::string folder = FolderOf(resolved.path);
    struct stat status
    {
    };
    // A failure here leaves the defaults, so `folder.reached` stays false.
    if (stat(folder.c_str(), &status) != 0) {
        return identity;
    }
    identity.folder = {true, status.st_dev, status.st_ino, folder};
    identity.name = NameOf(resolved.path);
    // The name itself: a link put there since the path was resolved is another file.
    if (fstatat(AT_FDCWD, resolved.path.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
        identity.file = IdentityOf(status);
    }
    return identity;
}

bool ChangedSince(const TargetIdentity& noted, const TargetIdentity& now)
{
    if (now.folder != noted.folder || now.name != noted.name) {
        return true;
    }
    // A file absent in `noted` but there now differs in `present`, so it counts as changed.
    return now.file.present && now.file != noted.file;
}

} // namespace ndis
