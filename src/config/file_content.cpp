#include "config/file_content.h"

#include <algorithm>
#include <cerrno>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ndis {
namespace {

constexpr std::size_t MinimumChunk = 64 * 1024;

class FileDescriptor
{
public:
    explicit FileDescriptor(int descriptor) : fd(descriptor) {}
    ~FileDescriptor()
    {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd; }

private:
    int fd;
};

// Non-blocking only for the open itself: opening a FIFO must not wait for a writer.
int OpenRegularFile(const std::string& path, std::size_t& sizeHint)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || ::fcntl(fd, F_SETFL, 0) != 0) {
        ::close(fd);
        return -1;
    }
    sizeHint = static_cast<std::size_t>(status.st_size);
    return fd;
}

// A larger buffer holding the first `used` bytes of `bytes`.
std::unique_ptr<char[]> Enlarged(const std::unique_ptr<char[]>& bytes, std::size_t used,
                                 std::size_t capacity)
{
    auto larger = std::make_unique_for_overwrite<char[]>(capacity);
    std::copy_n(bytes.get(), used, larger.get());
    return larger;
}

// Reads to the end rather than trusting the size: files under /proc report 0 and still have
// content, and a file may change while it is read. The byte beyond the size lets the first read
// call already see the end when the size was right.
bool ReadToEnd(int fd, std::size_t sizeHint, FileContent& content)
{
    std::size_t capacity = std::max(sizeHint + 1, MinimumChunk);
    content.bytes = std::make_unique_for_overwrite<char[]>(capacity);
    content.size = 0;
    for (;;) {
        if (content.size == capacity) {
            capacity *= 2;
            content.bytes = Enlarged(content.bytes, content.size, capacity);
        }
        const ssize_t got = ::read(fd, content.bytes.get() + content.size, capacity - content.size);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            return true;
        }
        content.size += static_cast<std::size_t>(got);
    }
}

} // namespace

FileContentResult ReadFileContent(const std::string& path, FileContent& content)
{
    content.size = 0;
    std::size_t sizeHint = 0;
    const FileDescriptor fd(OpenRegularFile(path, sizeHint));
    if (fd.Get() < 0) {
        return FileContentResult::CannotOpen;
    }
    try {
        if (!ReadToEnd(fd.Get(), sizeHint, content)) {
            content.size = 0;
            return FileContentResult::CannotOpen;
        }
    } catch (const std::bad_alloc&) {
        content = FileContent{};
        return FileContentResult::OutOfMemory;
    }
    return FileContentResult::Read;
}

} // namespace ndis
