/*
 * Defines functions with the names of C library file calls, so that the program's calls land here
 * first and can be counted, failed or passed on. Each one looks up the real function through Next,
 * asks Strikes whether this call is the one to fail, and then either returns through Fail or
 * forwards its arguments. The decision rests on per-thread state that Arm creates and Disarm tears
 * down, so a thread that never armed goes straight through to the real call. Fail, and whatever
 * else reads the plan, relies on that state being present.
 */
#include "fault_injection/faults.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace ndis::faults {

namespace {

constexpr const char* KnownCalls[] = {
    "open",  "openat", "write",   "fdatasync", "fsync",     "linkat",    "renameat",  "unlinkat",
    "close", "fchown", "fchmod",  "listxattr", "getxattr",  "fgetxattr", "fsetxattr", "lstat",
    "stat",  "fstat",  "fstatat", "readlink",  "faccessat", "flock",     nullptr};

// While this is true, plan and counts both point to live objects; the other functions dereference
// them on that promise.
thread_local bool armed = false;
thread_local Plan* plan = nullptr;
thread_local std::map<std::string, int>* counts = nullptr;

// Counts the call, runs the hooks due, and says whether it is the one to fail.
bool Strikes(const char* call)
{
    if (!armed) {
        return false;
    }
    // Counted before any comparison, so the first call is number 1, an nth of 0 never matches, and
    // the failed call itself appears in what Disarm returns.
    const int made = ++(*counts)[call];
    for (const Hook& hook : plan->hooks) {
        if (hook.nth == made && hook.call == call) {
            // With the flag down, file calls made by the hook return early from Strikes. The hook
            // must not call Arm or Disarm, which would delete the list being walked here.
            armed = false;
            hook.run();
            armed = true;
        }
    }
    // Uses the number taken before the hooks ran, so a hook and a fault set for the same call both
    // happen, the hook first.
    return made == plan->nth && plan->call == call;
}

bool Unnamed(int flags)
{
    // O_TMPFILE shares a bit with O_DIRECTORY on Linux, so the whole mask is compared; a plain
    // nonzero test would also catch the opening of a folder.
    return armed && plan->unnamedFilesUnsupported && (flags & O_TMPFILE) == O_TMPFILE;
}

template <typename Function> Function* Next(const char* name)
{
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

// Call only after Strikes returned true, since it reads the plan.
int Fail()
{
    errno = plan->error;
    return -1;
}

mode_t ModeArgument(int flags, va_list arguments)
{
    // Callers pass a mode only with these flags; reading an argument that was not passed is
    // undefined behaviour.
    const bool creates = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
    return creates ? static_cast<mode_t>(va_arg(arguments, unsigned int)) : 0;
}

int ErrorNamed(const std::string& name)
{
    const struct
    {
        const char* name;
        int error;
    } errors[] = {
        {"EIO", EIO}, {"ENOSPC", ENOSPC}, {"EINTR", EINTR}, {"EACCES", EACCES}, {"EPERM", EPERM}};
    for (const auto& known : errors) {
        if (name == known.name) {
            return known.error;
        }
    }
    // An unknown or absent name falls back to EIO.
    return EIO;
}

// Runs on the main thread as the library is loaded, before the program's own code.
__attribute__((constructor)) void ArmFromEnvironment()
{
    const char* fault = std::getenv("NDISCFG_FAULT");
    if (fault == nullptr) {
        return;
    }
    std::istringstream words(fault);
    Plan planned;
    std::string error;
    // With "write 3 ENOSPC", the third write fails with ENOSPC. If the count is absent, nth stays
    // 0 and nothing fails.
    words >> planned.call >> planned.nth >> error;
    planned.error = ErrorNamed(error);
    Arm(planned);
}

} // namespace

const char* const* Calls()
{
    return KnownCalls;
}

void Arm(const Plan& armedPlan)
{
    // Arming again drops the earlier plan and restarts all counts from zero.
    delete plan;
    delete counts;
    plan = new Plan(armedPlan);
    counts = new std::map<std::string, int>;
    armed = true;
}

std::map<std::string, int> Disarm()
{
    armed = false;
    // Copied before the delete; without an earlier Arm on this thread the result is empty.
    std::map<std::string, int> made = counts ? *counts : std::map<std::string, int>{};
    delete plan;
    delete counts;
    plan = nullptr;
    counts = nullptr;
    return made;
}

} // namespace ndis::faults

using ndis::faults::Fail;
using ndis::faults::ModeArgument;
using ndis::faults::Next;
using ndis::faults::Strikes;
using ndis::faults::Unnamed;

// Each stand-in fails its call when the plan says so and otherwise passes it on unchanged.
#define PASS_ON(name, signature, ...)                                                              \
    static auto* const next = Next<signature>(#name);                                              \
    if (Strikes(#name)) {                                                                          \
        return Fail();                                                                             \
    }                                                                                              \
    return next(__VA_ARGS__)

extern "C" {

int open(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    static auto* const next = Next<int(const char*, int, ...)>("open");
    // Asked before Unnamed, so a refused unnamed open is still counted and a planned error takes
    // precedence over EOPNOTSUPP.
    if (Strikes("open")) {
        return Fail();
    }
    if (Unnamed(flags)) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return next(path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    static auto* const next = Next<int(int, const char*, int, ...)>("openat");
    if (Strikes("openat")) {
        return Fail();
    }
    if (Unnamed(flags)) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return next(folder, path, flags, mode);
}

ssize_t write(int fd, const void* bytes, size_t size)
{
    static auto* const next = Next<ssize_t(int, const void*, size_t)>("write");
    if (Strikes("write")) {
        if (!ndis::faults::plan->shortWrite) {
            return Fail();
        }
        // Of 4096 bytes 2048 are written, of 5 only 2. A single byte goes out whole, since half of
        // it would be a write of nothing.
        return next(fd, bytes, size > 1 ? size / 2 : size);
    }
    return next(fd, bytes, size);
}

int close(int fd)
{
    static auto* const next = Next<int(int)>("close");
    if (Strikes("close")) {
        // The descriptor is gone whatever close answers.
        next(fd);
        // Comes after the real close, which could otherwise overwrite the planned errno.
        return Fail();
    }
    return next(fd);
}

int fdatasync(int fd)
{
    PASS_ON(fdatasync, int(int), fd);
}

// Counted apart from fdatasync, so a plan can fail one kind of sync and leave the other working.
int fsync(int fd)
{
    PASS_ON(fsync, int(int), fd);
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags)
{
    PASS_ON(linkat, int(int, const char*, int, const char*, int), fromFolder, from, toFolder, to,
            flags);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to)
{
    PASS_ON(renameat, int(int, const char*, int, const char*), fromFolder, from, toFolder, to);
}

int unlinkat(int folder, const char* path, int flags)
{
    PASS_ON(unlinkat, int(int, const char*, int), folder, path, flags);
}

int fchown(int fd, uid_t owner, gid_t group)
{
    PASS_ON(fchown, int(int, uid_t, gid_t), fd, owner, group);
}

int fchmod(int fd, mode_t mode)
{
    PASS_ON(fchmod, int(int, mode_t), fd, mode);
}

ssize_t listxattr(const char* path, char* names, size_t size)
{
    PASS_ON(listxattr, ssize_t(const char*, char*, size_t), path, names, size);
}

ssize_t getxattr(const char* path, const char* name, void* value, size_t size)
{
    PASS_ON(getxattr, ssize_t(const char*, const char*, void*, size_t), path, name, value, size);
}

ssize_t fgetxattr(int fd, const char* name, void* value, size_t size)
{
    PASS_ON(fgetxattr, ssize_t(int, const char*, void*, size_t), fd, name, value, size);
}

int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags)
{
    PASS_ON(fsetxattr, int(int, const char*, const void*, size_t, int), fd, name, value, size,
            flags);
}

int lstat(const char* path, struct stat* status)
{
    PASS_ON(lstat, int(const char*, struct stat*), path, status);
}

// The function hides the type of the same name, hence the struct keyword in these signatures.
int stat(const char* path, struct stat* status)
{
    PASS_ON(stat, int(const char*, struct stat*), path, status);
}

int fstat(int fd, struct stat* status)
{
    PASS_ON(fstat, int(int, struct stat*), fd, status);
}

int fstatat(int folder, const char* path, struct stat* status, int flags)
{
    PASS_ON(fstatat, int(int, const char*, struct stat*, int), folder, path, status, flags);
}

ssize_t readlink(const char* path, char* target, size_t size)
{
    PASS_ON(readlink, ssize_t(const char*, char*, size_t), path, target, size);
}

int faccessat(int folder, const char* path, int mode, int flags)
{
    PASS_ON(faccessat, int(int, const char*, int, int), folder, path, mode, flags);
}

// A hook on this call runs before the lock is requested.
int flock(int fd, int operation)
{
    PASS_ON(flock, int(int, int), fd, operation);
}

} // extern "C"
