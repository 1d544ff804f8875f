#include "app/config_file_save.h"

#include "config/writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace ndis {
namespace {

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
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
    }

    std::string Content() const
    {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("-");
    }

    mode_t Mode() const
    {
        struct stat status
        {
        };
        EXPECT_EQ(stat(path.c_str(), &status), 0);
        return status.st_mode & 07777;
    }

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
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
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
        WritePrevious(0640);
        SaveResult result;
        {
            const FileSizeLimit limit(100);
            result = SaveConfigurationFile(config, path);
        }
        EXPECT_EQ(result, SaveResult::WriteFailed);
        EXPECT_EQ(Content(), Previous);
        EXPECT_EQ(Mode(), 0640u);
        EXPECT_EQ(QDir(directory.path()).entryList(QDir::Files), QStringList{"ndis.cfg"});
    }
}

} // namespace
} // namespace ndis
