#pragma once

#include <string>

namespace ndis {

enum class FileContentResult {
    Read,
    CannotOpen, // missing, not a regular file, no permission, or a read error part way
    OutOfMemory,
};

// Reads a whole regular file into `content`. Directories, devices, FIFOs and sockets are refused
// without reading a byte, so a path such as /dev/zero can neither hang nor fill the memory.
FileContentResult ReadFileContent(const std::string& path, std::string& content);

} // namespace ndis
