#include "storage/kept_attributes.h"

#include "storage/access_acl.h"
#include "storage/descriptor.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace ndis {

namespace {

// A file system without extended attributes has none to keep.
bool Unsupported(int error)
{
    return error == ENOTSUP || error == ENODATA;
}

// The value of the attribute `name` of the file at `path`; none with errno set when it has none
// or it cannot be read.
std::optional<std::string> ReadAttribute(const std::string& path, const char* name)
{
    std::string value;
    for (;;) {
        const ssize_t size =
            RetryOnInterrupt([&] { return getxattr(path.c_str(), name, nullptr, 0); });
        if (size < 0) {
            return std::nullopt;
        }
        value.resize(static_cast<std::size_t>(size));
        const ssize_t read = RetryOnInterrupt(
            [&] { return getxattr(path.c_str(), name, value.data(), value.size()); });
        if (read >= 0) {
            value.resize(static_cast<std::size_t>(read));
            return value;
        }
        if (errno != ERANGE) { // else it grew since it was measured
            return std::nullopt;
        }
    }
}

bool SetAttribute(int file, const char* name, const std::string& value)
{
    return RetryOnInterrupt([&] { return fsetxattr(file, name, value.data(), value.size(), 0); }) ==
           0;
}

// The names of the extended attributes of the file at `path`, NUL-separated; none when they
// cannot be listed.
std::optional<std::string> ListAttributes(const std::string& path)
{
    std::string names;
    for (;;) {
        const ssize_t size = RetryOnInterrupt([&] { return listxattr(path.c_str(), nullptr, 0); });
        if (size < 0) {
            return std::nullopt;
        }
        names.resize(static_cast<std::size_t>(size));
        const ssize_t listed =
            RetryOnInterrupt([&] { return listxattr(path.c_str(), names.data(), names.size()); });
        if (listed >= 0) {
            names.resize(static_cast<std::size_t>(listed));
            return names;
        }
        if (errno != ERANGE) {
            return std::nullopt;
        }
    }
}

// Extended attributes other than the ACL. One the saving user may not set, such as a security
// label the system gives every new file in that folder anyway, counts as kept when the new file
// holds the same value.
void CopyOtherAttributes(int file, const std::string& oldPath, std::vector<std::string>& notKept)
{
    const std::optional<std::string> names = ListAttributes(oldPath);
    if (!names) {
        if (!Unsupported(errno)) {
            notKept.emplace_back("extended attributes");
        }
        return;
    }
    for (std::size_t at = 0; at < names->size(); at += std::strlen(names->c_str() + at) + 1) {
        const char* name = names->c_str() + at;
        if (std::strcmp(name, AccessAclAttribute) == 0) {
            continue;
        }
        const std::optional<std::string> value = ReadAttribute(oldPath, name);
        if (!value) {
            if (errno != ENODATA) { // else it went since it was listed
                notKept.emplace_back(name);
            }
            continue;
        }
        if (!SetAttribute(file, name, *value)) {
            std::string held(value->size(), '\0');
            const ssize_t size = fgetxattr(file, name, held.data(), held.size());
            if (size != static_cast<ssize_t>(value->size()) || held != *value) {
                notKept.emplace_back(name);
            }
        }
    }
}

} // namespace

std::vector<std::string> KeepAttributes(int file, const std::string& oldPath,
                                        const struct stat& old)
{
    std::vector<std::string> notKept;
    bool ownerKept = true;
    bool groupKept = true;
    if (RetryOnInterrupt([&] { return fchown(file, old.st_uid, old.st_gid); }) != 0) {
        // Not allowed to give it away: keep at least the group, if this user is a member.
        RetryOnInterrupt([&] { return fchown(file, static_cast<uid_t>(-1), old.st_gid); });
        struct stat now
        {
        };
        const bool known = fstat(file, &now) == 0;
        ownerKept = known && now.st_uid == old.st_uid;
        groupKept = known && now.st_gid == old.st_gid;
        if (!ownerKept) {
            notKept.emplace_back("owner");
        }
        if (!groupKept) {
            notKept.emplace_back("group");
        }
    }

    mode_t mode = old.st_mode & 07777;
    const std::optional<std::string> acl = ReadAttribute(oldPath, AccessAclAttribute);
    const bool aclKnown = acl || Unsupported(errno);
    // The ACL's entry for the owning group would speak for another group.
    const bool aclKept =
        aclKnown && (!acl || (groupKept && SetAttribute(file, AccessAclAttribute, *acl)));
    if (!aclKept) {
        notKept.emplace_back("ACL");
        // Unreadable, it may deny named users what the mode grants: the owner alone keeps access.
        mode = acl ? ModeWithoutAcl(mode, *acl).value_or(mode & 07700) : mode & 07700;
    }
    CopyOtherAttributes(file, oldPath, notKept);

    if (!ownerKept) {
        mode &= ~S_ISUID;
    }
    if (!groupKept) {
        mode &= ~(S_ISGID | S_IRWXG);
    }
    if (RetryOnInterrupt([&] { return fchmod(file, mode); }) != 0) {
        // Still as it was made, for its owner only.
        notKept.emplace_back("mode");
    }
    return notKept;
}

} // namespace ndis
