#include <QProcess>
#include <QTemporaryDir>

#include <string>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace ndis {
namespace {

constexpr int SecondExitCode = 3;
constexpr int WaitMilliseconds = 15000;

// Each test has its own runtime directory, so runs in parallel never meet.
class SingleInstanceTest : public testing::Test
{
protected:
    void TearDown() override
    {
        for (QProcess* probe : {&first, &second}) {
            if (probe->state() != QProcess::NotRunning) {
                probe->kill();
                probe->waitForFinished(WaitMilliseconds);
            }
        }
    }

    void Start(QProcess& probe)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(NDISCFG_BINARY_DIR "/bin/single_instance_probe"), {});
        ASSERT_TRUE(probe.waitForStarted(WaitMilliseconds));
    }

    static std::string NextLine(QProcess& probe)
    {
        while (!probe.canReadLine() && probe.waitForReadyRead(WaitMilliseconds)) {
        }
        return probe.readLine().trimmed().toStdString();
    }

    QTemporaryDir runtime;
    QProcess first;
    QProcess second;
};

TEST_F(SingleInstanceTest, SecondStartRaisesTheFirstOneAndEnds)
{
    ASSERT_TRUE(runtime.isValid());
    Start(first);
    ASSERT_EQ(NextLine(first), "first");

    Start(second);
    ASSERT_TRUE(second.waitForFinished(WaitMilliseconds));
    EXPECT_EQ(second.exitCode(), SecondExitCode);
    EXPECT_EQ(second.readAllStandardOutput().trimmed().toStdString(), "second");

    EXPECT_EQ(NextLine(first), "raised main");
    ASSERT_TRUE(first.waitForFinished(WaitMilliseconds));
    EXPECT_EQ(first.exitCode(), 0);
}

TEST_F(SingleInstanceTest, SocketIsClosedToOtherUsers)
{
    ASSERT_TRUE(runtime.isValid());
    Start(first);
    ASSERT_EQ(NextLine(first), "first");

    struct stat socket
    {
    };
    ASSERT_EQ(::stat(qPrintable(runtime.filePath(QStringLiteral("probe.socket"))), &socket), 0);
    EXPECT_TRUE(S_ISSOCK(socket.st_mode));
    EXPECT_EQ(socket.st_mode & (S_IRWXG | S_IRWXO), 0u);
}

// A run that crashed leaves its lock file and socket behind; the next start must not take that
// for a running editor.
TEST_F(SingleInstanceTest, StartAfterAKilledRunBecomesTheFirst)
{
    ASSERT_TRUE(runtime.isValid());
    Start(first);
    ASSERT_EQ(NextLine(first), "first");
    first.kill();
    ASSERT_TRUE(first.waitForFinished(WaitMilliseconds));
    ASSERT_TRUE(QFile::exists(runtime.filePath(QStringLiteral("probe.lock"))));

    Start(second);
    EXPECT_EQ(NextLine(second), "first");
}

} // namespace
} // namespace ndis
