/*
 * Splits paths at the last slash and resolves symbolic links at the final component, working on
 * text plus lstat and readlink.
 */
#include "storage/path_parts.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace ndis {

namespace {

constexpr int MaxLinksFollowed = 40; // as many as the kernel follows in one path

} // namespace

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::optional<std::string> LinkTarget(const std::string& path)
{
    std::vector<char> target(256);
    for (;;) {
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0) {
            return std::nullopt;
        }
        // readlink does not report truncation, so a completely filled buffer is ambiguous: a
        // 256-byte target is read again with 512.
        if (static_cast<std::size_t>(length) < target.size()) {
            return std::string(target.data(), static_cast<std::size_t>(length));
        }
        target.resize(target.size() * 2); // it may have been cut
    }
}

std::optional<std::string> FollowLinks(std::string path)
{
    // The extra pass lets the path reached through the 40th link still be examined; another link
    // there ends in ELOOP.
    for (int followed = 0; followed <= MaxLinksFollowed; ++followed) {
        struct stat status
        {
        };
        if (lstat(path.c_str(), &status) != 0) {
            // A missing end is a valid result, so a dangling link yields the path it points to.
            return errno == ENOENT ? std::optional(path) : std::nullopt;
        }
        if (!S_ISLNK(status.st_mode)) {
            return path;
        }
        const std::optional<std::string> target = LinkTarget(path);
        if (!target) {
            return std::nullopt;
        }
        // A relative target starts from the link's own folder: "/a/b" pointing to "c" becomes
        // "/a/c".
        path = target->starts_with('/') ? *target : FolderOf(path) + '/' + *target;
    }
    errno = ELOOP;
    return std::nullopt;
}

} // namespace ndis
