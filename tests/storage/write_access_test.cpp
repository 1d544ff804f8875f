/*
 * Checks whether SaveMayReplace foretells if a user's save could replace a file. As root, the test
 * builds folders with different owners and modes, then asks as an ordinary user by switching the
 * effective user id around each call. The answers follow the folder's rights, because replacing a
 * file changes its folder and not the old file.
 */
#include "storage/write_access.h"

#include "storage/storage_fixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace ndis {
namespace {

using test_files::ScratchFolder;
using test_files::WriteBytes;

constexpr uid_t OrdinaryUser = 65534;
constexpr uid_t OtherUser = 65533;

// Whether the ordinary user's save could replace `path`; the test runs as root.
bool OrdinaryUserMayReplace(const std::string& path)
{
    // Only the effective id changes; the real id stays root's, which allows the way back.
    EXPECT_EQ(seteuid(OrdinaryUser), 0);
    const bool may = SaveMayReplace(path);
    EXPECT_EQ(seteuid(0), 0);
    return may;
}

TEST(SaveMayReplace, AsksTheFolderNotTheFile)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root, to act as other users";
    }
    ScratchFolder scratch;
    // mkdtemp makes the folder for its owner only, and the ordinary user has to pass through it.
    ASSERT_EQ(chmod(scratch.path.c_str(), 0755), 0);
    const auto folder = [&](const char* name, mode_t mode, uid_t owner) {
        const std::filesystem::path path = scratch.path / name;
        std::filesystem::create_directory(path);
        EXPECT_EQ(chown(path.c_str(), owner, 0), 0);
        EXPECT_EQ(chmod(path.c_str(), mode), 0);
        return path;
    };
    const std::filesystem::path roots = folder("roots", 0755, 0);
    const std::filesystem::path users = folder("users", 0755, OrdinaryUser);
    const std::filesystem::path shared = folder("shared", 01777, 0);
    WriteBytes(roots / "ndis.cfg", "x", 0644);
    WriteBytes(users / "ndis.cfg", "x", 0444); // the user's, read-only by its mode
    WriteBytes(shared / "ndis.cfg", "x", 0666);
    ASSERT_EQ(chown((shared / "ndis.cfg").c_str(), OtherUser, 0), 0);

    EXPECT_TRUE(SaveMayReplace(roots / "ndis.cfg")) << "root";
    EXPECT_FALSE(OrdinaryUserMayReplace(roots / "ndis.cfg"));
    EXPECT_FALSE(OrdinaryUserMayReplace(roots / "new.cfg"));
    EXPECT_TRUE(OrdinaryUserMayReplace(users / "ndis.cfg"));
    // Mode 0666 does not help: in a sticky folder only root or the owner of the file or folder may
    // replace an entry.
    EXPECT_FALSE(OrdinaryUserMayReplace(shared / "ndis.cfg"))
        << "another user's in a sticky folder";
    EXPECT_TRUE(OrdinaryUserMayReplace(shared / "new.cfg"));
    EXPECT_TRUE(OrdinaryUserMayReplace(scratch.path / "no such folder" / "ndis.cfg"));
}

} // namespace
} // namespace ndis
