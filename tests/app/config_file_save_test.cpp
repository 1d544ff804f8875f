/*
 * Saves a small configuration into a temporary folder and compares the file with what the writer
 * produces in memory. Further tests look at what surrounds the content: permissions, owner, ACL
 * and extended attributes carried over from a replaced file, and the old file left whole when the
 * save fails. Failure is provoked by unusable targets and by a limit on the size of files this
 * process may write.
 */
#include "app/config_file_save.h"

#include "config/writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace ndis {
namespace {

// Unlike anything the writer produces, so the content alone tells whether the file was replaced.
const std::string Previous = "the previous file\r\n";

class ConfigFileSaveTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(directory.isValid());
        path = directory.filePath(QStringLiteral("ndis.cfg")).toStdString();
        for (int i = 0; i < 3; ++i) {
            HostRecord& host = config.hosts.emplace_back();
            InitHostRecord(host);
            host.name = "Partner " + std::to_string(i);
        }
    }

    void WritePrevious(mode_t mode) const
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Previous.data(), static_cast<qint64>(Previous.size()));
        file.close();
        // Sets the mode exactly, whereas the mode a file is created with is narrowed by the umask.
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
    }

    std::string Content() const
    {
        QFile file(QString::fromStdString(path));
        // The dash keeps a file that cannot be opened apart from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("-");
    }

    mode_t Mode() const
    {
        struct stat status
        {
        };
        EXPECT_EQ(stat(path.c_str(), &status), 0);
        // Drops the file type bits and keeps the permissions with the set-id and sticky bits.
        return status.st_mode & 07777;
    }

    // Uses the same writer as the save, so a comparison with it checks that the bytes reached the
    // file complete, not that the layout is right.
    std::string Expected()
    {
        StringSink sink;
        EXPECT_TRUE(WriteConfiguration(config, sink));
        return sink.Text();
    }

    QTemporaryDir directory;
    std::string path;
    Configuration config;
};

TEST_F(ConfigFileSaveTest, NewFileIsForItsOwnerOnly)
{
    ASSERT_EQ(SaveConfigurationFile(config, path), SaveResult::Saved);
    EXPECT_EQ(Content(), Expected());
    EXPECT_EQ(Mode(), 0600u);
}

TEST_F(ConfigFileSaveTest, ReplacedFileKeepsItsPermissions)
{
    WritePrevious(0640);
    ASSERT_EQ(SaveConfigurationFile(config, path), SaveResult::Saved);
    EXPECT_EQ(Content(), Expected());
    EXPECT_EQ(Mode(), 0640u);
}

struct Attributes
{
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    // Tells a new file from the old one rewritten in place.
    ino_t inode = 0;
    std::map<std::string, std::string> extended;
};

Attributes AttributesOf(const std::string& path)
{
    Attributes attributes;
    struct stat status
    {
    };
    EXPECT_EQ(stat(path.c_str(), &status), 0);
    attributes.owner = status.st_uid;
    attributes.group = status.st_gid;
    attributes.mode = status.st_mode & 07777;
    attributes.inode = status.st_ino;
    std::vector<char> names(4096);
    const ssize_t listed = listxattr(path.c_str(), names.data(), names.size());
    // The names lie one after another, each ended by a null byte: "user.origin" takes 12 bytes, so
    // the next name starts 12 further on. A failed listing returns -1 and leaves the map empty.
    for (std::size_t at = 0; listed > 0 && at < static_cast<std::size_t>(listed);
         at += std::strlen(&names[at]) + 1) {
        std::vector<char> value(4096);
        const ssize_t size = getxattr(path.c_str(), &names[at], value.data(), value.size());
        // A value that cannot be read gives -1, which becomes an empty string here rather than a
        // huge length.
        attributes.extended[&names[at]] = std::string(value.data(), std::max<ssize_t>(size, 0));
    }
    return attributes;
}

// An access ACL in the kernel's form: the owner may read and write, user 1234 and the group may
// read, others nothing.
std::string ReadForUser1234()
{
    // Eight bytes without padding, so the entries can be copied as they lie in memory. The whole
    // ACL is the 4-byte version and five entries, 44 bytes.
    struct Entry
    {
        std::uint16_t tag;
        std::uint16_t permissions;
        std::uint32_t id;
    };
    const std::uint32_t version = 2;
    const std::uint32_t none = 0xFFFFFFFF;
    const Entry entries[] = {
        {0x01, 6, none}, {0x02, 4, 1234}, {0x04, 4, none}, {0x10, 4, none}, {0x20, 0, none}};
    std::string acl(reinterpret_cast<const char*>(&version), sizeof version);
    acl.append(reinterpret_cast<const char*>(entries), sizeof entries);
    return acl;
}

TEST_F(ConfigFileSaveTest, ReplacedFileKeepsOwnerModeAclAndAttributesButIsANewFile)
{
    WritePrevious(0640);
    const std::string otherLink = directory.filePath(QStringLiteral("other link")).toStdString();
    // The second link keeps the old file alive after the save, so that its content can still be
    // read at the end.
    ASSERT_EQ(link(path.c_str(), otherLink.c_str()), 0);
    if (setxattr(path.c_str(), "user.origin", "kept", 4, 0) != 0) {
        GTEST_SKIP() << "no extended attributes here: " << std::strerror(errno);
    }
    const std::string acl = ReadForUser1234();
    ASSERT_EQ(setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0), 0);
    // Only root may give a file to another owner; anyone else keeps their own.
    if (geteuid() == 0) {
        ASSERT_EQ(chown(path.c_str(), 4242, 4343), 0);
    }
    // Taken after the last change to the old file, so that it holds everything the new one must
    // match.
    const Attributes before = AttributesOf(path);
    // Without this, two lists that both lack the ACL would compare equal and prove nothing.
    ASSERT_EQ(before.extended.count("system.posix_acl_access"), 1u);

    ASSERT_EQ(SaveConfigurationFile(config, path), SaveResult::Saved);
    const Attributes after = AttributesOf(path);
    EXPECT_EQ(Content(), Expected());
    EXPECT_EQ(after.owner, before.owner);
    EXPECT_EQ(after.group, before.group);
    EXPECT_EQ(after.mode, before.mode);
    EXPECT_EQ(after.extended, before.extended);
    EXPECT_NE(after.inode, before.inode);
    QFile old(QString::fromStdString(otherLink));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll().toStdString(), Previous);
}

// One target lies in a folder that does not exist, the other is itself a folder; both have to be
// reported as not opened.
TEST_F(ConfigFileSaveTest, TargetThatCannotBeMadeIsNotOpened)
{
    for (const std::string& target :
         {directory.filePath("missing/ndis.cfg").toStdString(), directory.path().toStdString()}) {
        EXPECT_EQ(SaveConfigurationFile(config, target), SaveResult::CannotOpen) << target;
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
        // Ignored before the limit is set: by default the signal ends the process, while ignored
        // it lets the write fail with EFBIG.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        // Only the soft limit is lowered. The hard one stays, so the destructor may raise the soft
        // limit again without special rights.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        // The limit goes first, so that the signal is still ignored for as long as the limit
        // holds.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};

TEST_F(ConfigFileSaveTest, FailedWriteLeavesThePreviousFileWhole)
{
    // A large configuration fails while its blocks are written, a small one only when the
    // buffered rest reaches the disk at the end.
    for (const int extraHosts : {5000, 0}) {
        SCOPED_TRACE(extraHosts);
        for (int i = 0; i < extraHosts; ++i) {
            HostRecord& host = config.hosts.emplace_back();
            InitHostRecord(host);
            host.name = "Extra " + std::to_string(i);
        }
        // Written before the limit is set, and anew in each pass.
        WritePrevious(0640);
        SaveResult result;
        {
            // Lives only for the save, so the checks and the test's own output run without the
            // limit. The result is declared outside the block to outlast it.
            const FileSizeLimit limit(100);
            result = SaveConfigurationFile(config, path);
        }
        EXPECT_EQ(result, SaveResult::WriteFailed);
        // The old content and mode together show that the failed save did not touch the file
        // already in place.
        EXPECT_EQ(Content(), Previous);
        EXPECT_EQ(Mode(), 0640u);
        EXPECT_EQ(QDir(directory.path()).entryList(QDir::Files), QStringList{"ndis.cfg"});
    }
}

} // namespace
} // namespace ndis
