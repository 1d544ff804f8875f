#include "storage/save_file.h"

#include "storage/descriptor.h"
#include "storage/kept_attributes.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace ndis {

namespace {

constexpr mode_t OwnerOnly = 0600;
constexpr int NameAttempts = 100;

// Every few megabytes it starts the disk's writing of what came before, so that a large file is
// mostly on its way while the rest is formatted: the fdatasync before the rename then waits for
// less, and still for all of it. A start that fails costs only the head start; the fdatasync
// reports the error.
class DescriptorSink : public OutputSink
{
public:
    explicit DescriptorSink(int fd) : file(fd) {}

    bool Write(std::string_view bytes) override
    {
        if (!WriteAll(file, bytes)) {
            return false;
        }
        written += bytes.size();
        if (written - started >= WritebackStep) {
            sync_file_range(file, static_cast<off_t>(started),
                            static_cast<off_t>(written - started), SYNC_FILE_RANGE_WRITE);
            started = written;
        }
        return true;
    }

private:
    static constexpr std::size_t WritebackStep = 4 << 20;

    int file;
    std::size_t written = 0;
    std::size_t started = 0; // the bytes whose writing has been started
};

// A name beside `name` that nobody can guess, for the new file until it takes the old one's
// place.
std::string ScratchName(const std::string& name)
{
    std::uint64_t random = 0;
    if (getrandom(&random, sizeof random, GRND_NONBLOCK) != sizeof random) {
        random =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random));
    return "." + name + "." + suffix;
}

// The new file's name in the folder while it is not yet in place, removed again unless the
// rename took it.
class ScratchEntry
{
public:
    explicit ScratchEntry(int folderFd) : folder(folderFd) {}
    ScratchEntry(const ScratchEntry&) = delete;
    ScratchEntry& operator=(const ScratchEntry&) = delete;
    ~ScratchEntry()
    {
        if (!name.empty()) {
            unlinkat(folder, name.c_str(), 0);
        }
    }

    // Gives the file a name by `make`, which is called with names until one is free.
    template <typename Make> bool Take(const std::string& target, Make make)
    {
        for (int attempt = 0; attempt < NameAttempts; ++attempt) {
            std::string candidate = ScratchName(target);
            if (make(candidate)) {
                name = std::move(candidate);
                return true;
            }
            if (errno != EEXIST) {
                return false;
            }
        }
        return false;
    }

    const std::string& Name() const { return name; }
    void Placed() { name.clear(); }

private:
    int folder;
    std::string name;
};

// An unnamed file needs /proc to be given a name once it is written.
bool UnnamedFilesPossible()
{
    return faccessat(AT_FDCWD, "/proc/self/fd", X_OK, 0) == 0;
}

// The new file in `folder`: unnamed until it is complete where the file system allows, so that
// a save cut short by a crash leaves nothing behind, else under a scratch name.
Descriptor CreateNewFile(int folder, const std::string& target, ScratchEntry& entry)
{
    if (UnnamedFilesPossible()) {
        Descriptor file(RetryOnInterrupt(
            [&] { return openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, OwnerOnly); }));
        if (file.Valid() || (errno != EOPNOTSUPP && errno != EISDIR)) {
            return file;
        }
    }
    Descriptor file;
    entry.Take(target, [&](const std::string& name) {
        file = Descriptor(RetryOnInterrupt([&] {
            return openat(folder, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, OwnerOnly);
        }));
        return file.Valid();
    });
    return file;
}

// Names the unnamed file `file` in `folder`.
bool NameNewFile(int file, int folder, const std::string& target, ScratchEntry& entry)
{
    const std::string self = "/proc/self/fd/" + std::to_string(file);
    return entry.Take(target, [&](const std::string& name) {
        return linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    });
}

// The path by which the attributes of the file `fd` holds are read: the descriptor's own, where
// /proc gives it one, so that a file put in its place since it was compared gives nothing.
std::string AttributePath(int fd, const std::string& byName)
{
    return UnnamedFilesPossible() ? "/proc/self/fd/" + std::to_string(fd) : byName;
}

// The file at the target's name, held without following a link; invalid when there is none.
// Held, it can only be looked at.
Descriptor HoldOldFile(const SaveTarget& target)
{
    return Descriptor(RetryOnInterrupt([&] {
        return openat(target.Folder(), target.Name().c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    }));
}

bool SameFile(const FileIdentity& a, const FileIdentity& b)
{
    return a.present == b.present && (!a.present || (a.device == b.device && a.inode == b.inode));
}

// The same folder, name and file, whatever was written into the file.
bool SamePlace(const TargetIdentity& a, const TargetIdentity& b)
{
    return a.folder.reached && a.folder == b.folder && a.name == b.name && SameFile(a.file, b.file);
}

// Whether what is at the target now is what the save expects.
bool AsExpected(const ExpectedTarget& expected, const TargetIdentity& now)
{
    if (!now.folder.reached) {
        return false;
    }
    if (expected.folder.reached && (now.folder != expected.folder || now.name != expected.name)) {
        return false;
    }
    if (expected.anyFile) {
        return true;
    }
    return expected.sizeAndTime ? now.file == expected.file : SameFile(now.file, expected.file);
}

} // namespace

ExpectedTarget ExpectRead(const TargetIdentity& read)
{
    return {read.folder, read.name, false, read.file, true};
}

ExpectedTarget ExpectFile(std::uint64_t device, std::uint64_t inode)
{
    ExpectedTarget expected;
    expected.file = {true, device, inode};
    expected.sizeAndTime = false;
    return expected;
}

ExpectedTarget ExpectNoFile()
{
    return {};
}

ExpectedTarget ExpectAnyFile()
{
    ExpectedTarget expected;
    expected.anyFile = true;
    return expected;
}

SaveResult SaveFile(const SaveTarget& target, const ExpectedTarget& expected,
                    const ContentWriter& write)
{
    SaveResult result;
    // Each way out finishes once.
    const auto finish = [&result](SaveStatus status, int error) {
        result.status = status;
        result.error = error;
        return std::move(result);
    };
    switch (target.Status()) {
    case TargetStatus::Found:
        break;
    case TargetStatus::Busy:
        return finish(SaveStatus::Busy, 0);
    case TargetStatus::LinkRefused:
        return finish(SaveStatus::LinkRefused, 0);
    case TargetStatus::Unreachable:
        return finish(SaveStatus::CannotCreate, target.Error());
    }

    const TargetIdentity checked = target.Identify();
    const Descriptor old = HoldOldFile(target);
    if (!old.Valid() && errno != ENOENT) {
        return finish(SaveStatus::CannotCreate, errno);
    }
    // What is held must be what was compared: the attributes come from it.
    const FileIdentity held = old.Valid() ? IdentifyOpenFile(old.Get()) : FileIdentity{};
    if (!AsExpected(expected, checked) || !SameFile(held, checked.file)) {
        return finish(SaveStatus::Changed, 0);
    }
    struct stat oldStatus
    {
    };
    if (old.Valid() && fstat(old.Get(), &oldStatus) != 0) {
        return finish(SaveStatus::CannotCreate, errno);
    }
    // A device, pipe or socket would be replaced by a plain file, a folder not at all.
    if (old.Valid() && !S_ISREG(oldStatus.st_mode)) {
        return finish(SaveStatus::NotRegularFile, 0);
    }

    const int source = expected.attributesFrom >= 0 ? expected.attributesFrom : old.Get();
    struct stat sourceStatus = oldStatus;
    if (source != old.Get() && fstat(source, &sourceStatus) != 0) {
        return finish(SaveStatus::CannotCreate, errno);
    }

    const std::string& name = target.Name();
    const int folder = target.Folder();
    ScratchEntry entry(folder);
    Descriptor file = CreateNewFile(folder, name, entry);
    if (!file.Valid()) {
        return finish(SaveStatus::CannotCreate, errno);
    }
    if (source >= 0) {
        result.attributesNotKept = KeepAttributes(
            file.Get(), AttributePath(source, checked.folder.resolvedPath + '/' + name),
            sourceStatus);
    } else {
        // Against a narrow umask; never more than the owner's.
        fchmod(file.Get(), OwnerOnly);
    }

    DescriptorSink sink(file.Get());
    if (!write(sink) || RetryOnInterrupt([&] { return fdatasync(file.Get()); }) != 0) {
        return finish(SaveStatus::Failed, errno);
    }
    if (entry.Name().empty() && !NameNewFile(file.Get(), folder, name, entry)) {
        return finish(SaveStatus::Failed, errno);
    }
    const FileIdentity written = IdentifyOpenFile(file.Get());
    if (!file.Close()) {
        return finish(SaveStatus::Failed, errno);
    }
    // Once more at the last moment, for a program that does not take the lock.
    if (!SamePlace(target.Identify(), checked)) {
        return finish(SaveStatus::Changed, 0);
    }
    if (renameat(folder, entry.Name().c_str(), folder, name.c_str()) != 0) {
        return finish(SaveStatus::Failed, errno);
    }
    entry.Placed();
    result.saved = {checked.folder, checked.name, written};
    result.file = HoldOldFile(target);
    if (!SameFile(IdentifyOpenFile(result.file.Get()), written)) {
        result.file = Descriptor();
    }
    // The rename is done and cannot be taken back; only its way to the disk is in doubt.
    if (RetryOnInterrupt([&] { return fsync(folder); }) != 0) {
        return finish(SaveStatus::SavedNotDurable, errno);
    }
    return finish(SaveStatus::Saved, 0);
}

SaveResult SaveFile(const std::string& path, const ExpectedTarget& expected,
                    std::chrono::milliseconds wait, const ContentWriter& write)
{
    return SaveFile(SaveTarget::Lock(path, wait), expected, write);
}

std::string SaveResult::AttributesNotKeptText() const
{
    std::string text;
    for (const std::string& name : attributesNotKept) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

SaveResult SaveConfiguration(Configuration& config, const SaveTarget& target,
                             const ExpectedTarget& expected)
{
    return SaveFile(target, expected,
                    [&config](OutputSink& sink) { return WriteConfiguration(config, sink); });
}

SaveResult SaveConfiguration(Configuration& config, const std::string& path)
{
    return SaveConfiguration(config, SaveTarget::Lock(path, DefaultLockWait), ExpectAnyFile());
}

} // namespace ndis
