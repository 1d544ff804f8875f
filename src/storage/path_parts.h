#pragma once

#include <optional>
#include <string>

namespace ndis {

// The folder part of `path` as the kernel takes it: "." for a name without a slash.
std::string FolderOf(const std::string& path);
// The last part of `path`.
std::string NameOf(const std::string& path);
// Where the symbolic link at `path` points, as written in the link; none when it is not a link.
std::optional<std::string> LinkTarget(const std::string& path);
// `path` with its symbolic links followed as far as they lead: to a file, or to where a new file
// would be made. None with errno set when a link cannot be read or the links go round in a loop.
std::optional<std::string> FollowLinks(std::string path);

} // namespace ndis
