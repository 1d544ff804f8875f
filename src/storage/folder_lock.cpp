#include "storage/folder_lock.h"

#include <sys/file.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace ndis {

namespace {

// A waiting writer looks again this often at most: a save holds the lock for milliseconds.
constexpr std::chrono::milliseconds FirstPause{1};
constexpr std::chrono::milliseconds LongestPause{20};

} // namespace

FolderLockStatus LockFolder(int folder, std::chrono::milliseconds wait)
{
    // flock has no time limit of its own, and a timer signal is not this library's to take.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::chrono::milliseconds pause = FirstPause;
    for (;;) {
        if (flock(folder, LOCK_EX | LOCK_NB) == 0) {
            return FolderLockStatus::Held;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EWOULDBLOCK) {
            return FolderLockStatus::Unavailable;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            return FolderLockStatus::Busy;
        }
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, LongestPause);
    }
}

} // namespace ndis
