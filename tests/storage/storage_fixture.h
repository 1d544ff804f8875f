#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace ndis::test_files {

// A fresh folder for the files of one test, removed with everything in it when the test ends.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ndiscfg-save-XXXXXX");
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        path = pattern;
    }
    ~ScratchFolder() { std::filesystem::remove_all(path); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string File(const std::string& name) const { return (path / name).string(); }

    // The names in the folder, sorted.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path path;
};

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return "-";
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes, mode_t mode)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

// What a save should keep of a file, and its inode, which it should not.
struct Attributes
{
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    ino_t inode = 0;
    std::map<std::string, std::string> extended;
};

inline Attributes AttributesOf(const std::string& path)
{
    Attributes attributes;
    struct stat status
    {
    };
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    attributes.owner = status.st_uid;
    attributes.group = status.st_gid;
    attributes.mode = status.st_mode & 07777;
    attributes.inode = status.st_ino;
    std::vector<char> names(4096);
    const ssize_t listed = listxattr(path.c_str(), names.data(), names.size());
    for (std::size_t at = 0; listed > 0 && at < static_cast<std::size_t>(listed);
         at += std::strlen(&names[at]) + 1) {
        std::vector<char> value(4096);
        const ssize_t size = getxattr(path.c_str(), &names[at], value.data(), value.size());
        attributes.extended[&names[at]] = std::string(value.data(), std::max<ssize_t>(size, 0));
    }
    return attributes;
}

// One entry of an access ACL: its tag as the kernel numbers them, its rights and, for a named
// user or group, the id.
struct AclEntry
{
    std::uint16_t tag;
    std::uint16_t rights;
    std::uint32_t id = 0xFFFFFFFF;
};
enum : std::uint16_t {
    AclOwner = 0x01,
    AclUser = 0x02,
    AclGroup = 0x04,
    AclNamedGroup = 0x08,
    AclMask = 0x10,
    AclOther = 0x20
};

// An access ACL in the kernel's form, as `system.posix_acl_access` holds it.
inline std::string AccessAcl(std::initializer_list<AclEntry> entries)
{
    const std::uint32_t version = 2;
    std::string acl(reinterpret_cast<const char*>(&version), sizeof version);
    for (const AclEntry& entry : entries) {
        acl.append(reinterpret_cast<const char*>(&entry), sizeof entry);
    }
    return acl;
}

// The owner may read and write, user 1234 too, the owning group may only read, others nothing:
// the mask (read and write) is wider than the group's own entry.
inline std::string WriterUser1234()
{
    return AccessAcl(
        {{AclOwner, 6}, {AclUser, 6, 1234}, {AclGroup, 4}, {AclMask, 6}, {AclOther, 0}});
}

inline bool SetAcl(const std::string& path, const std::string& acl)
{
    return setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
}

} // namespace ndis::test_files
