#pragma once

#include <cstdint>
#include <string>

namespace ndis {

// Which file a name held at one moment, with its size and time of change: two equal identities
// mean nobody replaced or wrote the file in between, as far as the file system can tell.
struct FileIdentity
{
    bool present = false; // something is there: a file, or whatever took its place
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The folder a path leads to: which folder it is and where it lies. Renaming the folder away
// and putting another folder, or a link to one, in its place changes the identity even where
// the file inside looks the same or is gone.
struct FolderIdentity
{
    bool reached = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::string resolvedPath; // absolute, without links, "." and ".."

    friend bool operator==(const FolderIdentity&, const FolderIdentity&) = default;
};

// Where a path leads, links followed, and what is there: what a load notes and a save compares
// before it replaces the file.
struct TargetIdentity
{
    FolderIdentity folder;
    std::string name; // of the file in that folder, once the links are followed
    FileIdentity file;

    friend bool operator==(const TargetIdentity&, const TargetIdentity&) = default;
};

// The file an open descriptor reads, or that an O_PATH descriptor holds.
FileIdentity IdentifyOpenFile(int fd);

// What `path` (file-system bytes) leads to now, as ResolvePath follows it; the folder is not
// reached when the path cannot be resolved or a link on it is refused.
TargetIdentity NoteTarget(const std::string& path);

// Whether someone changed or replaced the file or its folder between `noted` and `now`, so that
// the user must be asked before the save replaces it. A file gone meanwhile from the same folder
// is simply written again.
bool ChangedSince(const TargetIdentity& noted, const TargetIdentity& now);

} // namespace ndis
