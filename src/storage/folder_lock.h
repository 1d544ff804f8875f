#pragma once

#include <chrono>

namespace ndis {

enum class FolderLockStatus {
    Held,
    Busy,        // another writer held it for the whole wait
    Unavailable, // the file system cannot lock (some network file systems): not held
};

// Takes the writers' lock, flock(2) on the open folder `folder`, waiting up to `wait` for
// another writer to let it go. It is held until the last descriptor of that opening is closed.
FolderLockStatus LockFolder(int folder, std::chrono::milliseconds wait);

} // namespace ndis
