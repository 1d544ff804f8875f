#include "storage/write_access.h"

#include "storage/path_parts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace ndis {

namespace {

// Renaming over another user's file in a sticky folder is for its owner, the folder's and root.
bool StickyFolderAllows(const struct stat& folder, const std::string& target)
{
    struct stat file
    {
    };
    if ((folder.st_mode & S_ISVTX) == 0 || lstat(target.c_str(), &file) != 0) {
        return true;
    }
    const uid_t user = geteuid();
    return user == 0 || file.st_uid == user || folder.st_uid == user;
}

} // namespace

bool SaveMayReplace(const std::string& path)
{
    const ResolvedPath target = ResolvePath(path);
    if (!target.Resolved()) {
        // A folder that is not there is no question of rights.
        return !target.linkRefused && target.error != EACCES;
    }
    const std::string folder = FolderOf(target.path);
    struct stat status
    {
    };
    return faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0 &&
           stat(folder.c_str(), &status) == 0 && StickyFolderAllows(status, target.path);
}

} // namespace ndis
