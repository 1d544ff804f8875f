/*
 * Takes snapshots of a file and its folder from the file system and compares two of them. A failed
 * lookup is no error here: it returns early and leaves the remaining fields at their defaults, so
 * that state compares like any other.
 */
#include "storage/file_identity.h"

#include "storage/path_parts.h"

#include <sys/stat.h>

#include <cstdlib>
#include <memory>

namespace ndis {

FileIdentity IdentifyFile(const std::string& path)
{
    FileIdentity identity;
    struct stat status
    {
    };
    if (lstat(path.c_str(), &status) != 0) {
        return identity;
    }
    identity.present = true;
    identity.link = S_ISLNK(status.st_mode);
    if (identity.link) {
        identity.linkTarget = LinkTarget(path).value_or(std::string());
        // For a dangling link, present and link are set but reached stays false. Otherwise status
        // now describes the file behind the link.
        if (stat(path.c_str(), &status) != 0) {
            return identity;
        }
    }
    identity.reached = true;
    identity.device = status.st_dev;
    identity.inode = status.st_ino;
    identity.size = status.st_size;
    identity.modifiedSeconds = status.st_mtim.tv_sec;
    identity.modifiedNanoseconds = status.st_mtim.tv_nsec;
    return identity;
}

FolderIdentity IdentifyFolder(const std::string& path)
{
    FolderIdentity identity;
    const std::string folder = FolderOf(path);
    struct stat status
    {
    };
    if (stat(folder.c_str(), &status) != 0) {
        return identity;
    }
    const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(folder.c_str(), nullptr),
                                                               &std::free);
    if (!resolved) {
        return identity;
    }
    identity.reached = true;
    identity.device = status.st_dev;
    identity.inode = status.st_ino;
    identity.resolvedPath = resolved.get();
    return identity;
}

TargetIdentity NoteTarget(const std::string& path)
{
    return {IdentifyFile(path), IdentifyFolder(path)};
}

bool ChangedSince(const TargetIdentity& noted, const TargetIdentity& now)
{
    if (now.folder != noted.folder) {
        return true;
    }
    // A file that appeared since counts as changed, because present was false in the noted
    // identity; one that vanished does not.
    return now.file.present && now.file != noted.file;
}

} // namespace ndis
