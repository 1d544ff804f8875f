#include "storage/save_file.h"

#include "storage/descriptor.h"
#include "storage/kept_attributes.h"
#include "storage/path_parts.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>

namespace ndis {

namespace {

constexpr mode_t OwnerOnly = 0600;
constexpr int NameAttempts = 100;

class DescriptorSink : public OutputSink
{
public:
    explicit DescriptorSink(int fd) : file(fd) {}
    bool Write(std::string_view bytes) override { return WriteAll(file, bytes); }

private:
    int file;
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

} // namespace

SaveResult SaveFile(const std::string& path, const std::function<bool(OutputSink&)>& write)
{
    SaveResult result;
    const auto finish = [&result](SaveStatus status, int error) {
        result.status = status;
        result.error = error;
        return result;
    };

    const std::optional<std::string> target = FollowLinks(path);
    if (!target) {
        return finish(SaveStatus::CannotCreate, errno);
    }
    const std::string name = NameOf(*target);
    Descriptor folder(RetryOnInterrupt(
        [&] { return open(FolderOf(*target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
    if (!folder.Valid()) {
        return finish(SaveStatus::CannotCreate, errno);
    }
    struct stat old
    {
    };
    const bool replacing = fstatat(folder.Get(), name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!replacing && errno != ENOENT) {
        return finish(SaveStatus::CannotCreate, errno);
    }
    // A device, pipe or socket would be replaced by a plain file, a folder not at all.
    if (replacing && !S_ISREG(old.st_mode)) {
        return finish(SaveStatus::NotRegularFile, 0);
    }

    ScratchEntry entry(folder.Get());
    Descriptor file = CreateNewFile(folder.Get(), name, entry);
    if (!file.Valid()) {
        return finish(SaveStatus::CannotCreate, errno);
    }
    if (replacing) {
        result.attributesNotKept = KeepAttributes(file.Get(), *target, old);
    } else {
        // Against a narrow umask; never more than the owner's.
        fchmod(file.Get(), OwnerOnly);
    }

    DescriptorSink sink(file.Get());
    if (!write(sink) || RetryOnInterrupt([&] { return fdatasync(file.Get()); }) != 0) {
        return finish(SaveStatus::Failed, errno);
    }
    if (entry.Name().empty() && !NameNewFile(file.Get(), folder.Get(), name, entry)) {
        return finish(SaveStatus::Failed, errno);
    }
    if (!file.Close()) {
        return finish(SaveStatus::Failed, errno);
    }
    if (renameat(folder.Get(), entry.Name().c_str(), folder.Get(), name.c_str()) != 0) {
        return finish(SaveStatus::Failed, errno);
    }
    entry.Placed();
    // The rename is done and cannot be taken back; only its way to the disk is in doubt.
    if (RetryOnInterrupt([&] { return fsync(folder.Get()); }) != 0) {
        return finish(SaveStatus::SavedNotDurable, errno);
    }
    return finish(SaveStatus::Saved, 0);
}

std::string SaveResult::AttributesNotKeptText() const
{
    std::string text;
    for (const std::string& name : attributesNotKept) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

SaveResult SaveConfiguration(Configuration& config, const std::string& path)
{
    return SaveFile(path, [&config](OutputSink& sink) { return WriteConfiguration(config, sink); });
}

} // namespace ndis
