#pragma once

#include "storage/file_identity.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ndis {

// The file and folder the editor loaded, by device and inode: the helper writes only while the
// path still leads to them.
struct LoadedTarget
{
    bool filePresent = false; // false when the editor found no file at the path
    std::uint64_t fileDevice = 0;
    std::uint64_t fileInode = 0;
    std::uint64_t folderDevice = 0;
    std::uint64_t folderInode = 0;
};

// What the editor asks the helper to save over: an absolute path and what it led to.
struct HelperRequest
{
    std::string path;
    LoadedTarget loaded;
};

// The helper's arguments, as the editor passes them and the helper reads them back:
//     PATH FILE FOLDER
// with FILE and FOLDER each DEVICE:INODE in decimal, and FILE "-" for no file.
std::vector<std::string> HelperArguments(const std::string& path, const TargetIdentity& noted);
// None when the arguments are anything else, or the path is not absolute.
std::optional<HelperRequest> ParseHelperRequest(const std::vector<std::string>& arguments);

} // namespace ndis
