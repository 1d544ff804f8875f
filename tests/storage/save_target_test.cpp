// The writers' lock, the file a save expects to replace, and the links it refuses to follow.
#include "storage/save_target.h"

#include "resources/string_ids.h"
#include "storage/path_parts.h"
#include "storage/read_target.h"
#include "storage/save_file.h"
#include "storage/storage_fixture.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <string>

namespace ndis {
namespace {

using namespace std::chrono_literals;
using test_files::ReadBytes;
using test_files::ScratchFolder;
using test_files::WriteBytes;

constexpr uid_t OtherUser = 4242;

bool IsRoot()
{
    return geteuid() == 0;
}

// A save that writes `bytes`.
ContentWriter Writing(const std::string& bytes)
{
    // Holds its own copy of the bytes, so the writer stays usable after the caller's string is
    // gone.
    return [bytes](OutputSink& sink) { return sink.Write(bytes); };
}

// What a load through the target noted.
TargetIdentity Read(const std::string& path)
{
    FileContent content;
    TargetIdentity read;
    // Goes through Find and so needs no lock; the content is dropped, as only the identity matters
    // to the callers.
    ReadTarget(SaveTarget::Find(path), content, read);
    return read;
}

TEST(MayFollowLink, RefusesOnlyAnotherUsersLinkInASharedStickyFolder)
{
    struct Case
    {
        const char* name;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool followed;
    };
    // The function decides from two stat records and a user id alone, so the owners can be made up
    // and the test needs neither real links nor root.
    const uid_t me = 1000;
    // A link is refused only if its folder is both sticky and writable by everyone, and the link
    // belongs neither to the user nor to the folder's owner. In the first row, user 1000 meets a
    // link of user 2000 in a 01777 folder of user 0, so it is refused; 01770 lacks the write bit
    // for others, and the same link is followed.
    const Case cases[] = {
        {"another's link in /tmp", 01777, 0, 2000, false},
        {"my own link in /tmp", 01777, 0, me, true},
        {"the folder owner's link", 01777, 2000, 2000, true},
        {"sticky, but only the group may write", 01770, 0, 2000, true},
        {"world-writable, not sticky", 0777, 0, 2000, true},
        {"an ordinary folder", 0755, 2000, 3000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        struct stat link
        {
        };
        struct stat folder
        {
        };
        link.st_uid = c.linkOwner;
        folder.st_mode = S_IFDIR | c.folderMode;
        folder.st_uid = c.folderOwner;
        EXPECT_EQ(MayFollowLink(link, folder, me), c.followed);
    }
}

TEST(ResolvePath, FollowsLinksInEveryPartAsTheKernelDoes)
{
    const ScratchFolder scratch;
    // The temporary folder may itself be reached through a link, and resolved paths come out
    // without links, so the expected ones start from the canonical path.
    const std::string root = std::filesystem::canonical(scratch.path).string();
    ASSERT_EQ(mkdir(scratch.File("real").c_str(), 0700), 0);
    WriteBytes(scratch.File("real/ndis.cfg"), "x", 0600);
    ASSERT_EQ(symlink("real", scratch.File("folder").c_str()), 0);
    // Counts from real, where the link lies, also when it is reached through the folder link.
    ASSERT_EQ(symlink("../real/ndis.cfg", scratch.File("real/link").c_str()), 0);
    ASSERT_EQ(symlink("loop", scratch.File("loop").c_str()), 0);
    ASSERT_EQ(symlink("nowhere/new.cfg", scratch.File("dangling").c_str()), 0);
    struct Case
    {
        std::string path;
        std::string resolved; // empty: not resolved
        int error;
    };
    // A missing last part is fine when its folder exists, since a save may create it:
    // folder/new.cfg resolves to real/new.cfg. The dangling link fails with ENOENT because the
    // folder it names, nowhere, is missing, and a regular file in the middle of a path gives
    // ENOTDIR.
    const Case cases[] = {
        {scratch.File("folder/ndis.cfg"), root + "/real/ndis.cfg", 0},
        {scratch.File("folder/link"), root + "/real/ndis.cfg", 0},
        {scratch.File("folder/../real/./ndis.cfg"), root + "/real/ndis.cfg", 0},
        {scratch.File("folder/new.cfg"), root + "/real/new.cfg", 0},
        {scratch.File("loop"), "", ELOOP},
        {scratch.File("dangling"), "", ENOENT},
        {scratch.File("real/ndis.cfg/inside"), "", ENOTDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const ResolvedPath resolved = ResolvePath(c.path);
        EXPECT_EQ(resolved.path, c.resolved);
        EXPECT_FALSE(resolved.linkRefused);
        // The error is compared only where no path is expected.
        if (c.resolved.empty()) {
            EXPECT_EQ(resolved.error, c.error);
        }
    }
}

// Another user's link in a folder like /tmp leads nowhere, for the load and the save alike,
// even where the kernel would follow it; a link of the folder's owner is followed.
TEST(SaveTarget, RefusesAnotherUsersLinkInASharedStickyFolder)
{
    if (!IsRoot()) {
        GTEST_SKIP() << "only root can plant a link owned by another user";
    }
    const ScratchFolder scratch;
    ASSERT_EQ(mkdir(scratch.File("shared").c_str(), 0700), 0);
    // The mode given to mkdir is cut by the umask, so the write bits for everyone and the sticky
    // bit are set explicitly.
    ASSERT_EQ(chmod(scratch.File("shared").c_str(), 01777), 0);
    WriteBytes(scratch.File("secret"), "root's own", 0640);
    const std::string planted = scratch.File("shared/ndis.cfg");
    ASSERT_EQ(symlink(scratch.File("secret").c_str(), planted.c_str()), 0);
    // lchown changes the link itself; chown would follow it and give away the secret file instead.
    ASSERT_EQ(lchown(planted.c_str(), OtherUser, OtherUser), 0);

    EXPECT_EQ(SaveTarget::Find(planted).Status(), TargetStatus::LinkRefused);
    Configuration config;
    config.filePath = planted;
    TargetIdentity read;
    // The load must refuse before it reads, and report the link as the reason.
    const LoadResult loaded = LoadTarget(config, read);
    EXPECT_EQ(loaded.report.id, TextLinkNotFollowed);
    EXPECT_EQ(SaveFile(planted, ExpectAnyFile(), 0ms, Writing("theirs")).status,
              SaveStatus::LinkRefused);
    EXPECT_EQ(ReadBytes(scratch.File("secret")), "root's own");

    // The same link, once it belongs to the folder's owner.
    ASSERT_EQ(chown(scratch.File("shared").c_str(), OtherUser, OtherUser), 0);
    EXPECT_EQ(SaveTarget::Find(planted).Status(), TargetStatus::Found);
}

// What may happen between the load and the save; each must leave every file as it was.
TEST(SaveFile, WritesNothingWhenTheFileOrFolderIsNotTheOneRead)
{
    struct Case
    {
        const char* name;
        std::function<void(const ScratchFolder&)> meddle;
    };
    const auto moveFolderAway = [](const ScratchFolder& s) {
        ASSERT_EQ(std::rename(s.File("config").c_str(), s.File("moved").c_str()), 0);
    };
    const Case cases[] = {
        {"the file rewritten in place",
         [](const ScratchFolder& s) {
             // Appending keeps the inode, so the change has to be seen in something other than the
             // file's identity number.
             std::FILE* file = std::fopen(s.File("config/ndis.cfg").c_str(), "ab");
             std::fputs("more", file);
             std::fclose(file);
         }},
        {"the file replaced by another",
         [](const ScratchFolder& s) {
             WriteBytes(s.File("other"), "other", 0666);
             // The rename puts a different inode under the same name, as a save by another program
             // would.
             ASSERT_EQ(std::rename(s.File("other").c_str(), s.File("config/ndis.cfg").c_str()), 0);
         }},
        {"the file swapped for a link to another",
         [](const ScratchFolder& s) {
             ASSERT_EQ(unlink(s.File("config/ndis.cfg").c_str()), 0);
             ASSERT_EQ(symlink(s.File("victim").c_str(), s.File("config/ndis.cfg").c_str()), 0);
         }},
        {"the file removed",
         [](const ScratchFolder& s) { ASSERT_EQ(unlink(s.File("config/ndis.cfg").c_str()), 0); }},
        {"the folder swapped for a link to another",
         [&](const ScratchFolder& s) {
             moveFolderAway(s);
             ASSERT_EQ(mkdir(s.File("elsewhere").c_str(), 0700), 0);
             ASSERT_EQ(symlink("elsewhere", s.File("config").c_str()), 0);
         }},
        {"the folder moved, a link to it in its place",
         [&](const ScratchFolder& s) {
             moveFolderAway(s);
             // The path still leads to the same file in the same folder; only the folder's real
             // path is different, and that is enough to stop the save.
             ASSERT_EQ(symlink("moved", s.File("config").c_str()), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchFolder scratch;
        ASSERT_EQ(mkdir(scratch.File("config").c_str(), 0700), 0);
        const std::string path = scratch.File("config/ndis.cfg");
        WriteBytes(path, "ours", 0600);
        WriteBytes(scratch.File("victim"), "victim", 0640);
        const TargetIdentity read = Read(path);
        // The target is found and locked before the meddling, so the change falls between lock and
        // write. The save cannot rely on what it saw when it took the lock and has to look again.
        // The meddling calls do not ask for the lock, so holding it does not stop them.
        const SaveTarget target = SaveTarget::Lock(path, DefaultLockWait);
        c.meddle(scratch);
        const SaveResult saved = SaveFile(target, ExpectRead(read), Writing("new"));
        EXPECT_EQ(saved.status, SaveStatus::Changed);
        EXPECT_NE(ReadBytes(path), "new");
        EXPECT_EQ(ReadBytes(scratch.File("victim")), "victim");
        // ReadBytes gives "-" for a file it cannot open, so this also passes in the cases that
        // move no folder.
        EXPECT_NE(ReadBytes(scratch.File("moved/ndis.cfg")), "new");
        // Must be "-" in every case: either there is no such folder, or it was made empty and the
        // save must not have put a file there.
        EXPECT_EQ(ReadBytes(scratch.File("elsewhere/ndis.cfg")), "-");
    }
}

// The root helper knows the file its caller loaded only by device and inode, or that there
// was none.
TEST(SaveFile, ReplacesOnlyTheFileWithTheDeviceAndInodeGiven)
{
    const ScratchFolder scratch;
    const std::string path = scratch.File("ndis.cfg");
    WriteBytes(path, "ours", 0600);
    const TargetIdentity read = Read(path);
    // Same device but an inode one higher, so a single differing number has to be enough for a
    // refusal.
    EXPECT_EQ(
        SaveFile(path, ExpectFile(read.file.device, read.file.inode + 1), 0ms, Writing("wrong"))
            .status,
        SaveStatus::Changed);
    EXPECT_EQ(ReadBytes(path), "ours");
    // Expecting no file protects one that has turned up since; the next save shows that the same
    // expectation lets a new file be created.
    EXPECT_EQ(SaveFile(path, ExpectNoFile(), 0ms, Writing("wrong")).status, SaveStatus::Changed);
    EXPECT_EQ(SaveFile(scratch.File("new.cfg"), ExpectNoFile(), 0ms, Writing("new")).status,
              SaveStatus::Saved);
    const SaveResult saved =
        SaveFile(path, ExpectFile(read.file.device, read.file.inode), 0ms, Writing("right"));
    EXPECT_EQ(saved.status, SaveStatus::Saved);
    EXPECT_EQ(ReadBytes(path), "right");
    // What the next save expects is the new file.
    EXPECT_EQ(saved.saved, Read(path));
}

TEST(SaveTarget, AWriterWaitsForTheLockAndAReaderNever)
{
    const ScratchFolder scratch;
    const std::string path = scratch.File("ndis.cfg");
    WriteBytes(path, "ours", 0600);
    {
        SaveTarget first = SaveTarget::Lock(path, 0ms);
        ASSERT_EQ(first.Status(), TargetStatus::Found);
        // A second target in the same process is kept out as well, and reports Busy once its 50 ms
        // are over.
        EXPECT_EQ(SaveTarget::Lock(path, 50ms).Status(), TargetStatus::Busy);
        // Given a path instead of a locked target, SaveFile has to get the lock itself, so it
        // fails here without touching the file.
        EXPECT_EQ(SaveFile(path, ExpectAnyFile(), 0ms, Writing("theirs")).status, SaveStatus::Busy);
        EXPECT_EQ(ReadBytes(path), "ours");
        // Find does not wait for the writer, so loading stays possible during a save.
        EXPECT_EQ(SaveTarget::Find(path).Status(), TargetStatus::Found);
        // A writer that waits long enough gets the lock once the first lets it go.
        auto second =
            std::async(std::launch::async, [&] { return SaveTarget::Lock(path, 10s).Status(); });
        // Still waiting after 50 ms shows that the second writer is really blocked. Only then is
        // the lock released, well within its 10 seconds.
        EXPECT_EQ(second.wait_for(50ms), std::future_status::timeout);
        first.Unlock();
        EXPECT_EQ(second.get(), TargetStatus::Found);
    }
    // Another name in the same folder shares the lock.
    const SaveTarget held = SaveTarget::Lock(path, 0ms);
    EXPECT_EQ(SaveTarget::Lock(scratch.File("other.cfg"), 0ms).Status(), TargetStatus::Busy);
}

} // namespace
} // namespace ndis
