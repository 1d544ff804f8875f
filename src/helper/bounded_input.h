#pragma once

#include <cstddef>
#include <string>

namespace ndis {

enum class BoundedInput {
    Read,
    TooLarge, // more than the limit: nothing of it is kept
    Failed,   // a read error; errno tells which
};

// Reads `fd` to its end into `bytes`, but never more than `limit` bytes, so that whoever
// starts the helper cannot make it hold more than that.
BoundedInput ReadBoundedInput(int fd, std::size_t limit, std::string& bytes);

} // namespace ndis
