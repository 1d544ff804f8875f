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

// Reads to the end rather than trusting the size: files under /proc report 0 and still have
// content, and a file may change while it is read.
bool ReadToEnd(int fd, std::size_t sizeHint, std::string& content)
{
    std::size_t used = 0;
    content.resize(std::max(sizeHint + 1, MinimumChunk));
    for (;;) {
        if (used == content.size()) {
            content.resize(content.size() * 2);
        }
        const ssize_t got = ::read(fd, content.data() + used, content.size() - used);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break;
        }
        used += static_cast<std::size_t>(got);
    }
    content.resize(used);
    return true;
}

} // namespace

FileContentResult ReadFileContent(const std::string& path, std::string& content)
{
    content.clear();
    std::size_t sizeHint = 0;
    const FileDescriptor fd(OpenRegularFile(path, sizeHint));
    if (fd.Get() < 0) {
        return FileContentResult::CannotOpen;
    }
    try {
        if (!ReadToEnd(fd.Get(), sizeHint, content)) {
            content.clear();
            return FileContentResult::CannotOpen;
        }
    } catch (const std::bad_alloc&) {
        std::string().swap(content);
        return FileContentResult::OutOfMemory;
    }
    return FileContentResult::Read;
}

} // namespace ndis
