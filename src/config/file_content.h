#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace ndis {

enum class FileContentResult {
    Read,
    CannotOpen, // missing, not a regular file, no permission, or a read error part way
    OutOfMemory,
};

// The bytes of a file, read whole. The buffer is not cleared before the read fills it, as
// clearing a large file's buffer costs about as much as reading into it.
struct FileContent
{
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;

    std::string_view View() const { return {bytes.get(), size}; }
};

// Reads a whole regular file into `content`. Directories, devices, FIFOs and sockets are refused
// without reading a byte, so a path such as /dev/zero can neither hang nor fill the memory.
FileContentResult ReadFileContent(const std::string& path, FileContent& content);

} // namespace ndis
