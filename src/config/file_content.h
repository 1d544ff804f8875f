#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ndis {

enum class FileContentResult {
    Read,
    CannotOpen, // missing, not a regular file, no permission, or a read error part way
    OutOfMemory,
};

// Memory for a file's bytes, taken from the system in one mapping of large pages where the system
// allows: touching 50 MB page by page costs more than the parsing that follows. Not a mapping of
// the file itself, which a concurrent truncation would turn into a crash.
class PageBuffer
{
public:
    PageBuffer() = default;
    // At least `size` bytes, rounded up to whole pages. Throws std::bad_alloc.
    explicit PageBuffer(std::size_t size);
    ~PageBuffer();
    PageBuffer(PageBuffer&& other) noexcept;
    PageBuffer& operator=(PageBuffer&& other) noexcept;
    PageBuffer(const PageBuffer&) = delete;
    PageBuffer& operator=(const PageBuffer&) = delete;

    char* Data() const { return data; }
    std::size_t Capacity() const { return capacity; }

private:
    char* data = nullptr;
    std::size_t capacity = 0;
};

// The bytes of a file, read whole.
struct FileContent
{
    PageBuffer bytes;
    std::size_t size = 0;
    int error = 0; // the system's error number when the file cannot be opened or read

    std::string_view View() const { return {bytes.Data(), size}; }
};

// Reads a whole regular file into `content`. Directories, devices, FIFOs and sockets are refused
// without reading a byte, so a path such as /dev/zero can neither hang nor fill the memory.
FileContentResult ReadFileContent(const std::string& path, FileContent& content);

// The same for a file opened already, with O_NONBLOCK so that opening a FIFO did not wait.
FileContentResult ReadOpenFileContent(int fd, FileContent& content);

// Reads an open descriptor (a pipe, a terminal or a file) to its end, as standard input.
FileContentResult ReadStreamContent(int fd, FileContent& content);

} // namespace ndis
