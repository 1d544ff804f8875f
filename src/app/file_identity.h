#pragma once

#include <cstdint>
#include <string>

namespace ndis {

// What a path held at one moment: whether anything was there, whether it was a symbolic link and
// to where, and the file it led to. Two equal identities mean nobody replaced or wrote the file
// in between, as far as the file system can tell.
struct FileIdentity
{
    bool present = false; // something, even a dangling link, is at the path
    bool link = false;
    std::string linkTarget;
    bool reached = false; // the path, links followed, leads to something
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// `path` is in the file system's bytes.
FileIdentity IdentifyFile(const std::string& path);

} // namespace ndis
