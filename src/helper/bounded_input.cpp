/*
 * Reads a descriptor in chunks, growing the string before each read and cutting it back to what
 * arrived.
 */
#include "helper/bounded_input.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace ndis {

namespace {

constexpr std::size_t ChunkSize = 1 << 16;

} // namespace

BoundedInput ReadBoundedInput(int fd, std::size_t limit, std::string& bytes)
{
    bytes.clear();
    for (;;) {
        // One byte past the limit tells a file of exactly `limit` bytes from a larger one.
        const std::size_t wanted = std::min(ChunkSize, limit + 1 - bytes.size());
        const std::size_t held = bytes.size();
        bytes.resize(held + wanted);
        const ssize_t got = read(fd, bytes.data() + held, wanted);
        // A signal interrupted the read before it gave data: drop the room added and try again.
        if (got < 0 && errno == EINTR) {
            bytes.resize(held);
            continue;
        }
        bytes.resize(held + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        if (got < 0) {
            return BoundedInput::Failed;
        }
        if (bytes.size() > limit) {
            bytes.clear();
            return BoundedInput::TooLarge;
        }
        // With limit 10 and 10 bytes held, one more is asked for: none means the end, one means
        // TooLarge. The request is never zero bytes.
        if (got == 0) {
            return BoundedInput::Read;
        }
    }
}

} // namespace ndis
