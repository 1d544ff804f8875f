#include "app/config_file_save.h"

#include "platform/qt_text.h"
#include "config/writer.h"

#include <QFile>
#include <QSaveFile>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace ndis {

namespace {

class SaveFileSink : public OutputSink
{
public:
    explicit SaveFileSink(QSaveFile& target) : file(target) {}

    bool Write(std::string_view bytes) override
    {
        const auto size = static_cast<qint64>(bytes.size());
        return file.write(bytes.data(), size) == size;
    }

    bool Flush() override { return file.flush(); }

private:
    QSaveFile& file;
};

// The extended attributes of `from` (the ACL among them) on the open file `to`. One the saving
// user may not set, such as another user's security label, stays as the system makes it.
void CopyExtendedAttributes(const std::string& from, int to)
{
    const ssize_t listSize = listxattr(from.c_str(), nullptr, 0);
    if (listSize <= 0) {
        return;
    }
    std::vector<char> names(static_cast<std::size_t>(listSize));
    const ssize_t listed = listxattr(from.c_str(), names.data(), names.size());
    for (std::size_t at = 0; listed > 0 && at < static_cast<std::size_t>(listed);
         at += std::strlen(&names[at]) + 1) {
        const char* name = &names[at];
        const ssize_t valueSize = getxattr(from.c_str(), name, nullptr, 0);
        if (valueSize < 0) {
            continue;
        }
        std::vector<char> value(static_cast<std::size_t>(valueSize));
        const ssize_t read = getxattr(from.c_str(), name, value.data(), value.size());
        if (read >= 0) {
            fsetxattr(to, name, value.data(), static_cast<std::size_t>(read), 0);
        }
    }
}

// The new file takes the place of `replaced` (at `path`) with what it was: its owner and group
// as far as this user may give them, its extended attributes and, last, since changing the owner
// may clear the set-id bits, its mode.
void KeepAttributes(int file, const std::string& path, const struct stat& replaced)
{
    if (fchown(file, replaced.st_uid, replaced.st_gid) != 0) {
        // Not allowed to give it away: keep at least the group, if this user is a member.
        [[maybe_unused]] const int ignored = fchown(file, static_cast<uid_t>(-1), replaced.st_gid);
    }
    CopyExtendedAttributes(path, file);
    fchmod(file, replaced.st_mode & 07777);
}

} // namespace

SaveResult SaveConfigurationFile(Configuration& config, const std::string& path)
{
    const QString fileName = FromFileSystem(path);
    // Links followed, as the save file follows them to the file it replaces.
    struct stat replaced
    {
    };
    const bool replacing = stat(path.c_str(), &replaced) == 0;
    QSaveFile file(fileName);
    // Writing over the target in place when no new file can be made beside it would give up the
    // whole point: refuse instead, as for any target that cannot be opened.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        return SaveResult::CannotOpen;
    }
    if (replacing) {
        KeepAttributes(file.handle(), path, replaced);
    } else if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return SaveResult::CannotOpen;
    }
    SaveFileSink sink(file);
    if (!WriteConfiguration(config, sink)) {
        file.cancelWriting();
        return SaveResult::WriteFailed;
    }
    return file.commit() ? SaveResult::Saved : SaveResult::WriteFailed;
}

} // namespace ndis
