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

// The folder a path names its file in, links followed: which folder it is and where it lies.
// Renaming the folder away and putting another folder, or a link to one, in its place changes
// the identity even where the file inside looks the same or is gone.
struct FolderIdentity
{
    bool reached = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::string resolvedPath; // absolute, without links, "." and ".."

    friend bool operator==(const FolderIdentity&, const FolderIdentity&) = default;
};

// What a save compares before it replaces a file: the file and its folder.
struct TargetIdentity
{
    FileIdentity file;
    FolderIdentity folder;

    friend bool operator==(const TargetIdentity&, const TargetIdentity&) = default;
};

// Paths are in the file system's bytes.
FileIdentity IdentifyFile(const std::string& path);
FolderIdentity IdentifyFolder(const std::string& path);

// Noted when a file is loaded and after each save of it, and again just before the next save.
TargetIdentity NoteTarget(const std::string& path);

// Whether someone changed or replaced the file or its folder between `noted` and `now`, so that
// the user must be asked before the save replaces it. A file gone meanwhile from the same folder
// is simply written again.
bool ChangedSince(const TargetIdentity& noted, const TargetIdentity& now);

} // namespace ndis
