#include "helper/admin_save.h"

#include "config/text.h"
#include "helper/configuration_bytes.h"
#include "storage/path_parts.h"
#include "storage/save_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace ndis {

namespace {

// The driver's configured file has this name too, so no other name is ever written.
constexpr std::string_view DriverFileName = "ndis.cfg";

std::string Reason(int error)
{
    return std::strerror(error);
}

// Why the helper will not write at `path`; none when the file at the end of its links is named
// ndis.cfg and is a regular file or none at all.
std::optional<std::string> TargetRefusal(const std::string& path)
{
    const std::optional<std::string> target = FollowLinks(path);
    if (!target) {
        return "its links cannot be followed: " + Reason(errno);
    }
    if (!EqualsIgnoringCase(NameOf(*target), DriverFileName)) {
        return "it is not a file named ndis.cfg";
    }
    struct stat status
    {
    };
    if (lstat(target->c_str(), &status) == 0 ? !S_ISREG(status.st_mode) : errno != ENOENT) {
        return "it is not a regular file";
    }
    return std::nullopt;
}

// The folder must be the one loaded from, and a file found there the one loaded. A file merely
// gone from the same folder is written again, as the editor's own save does.
bool StillExpected(const ExpectedTarget& expected, const TargetIdentity& now)
{
    if (!now.folder.reached || now.folder.device != expected.folderDevice ||
        now.folder.inode != expected.folderInode) {
        return false;
    }
    return !now.file.reached || (expected.filePresent && now.file.device == expected.fileDevice &&
                                 now.file.inode == expected.fileInode);
}

HelperOutcome Outcome(const SaveResult& saved, const std::string& path)
{
    switch (saved.status) {
    case SaveStatus::Saved:
        return {HelperExit::Saved, "saved " + path};
    case SaveStatus::SavedNotDurable:
        return {HelperExit::SavedNotDurable,
                "saved " + path + ", but its folder could not be synced: " + Reason(saved.error)};
    case SaveStatus::NotRegularFile:
        return {HelperExit::TargetRefused, "not saved: " + path + " is not a regular file"};
    case SaveStatus::CannotCreate:
    case SaveStatus::Failed:
        break;
    }
    return {HelperExit::SaveFailed, "not saved: " + path + ": " + Reason(saved.error)};
}

} // namespace

HelperOutcome SaveAsAdministrator(const HelperRequest& request, std::string_view bytes)
{
    const std::string& path = request.path;
    if (const std::optional<std::string> refusal = TargetRefusal(path)) {
        return {HelperExit::TargetRefused, "not saved: " + path + ": " + *refusal};
    }
    if (const std::optional<std::string> refusal = ConfigurationBytesRefusal(bytes)) {
        return {HelperExit::BytesRefused, "not saved: " + *refusal};
    }
    if (!StillExpected(request.expected, NoteTarget(path))) {
        return {HelperExit::ChangedSinceLoad,
                "not saved: " + path + " or its folder was replaced since it was loaded"};
    }
    const SaveResult saved =
        SaveFile(path, [bytes](OutputSink& sink) { return sink.Write(bytes); });
    if (saved.InPlace() && !saved.attributesNotKept.empty()) {
        return {HelperExit::SavedAttributesLost,
                "saved " + path + std::string(NotKeptMark) + saved.AttributesNotKeptText()};
    }
    return Outcome(saved, path);
}

} // namespace ndis
