#include "config/file_content.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <utility>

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

// Whether the file opened non-blocking at `fd` is a regular file, which then blocks again as a
// file is read; errno says why not.
bool RegularFile(int fd, std::size_t& sizeHint)
{
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || ::fcntl(fd, F_SETFL, 0) != 0) {
        errno = S_ISDIR(status.st_mode) ? EISDIR : S_ISREG(status.st_mode) ? errno : EINVAL;
        return false;
    }
    sizeHint = static_cast<std::size_t>(status.st_size);
    return true;
}

// Non-blocking only for the open itself: opening a FIFO must not wait for a writer.
int OpenRegularFile(const std::string& path, std::size_t& sizeHint)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    if (!RegularFile(fd, sizeHint)) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// A larger buffer holding the first `used` bytes of `bytes`.
PageBuffer Enlarged(const PageBuffer& bytes, std::size_t used, std::size_t capacity)
{
    PageBuffer larger(capacity);
    std::copy_n(bytes.Data(), used, larger.Data());
    return larger;
}

// Reads to the end rather than trusting the size: files under /proc report 0 and still have
// content, and a file may change while it is read. The byte beyond the size lets the first read
// call already see the end when the size was right.
bool ReadToEnd(int fd, std::size_t sizeHint, FileContent& content)
{
    std::size_t capacity = std::max(sizeHint + 1, MinimumChunk);
    content.bytes = PageBuffer(capacity);
    content.size = 0;
    for (;;) {
        if (content.size == capacity) {
            capacity *= 2;
            content.bytes = Enlarged(content.bytes, content.size, capacity);
        }
        const ssize_t got =
            ::read(fd, content.bytes.Data() + content.size, capacity - content.size);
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

FileContentResult ReadOpenContent(int fd, std::size_t sizeHint, FileContent& content)
{
    try {
        if (!ReadToEnd(fd, sizeHint, content)) {
            content.error = errno;
            content.size = 0;
            return FileContentResult::CannotOpen;
        }
    } catch (const std::bad_alloc&) {
        content = FileContent{};
        return FileContentResult::OutOfMemory;
    }
    return FileContentResult::Read;
}

} // namespace

PageBuffer::PageBuffer(std::size_t size)
{
    // The mapping is whole pages; the bytes past `size` are the buffer's too.
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    size = (size + page - 1) / page * page;
    void* mapped =
        ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        throw std::bad_alloc();
    }
    // Only a speed-up, so a kernel without it is no fault: large pages mean fewer faults and TLB
    // misses. The read that follows faults them in; populating them first was slower.
    ::madvise(mapped, size, MADV_HUGEPAGE);
    data = static_cast<char*>(mapped);
    capacity = size;
}

PageBuffer::~PageBuffer()
{
    if (data != nullptr) {
        ::munmap(data, capacity);
    }
}

PageBuffer::PageBuffer(PageBuffer&& other) noexcept
    : data(std::exchange(other.data, nullptr)), capacity(std::exchange(other.capacity, 0))
{
}

PageBuffer& PageBuffer::operator=(PageBuffer&& other) noexcept
{
    if (this != &other) {
        PageBuffer released(std::move(other));
        std::swap(data, released.data);
        std::swap(capacity, released.capacity);
    }
    return *this;
}

FileContentResult ReadFileContent(const std::string& path, FileContent& content)
{
    content.size = 0;
    content.error = 0;
    std::size_t sizeHint = 0;
    const FileDescriptor fd(OpenRegularFile(path, sizeHint));
    if (fd.Get() < 0) {
        content.error = errno;
        return FileContentResult::CannotOpen;
    }
    return ReadOpenContent(fd.Get(), sizeHint, content);
}

FileContentResult ReadOpenFileContent(int fd, FileContent& content)
{
    content.size = 0;
    content.error = 0;
    std::size_t sizeHint = 0;
    if (!RegularFile(fd, sizeHint)) {
        content.error = errno;
        return FileContentResult::CannotOpen;
    }
    return ReadOpenContent(fd, sizeHint, content);
}

FileContentResult ReadStreamContent(int fd, FileContent& content)
{
    content.size = 0;
    content.error = 0;
    return ReadOpenContent(fd, 0, content);
}

} // namespace ndis
