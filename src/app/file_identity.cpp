/*
 * Takes a snapshot of what a path holds, first the entry itself and then the file a link leads to,
 * for later comparison.
 */
#include "app/file_identity.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace ndis {

namespace {

std::string LinkTarget(const std::string& path, std::size_t expectedSize)
{
    std::vector<char> target(expectedSize + 1);
    for (;;) {
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0) {
            return {};
        }
        // readlink cuts a long target silently, so a full buffer proves nothing: for size 5 the
        // buffer has 6 bytes, and 5 read is complete.
        if (static_cast<std::size_t>(length) < target.size()) {
            return std::string(target.data(), static_cast<std::size_t>(length));
        }
        target.resize(target.size() * 2); // the link grew since lstat looked
    }
}

} // namespace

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
        identity.linkTarget = LinkTarget(path, static_cast<std::size_t>(status.st_size));
        // Replaces the link's own status with that of the file it leads to; if that fails, reached
        // stays false and the numbers stay zero.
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

} // namespace ndis
