/*
 * Splits paths and resolves them one part at a time. ResolvePath carries a link-free prefix and a
 * queue of parts still to walk: a part is dropped, steps up, extends the prefix or, being a link,
 * is replaced by the parts of its target. Failures come back as an empty path with an error
 * number.
 */
#include "storage/path_parts.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <deque>
#include <memory>
#include <vector>

namespace ndis {

namespace {

constexpr int MaxLinksFollowed = 40; // as many as the kernel follows in one path

// The parts of `path` between its slashes, to be walked before `rest`.
void PutInFront(const std::string& path, std::deque<std::string>& rest)
{
    std::vector<std::string> parts;
    std::size_t at = 0;
    // Empty pieces are skipped, so "/a//b/" gives "a" and "b". Without a further slash, `slash` is
    // the size, and the step past it ends the loop.
    while (at <= path.size()) {
        const std::size_t slash = std::min(path.find('/', at), path.size());
        if (slash > at) {
            parts.push_back(path.substr(at, slash - at));
        }
        at = slash + 1;
    }
    // Inserted as a block to keep their order: "a/b" put before "c" is walked as a, b, c.
    rest.insert(rest.begin(), parts.begin(), parts.end());
}

std::string WorkingFolder()
{
    const std::unique_ptr<char, decltype(&std::free)> folder(getcwd(nullptr, 0), &std::free);
    return folder ? std::string(folder.get()) : std::string();
}

ResolvedPath Unresolved(int error)
{
    return {{}, false, error};
}

} // namespace

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    // "/etc" gives "/", "/etc/fstab" gives "/etc".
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
        // readlink cuts a long target without an error, so a full buffer proves nothing: 256 bytes
        // read into 256 are read again into 512.
        if (static_cast<std::size_t>(length) < target.size()) {
            return std::string(target.data(), static_cast<std::size_t>(length));
        }
        target.resize(target.size() * 2); // it may have been cut
    }
}

bool MayFollowLink(const struct stat& link, const struct stat& folder, uid_t follower)
{
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == follower || link.st_uid == folder.st_uid;
}

ResolvedPath ResolvePath(const std::string& path)
{
    if (path.empty()) {
        return Unresolved(ENOENT);
    }
    std::string resolved; // "" stands for "/"
    if (!path.starts_with('/')) {
        resolved = WorkingFolder();
        if (resolved.empty()) {
            return Unresolved(errno);
        }
        // Kept empty for the root, so that adding '/' and a part does not give "//part".
        resolved = resolved == "/" ? std::string() : resolved;
    }
    std::deque<std::string> rest;
    PutInFront(path, rest);
    int followed = 0;
    while (!rest.empty()) {
        const std::string part = std::move(rest.front());
        rest.pop_front();
        if (part == ".") {
            continue;
        }
        if (part == "..") {
            // The prefix holds no links, so cutting its last part gives the real parent. At the
            // root nothing is found and it stays empty.
            resolved.erase(std::min(resolved.find_last_of('/'), resolved.size()));
            continue;
        }
        const std::string next = resolved + '/' + part;
        struct stat status
        {
        };
        if (lstat(next.c_str(), &status) != 0) {
            // This also covers a link whose target does not exist: the result is the missing
            // target's path, not the link's.
            if (errno == ENOENT && rest.empty()) {
                return {next};
            }
            return Unresolved(errno);
        }
        if (!S_ISLNK(status.st_mode)) {
            if (!rest.empty() && !S_ISDIR(status.st_mode)) {
                return Unresolved(ENOTDIR);
            }
            resolved = next;
            continue;
        }
        struct stat folder
        {
        };
        // Links that point at each other end here too, at the 41st.
        if (++followed > MaxLinksFollowed) {
            return Unresolved(ELOOP);
        }
        if (stat(resolved.empty() ? "/" : resolved.c_str(), &folder) != 0) {
            return Unresolved(errno);
        }
        if (!MayFollowLink(status, folder, geteuid())) {
            return {{}, true, EACCES};
        }
        const std::optional<std::string> target = LinkTarget(next);
        if (!target) {
            return Unresolved(errno);
        }
        // A relative target goes on from the folder holding the link, since the link's own name
        // was never added to `resolved`.
        if (target->starts_with('/')) {
            resolved.clear();
        }
        PutInFront(*target, rest);
    }
    return {resolved.empty() ? "/" : resolved};
}

} // namespace ndis
