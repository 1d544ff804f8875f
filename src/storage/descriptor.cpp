/*
 * Closes a descriptor at most once per owner and pushes a whole buffer through partial writes,
 * with false for failure.
 */
#include "storage/descriptor.h"

#include <unistd.h>

namespace ndis {

Descriptor::~Descriptor()
{
    Close();
}

bool Descriptor::Close()
{
    if (number < 0) {
        return true;
    }
    const int closing = number;
    // Cleared before the call, so that a second Close or the destructor cannot close a number
    // since reused.
    number = -1;
    return close(closing) == 0;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written =
            RetryOnInterrupt([&] { return write(fd, bytes.data(), bytes.size()); });
        if (written < 0) {
            return false;
        }
        if (written == 0) {
            errno = EIO; // nothing taken and no reason given: the disk cannot take more
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace ndis
