/*
 * Saves a small configuration into a scratch folder and checks what is on disk afterwards: the
 * bytes, the mode and other attributes, and the names in the folder. The fixture supplies three
 * hosts and a path where nothing exists yet; tests about replacement first write Previous there.
 * Expected text comes from running WriteConfiguration into memory, so file and writer are compared
 * with each other and not with a fixed text. Failing saves are checked for their status and for
 * leaving the folder as it was.
 */
#include "storage/save_file.h"

#include "storage/storage_fixture.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace ndis {
namespace {

using test_files::AttributesOf;
using test_files::ReadBytes;
using test_files::WriteBytes;

const std::string Previous = "the previous file\r\n";

class SaveFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Only names the file; a test that needs one there has to write it.
        path = folder.File("ndis.cfg");
        for (int i = 0; i < 3; ++i) {
            HostRecord& host = config.hosts.emplace_back();
            InitHostRecord(host);
            host.name = "Partner " + std::to_string(i);
        }
    }

    mode_t Mode() const { return AttributesOf(path).mode; }

    // Writes the configuration as it stands at the call, so a test must finish changing config
    // before it asks.
    std::string Expected()
    {
        StringSink sink;
        EXPECT_TRUE(WriteConfiguration(config, sink));
        return sink.Text();
    }

    test_files::ScratchFolder folder;
    std::string path;
    Configuration config;
};

TEST_F(SaveFileTest, NewFileIsForItsOwnerOnly)
{
    const SaveResult result = SaveConfiguration(config, path);
    ASSERT_EQ(result.status, SaveStatus::Saved);
    EXPECT_TRUE(result.attributesNotKept.empty());
    EXPECT_EQ(ReadBytes(path), Expected());
    EXPECT_EQ(Mode(), 0600u);
    // The list has to match exactly, so a working file left behind by the save would fail here
    // too.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"ndis.cfg"});
}

// The disk's writing is started on the way through a large file; the file comes out whole.
TEST_F(SaveFileTest, LargeFileIsSavedWhole)
{
    for (int i = 0; i < 40000; ++i) {
        HostRecord& host = config.hosts.emplace_back();
        InitHostRecord(host);
        host.name = "Extra " + std::to_string(i);
        // The last two octets count up in base 256, which keeps the addresses distinct: the last
        // host, i = 39999, gets 10.0.156.63.
        host.ipAddress.octets = {10, 0, static_cast<std::uint8_t>(i / 256),
                                 static_cast<std::uint8_t>(i % 256)};
    }
    const std::string expected = Expected();
    // Guards the test itself: at 10 MiB (10485760 bytes) or less the file might not count as
    // large, and the test would prove little.
    ASSERT_GT(expected.size(), std::size_t{10} << 20);
    WriteBytes(path, Previous, 0640);
    ASSERT_EQ(SaveConfiguration(config, path).status, SaveStatus::Saved);
    EXPECT_EQ(ReadBytes(path), expected);
}

TEST_F(SaveFileTest, ReplacedFileKeepsItsPermissions)
{
    WriteBytes(path, Previous, 0640);
    ASSERT_EQ(SaveConfiguration(config, path).status, SaveStatus::Saved);
    EXPECT_EQ(ReadBytes(path), Expected());
    EXPECT_EQ(Mode(), 0640u);
}

TEST_F(SaveFileTest, ReplacedFileKeepsOwnerModeAclAndAttributesButIsANewFile)
{
    WriteBytes(path, Previous, 0640);
    const std::string otherLink = folder.File("other link");
    // The second hard link keeps the old inode in use after the replacement. Its number therefore
    // cannot be given to the new file, which makes the inode check below reliable, and the old
    // content can still be read through it.
    ASSERT_EQ(link(path.c_str(), otherLink.c_str()), 0);
    if (setxattr(path.c_str(), "user.origin", "kept", 4, 0) != 0) {
        GTEST_SKIP() << "no extended attributes here: " << std::strerror(errno);
    }
    ASSERT_TRUE(test_files::SetAcl(path, test_files::WriterUser1234()));
    // Only root may give a file to another owner; anyone else keeps their own.
    if (geteuid() == 0) {
        ASSERT_EQ(chown(path.c_str(), 4242, 4343), 0);
    }
    // Taken after the ACL and the owner are set, because both change what stat reports. With an
    // ACL the group bits of the mode show the mask, so 0640 has become 0660 here.
    const test_files::Attributes before = AttributesOf(path);
    // Makes sure the ACL is in the listing; otherwise the comparison of the extended attributes
    // could pass without covering it.
    ASSERT_EQ(before.extended.count("system.posix_acl_access"), 1u);

    const SaveResult result = SaveConfiguration(config, path);
    ASSERT_EQ(result.status, SaveStatus::Saved);
    EXPECT_TRUE(result.attributesNotKept.empty());
    const test_files::Attributes after = AttributesOf(path);
    EXPECT_EQ(ReadBytes(path), Expected());
    EXPECT_EQ(after.owner, before.owner);
    EXPECT_EQ(after.group, before.group);
    EXPECT_EQ(after.mode, before.mode);
    EXPECT_EQ(after.extended, before.extended);
    EXPECT_NE(after.inode, before.inode);
    // The save must put a new file under the name instead of writing into the old inode, or this
    // link would show the new text.
    EXPECT_EQ(ReadBytes(otherLink), Previous);
}

// A link is followed to the file it leads to, which is replaced; the link stays a link.
TEST_F(SaveFileTest, LinksAreFollowedAndKept)
{
    ASSERT_EQ(mkdir(folder.File("real").c_str(), 0700), 0);
    const std::string real = folder.File("real/ndis.cfg");
    WriteBytes(real, Previous, 0644);
    ASSERT_EQ(symlink("real/ndis.cfg", folder.File("hop").c_str()), 0);
    // Two hops: ndis.cfg leads to hop, and hop to real/ndis.cfg. Both targets are relative and
    // count from the folder that holds the link.
    ASSERT_EQ(symlink("hop", path.c_str()), 0);

    ASSERT_EQ(SaveConfiguration(config, path).status, SaveStatus::Saved);
    EXPECT_EQ(ReadBytes(real), Expected());
    EXPECT_EQ(AttributesOf(real).mode, 0644u);
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"hop", "ndis.cfg", "real"}));
}

TEST_F(SaveFileTest, TargetThatLeadsNowhereMakesNoFile)
{
    // A link to itself never reaches a file, so following it ends in ELOOP; the other case fails
    // with ENOENT because its folder does not exist.
    ASSERT_EQ(symlink("loop", folder.File("loop").c_str()), 0);
    const struct
    {
        std::string path;
        int error;
    } cases[] = {{folder.File("missing/ndis.cfg"), ENOENT}, {folder.File("loop"), ELOOP}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const SaveResult result = SaveConfiguration(config, c.path);
        EXPECT_EQ(result.status, SaveStatus::CannotCreate);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"loop"});
    }
}

// Whatever is at the path that is not a regular file stays as it is, be it there or at the end
// of a link: the save writes nothing.
TEST_F(SaveFileTest, OnlyARegularFileIsReplaced)
{
    struct Case
    {
        const char* name;
        std::function<void(const std::string& at)> make;
        std::string linkTo; // the path is a link to this, else the thing itself
    };
    const auto fifo = [](const std::string& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); };
    const auto folderAt = [](const std::string& at) { ASSERT_EQ(mkdir(at.c_str(), 0700), 0); };
    const auto socketAt = [](const std::string& at) {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Strictly less, since the copy below also needs room for the terminating zero.
        ASSERT_LT(at.size(), sizeof address.sun_path);
        std::strcpy(address.sun_path, at.c_str());
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // The socket's name in the folder outlives the descriptor, so the save still finds a
        // socket there.
        close(fd);
    };
    // The device exists already, so there is nothing to make.
    const auto none = [](const std::string&) {};
    for (const Case& c : {
             Case{"a pipe", fifo, ""},
             Case{"a folder", folderAt, ""},
             Case{"a socket", socketAt, ""},
             Case{"a link to a pipe", fifo, "pipe"},
             Case{"a link to a device", none, "/dev/null"},
         }) {
        SCOPED_TRACE(c.name);
        const test_files::ScratchFolder scratch;
        const std::string target = scratch.File("ndis.cfg");
        // Where the thing itself goes: at the target when there is no link, at an absolute linkTo
        // as it is, and otherwise inside the scratch folder. For "pipe" the pipe is made at pipe,
        // and ndis.cfg becomes a link to it.
        const std::string thing = c.linkTo.empty()            ? target
                                  : c.linkTo.starts_with('/') ? c.linkTo
                                                              : scratch.File(c.linkTo);
        c.make(thing);
        if (!c.linkTo.empty()) {
            ASSERT_EQ(symlink(c.linkTo.c_str(), target.c_str()), 0);
        }
        struct stat before
        {
        };
        ASSERT_EQ(stat(thing.c_str(), &before), 0);
        const std::vector<std::string> names = scratch.Names();

        const SaveResult result = SaveConfiguration(config, target);
        EXPECT_EQ(result.status, SaveStatus::NotRegularFile);
        struct stat after
        {
        };
        ASSERT_EQ(stat(thing.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
        // For a device node this is the device it stands for, so /dev/null must still be the same
        // device.
        EXPECT_EQ(after.st_rdev, before.st_rdev);
        EXPECT_EQ(scratch.Names(), names);
    }
}

// Lets files of this process grow to `bytes` only, so that writing beyond fails as on a full
// disk; restores the limit when it goes.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        // By default SIGXFSZ ends the process. Ignored, it lets the write return EFBIG, which the
        // save can report.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        // Only the soft limit is lowered; the hard one stays, so the destructor may raise it again
        // without privileges.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the handler, so no write can meet the low limit with the
        // signal's default action in force.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};

TEST_F(SaveFileTest, FailedWriteLeavesThePreviousFileWhole)
{
    // A large configuration fails while its blocks are written, a small one at its first block.
    for (const int extraHosts : {5000, 0}) {
        SCOPED_TRACE(extraHosts);
        for (int i = 0; i < extraHosts; ++i) {
            HostRecord& host = config.hosts.emplace_back();
            InitHostRecord(host);
            host.name = "Extra " + std::to_string(i);
        }
        WriteBytes(path, Previous, 0640);
        SaveResult result;
        {
            // The limit holds for the whole process, so the block confines it to the save. A write
            // that crosses byte 100 is cut short there, and the next one fails with EFBIG.
            const FileSizeLimit limit(100);
            result = SaveConfiguration(config, path);
        }
        EXPECT_EQ(result.status, SaveStatus::Failed);
        EXPECT_EQ(result.error, EFBIG);
        EXPECT_EQ(ReadBytes(path), Previous);
        EXPECT_EQ(Mode(), 0640u);
        // The unfinished new file must be gone as well, not just kept away from the target's name.
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"ndis.cfg"});
    }
}

} // namespace
} // namespace ndis
