/*
 * Checks how a save notices that its target changed since the load. NoteTarget records a path's
 * file and folder identity, and ChangedSince compares an earlier record with a fresh one. The
 * table test notes a file in a scratch folder, disturbs the file or the folder, notes the same
 * path again and compares. A second test covers a name without a folder, which depends on the
 * process's working folder.
 */
#include "storage/file_identity.h"

#include "storage/storage_fixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

namespace ndis {
namespace {

using namespace test_files;

// What may happen to a file and its folder between the load and the save, and whether the save
// must ask before it writes.
TEST(ChangedSince, SeesTheFileAndItsFolderChangedOrReplaced)
{
    struct Case
    {
        const char* name;
        std::function<void(const ScratchFolder& scratch)> meddle;
        bool changed;
    };
    const auto path = [](const ScratchFolder& scratch) { return scratch.File("config/ndis.cfg"); };
    const auto moveFolderAway = [](const ScratchFolder& scratch) {
        ASSERT_EQ(std::rename(scratch.File("config").c_str(), scratch.File("moved").c_str()), 0);
    };
    // Removing just the file counts as unchanged, while every other disturbance here counts as
    // changed, also when the path still leads to the same bytes.
    const Case cases[] = {
        {"untouched", [](const ScratchFolder&) {}, false},
        {"the file removed", [&](const ScratchFolder& s) { unlink(path(s).c_str()); }, false},
        {"the file rewritten", [&](const ScratchFolder& s) { WriteBytes(path(s), "theirs", 0600); },
         true},
        {"the file replaced by a link to itself",
         [&](const ScratchFolder& s) {
             ASSERT_EQ(std::rename(path(s).c_str(), s.File("config/real").c_str()), 0);
             ASSERT_EQ(symlink("real", path(s).c_str()), 0);
         },
         true},
        {"the folder replaced by another without the file",
         [&](const ScratchFolder& s) {
             moveFolderAway(s);
             ASSERT_EQ(mkdir(s.File("config").c_str(), 0700), 0);
         },
         true},
        {"the folder replaced by a link to another holding a copy",
         [&](const ScratchFolder& s) {
             // The hard link puts the very same inode under the new folder, so the file alone
             // looks untouched and the folder has to give the change away.
             moveFolderAway(s);
             ASSERT_EQ(mkdir(s.File("other").c_str(), 0700), 0);
             ASSERT_EQ(link(s.File("moved/ndis.cfg").c_str(), s.File("other/ndis.cfg").c_str()), 0);
             ASSERT_EQ(symlink("other", s.File("config").c_str()), 0);
         },
         true},
        {"the folder moved, a link to it in its place",
         [&](const ScratchFolder& s) {
             // Folder and file keep their inodes through the rename; what differs is that config
             // now resolves to moved.
             moveFolderAway(s);
             ASSERT_EQ(symlink("moved", s.File("config").c_str()), 0);
         },
         true},
        {"the folder gone", [&](const ScratchFolder& s) { moveFolderAway(s); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchFolder scratch;
        ASSERT_EQ(mkdir(scratch.File("config").c_str(), 0700), 0);
        WriteBytes(path(scratch), "ours", 0600);
        const TargetIdentity noted = NoteTarget(path(scratch));
        ASSERT_TRUE(noted.file.present);
        ASSERT_TRUE(noted.folder.reached);
        c.meddle(scratch);
        EXPECT_EQ(ChangedSince(noted, NoteTarget(path(scratch))), c.changed);
    }
}

// A name without a folder is in the working folder, which is noted by its real path.
TEST(NoteTarget, TakesTheWorkingFolderForABareName)
{
    const ScratchFolder scratch;
    // With a null buffer getcwd allocates the result itself, hence the free below.
    char* previous = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(scratch.path.c_str()), 0);
    const FolderIdentity bare = NoteTarget("ndis.cfg").folder;
    // Goes back before the checks, so a failed one cannot leave later tests in a folder that is
    // about to be removed.
    ASSERT_EQ(chdir(previous), 0);
    std::free(previous);
    EXPECT_TRUE(bare.reached);
    EXPECT_EQ(bare, NoteTarget(scratch.File("ndis.cfg")).folder);
    EXPECT_EQ(bare.resolvedPath, std::filesystem::canonical(scratch.path).string());
}

} // namespace
} // namespace ndis
