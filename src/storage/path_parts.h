#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>

namespace ndis {

// The folder part of `path` as the kernel takes it: "." for a name without a slash.
std::string FolderOf(const std::string& path);
// The last part of `path`.
std::string NameOf(const std::string& path);
// Where the symbolic link at `path` points, as written in the link; none when it is not a link.
std::optional<std::string> LinkTarget(const std::string& path);

// The rule of the kernel's fs.protected_symlinks: in a sticky folder that every user may write
// to, a link is followed only by its owner or when it belongs to the folder's owner.
bool MayFollowLink(const struct stat& link, const struct stat& folder, uid_t follower);

// Where a path leads once its links are followed.
struct ResolvedPath
{
    std::string path;         // absolute, without links, "." or ".."; empty when not resolved
    bool linkRefused = false; // a link MayFollowLink refuses lies on the way
    int error = 0;            // else why it could not be resolved

    bool Resolved() const { return !path.empty(); }
};

// Follows every link in `path`, in its folders too, as the kernel would, but applies
// MayFollowLink to each whether or not the kernel is set to: another user's link in /tmp must
// not lead root's load or save to a file of root's. The last part need not exist (a file a save
// makes); every folder before it must.
ResolvedPath ResolvePath(const std::string& path);

} // namespace ndis
