/*
 * Runs the single-instance guard in separate processes, as its lock and socket work between
 * programs. Each test starts one or two copies of a probe with a chosen environment and follows
 * them through the lines they print: "first" for the run that holds the place, "second" for one
 * that hands over and exits, then "open" and "raised main" when the first is asked to act. A test
 * waits for "first" before it starts the second copy, as otherwise the two would race for the
 * lock. The later suites take away a usable runtime directory and look at the fallback folder.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace ndis {
namespace {

// Differs from 0, the code with which the first run ends after it has been raised.
constexpr int SecondExitCode = 3;
constexpr int WaitMilliseconds = 15000;

// Each test has its own runtime directory, so runs in parallel never meet.
class SingleInstanceTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // Runs before the temporary directories are destroyed, so no probe still holds files in
        // them, even when a test stopped halfway.
        for (QProcess* probe : {&first, &second}) {
            if (probe->state() != QProcess::NotRunning) {
                probe->kill();
                probe->waitForFinished(WaitMilliseconds);
            }
        }
    }

    // `runtimeDirectory`: $XDG_RUNTIME_DIR, or none to leave it unset; `temporary`: $TMPDIR.
    void Start(QProcess& probe, std::optional<QString> runtimeDirectory = std::nullopt,
               const QString& temporary = {}, const QStringList& arguments = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        // With nullopt the probe gets this test's own runtime directory. An empty string, which
        // compares equal to QString(), leaves the variable unset; it was removed above, so the
        // value of the machine running the tests does not show through.
        if (runtimeDirectory.value_or(runtime.path()) != QString()) {
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                               runtimeDirectory.value_or(runtime.path()));
        }
        if (!temporary.isEmpty()) {
            environment.insert(QStringLiteral("TMPDIR"), temporary);
        }
        // Lets the probe open its window on a machine without a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(NDISCFG_BINARY_DIR "/bin/single_instance_probe"), arguments);
        ASSERT_TRUE(probe.waitForStarted(WaitMilliseconds));
    }

    static std::string NextLine(QProcess& probe)
    {
        // Output may arrive in pieces, so this waits for a whole line. When the probe ends or
        // stays silent for the whole wait, the loop stops and what is there is returned, at worst
        // an empty string that matches no expected line.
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
    // The first run ends by itself once it has been raised.
    ASSERT_TRUE(first.waitForFinished(WaitMilliseconds));
    EXPECT_EQ(first.exitCode(), 0);
}

// The file goes whole, a line break inside its name too, and the window is raised as well.
TEST_F(SingleInstanceTest, SecondStartGivenAFileAsksTheFirstToOpenIt)
{
    ASSERT_TRUE(runtime.isValid());
    Start(first);
    ASSERT_EQ(NextLine(first), "first");

    // The line break in the name makes the probe's output two lines, read one by one below. The
    // space, the accented letter and the literal %20 check that the path is neither split nor
    // decoded on its way.
    const QString file = QString::fromUtf8("/srv/my files/new\nline \xC3\xA9%20.cfg");
    Start(second, std::nullopt, {}, {file});
    ASSERT_TRUE(second.waitForFinished(WaitMilliseconds));
    EXPECT_EQ(second.exitCode(), SecondExitCode);

    EXPECT_EQ(NextLine(first), "open /srv/my files/new");
    EXPECT_EQ(NextLine(first), "line \xC3\xA9%20.cfg");
    EXPECT_EQ(NextLine(first), "raised main");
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
    // No permission bit for group or others may be set; the owner's bits are left open.
    EXPECT_EQ(socket.st_mode & (S_IRWXG | S_IRWXO), 0u);
}

// A run that crashed leaves its lock file and socket behind; the next start must not take that
// for a running editor.
TEST_F(SingleInstanceTest, StartAfterAKilledRunBecomesTheFirst)
{
    ASSERT_TRUE(runtime.isValid());
    Start(first);
    ASSERT_EQ(NextLine(first), "first");
    // A killed process cannot clean up after itself. The check for the lock file makes sure that
    // the leftover this test is about is really there.
    first.kill();
    ASSERT_TRUE(first.waitForFinished(WaitMilliseconds));
    ASSERT_TRUE(QFile::exists(runtime.filePath(QStringLiteral("probe.lock"))));

    Start(second);
    EXPECT_EQ(NextLine(second), "first");
}

// Owner given to a folder that should not be the user's. Changing the owner needs root rights, and
// the rows that use it expect chown to succeed.
const uid_t OtherUser = 65534;

// The guard's fallback name, for example ndiscfg-1000 for user 1000. The probe inherits this
// process's user, so both arrive at the same number.
QString OwnFallbackFolder(const QTemporaryDir& temporary)
{
    return temporary.filePath(QStringLiteral("ndiscfg-") + QString::number(::geteuid()));
}

mode_t ModeOf(const QString& path)
{
    struct stat info
    {
    };
    // lstat looks at a link itself, not at its target, so a link never passes for a folder here. A
    // missing path gives 0, which is no file type.
    return ::lstat(qPrintable(path), &info) == 0 ? info.st_mode : 0;
}

// A runtime directory the lock must not go into, made in `scratch`; empty to leave it unset.
// (Another user's includes `/` as root; it is not used here, as Qt might try to mend its mode.)
struct UnusableRuntime
{
    const char* name;
    // Called inside the test, when its temporary directory exists. It returns the runtime
    // directory for the fallback suite, and for the refused folders the directory that must stay
    // empty.
    std::function<QString(const QTemporaryDir& scratch)> make;
};

// GoogleTest finds this by the argument's type and prints the row's name instead of its raw bytes.
void PrintTo(const UnusableRuntime& row, std::ostream* out)
{
    *out << row.name;
}

class SingleInstanceFallbackTest : public SingleInstanceTest,
                                   public testing::WithParamInterface<UnusableRuntime>
{
protected:
    // Kept apart from the temporary folder, so that the fallback folder never turns up in the
    // rejected runtime directory, which is checked to be empty.
    QTemporaryDir scratch;
    QTemporaryDir temporary;
};

// Without a runtime directory of the user's own, the lock and the socket go into a private folder
// in the temporary folder, and a second start still raises the first.
TEST_P(SingleInstanceFallbackTest, LockGoesIntoAPrivateFolderOfTheUser)
{
    ASSERT_TRUE(scratch.isValid() && temporary.isValid());
    const QString runtimeDirectory = GetParam().make(scratch);
    Start(first, runtimeDirectory, temporary.path());
    ASSERT_EQ(NextLine(first), "first");

    const QString folder = OwnFallbackFolder(temporary);
    EXPECT_TRUE(S_ISDIR(ModeOf(folder)));
    // The mask also covers the set-id and sticky bits, so the mode must be exactly 0700.
    EXPECT_EQ(ModeOf(folder) & 07777, static_cast<mode_t>(S_IRWXU));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/probe.lock")));
    // An empty runtime directory joined with the file names would give these paths in the root
    // directory.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/probe.lock")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/probe.socket")));
    // Skipped for the unset case, as a QDir made from an empty string stands for the current
    // directory.
    if (!runtimeDirectory.isEmpty()) {
        EXPECT_TRUE(
            QDir(runtimeDirectory)
                .isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
    }

    // Needs the same environment as the first start, so that both come to the same fallback
    // folder.
    Start(second, runtimeDirectory, temporary.path());
    ASSERT_TRUE(second.waitForFinished(WaitMilliseconds));
    EXPECT_EQ(second.exitCode(), SecondExitCode);
    EXPECT_EQ(NextLine(first), "raised main");
}

const UnusableRuntime UnusableRuntimes[] = {
    {"Unset", [](const QTemporaryDir&) { return QString(); }},
    {"OtherUsers",
     [](const QTemporaryDir& scratch) {
         const QString folder = scratch.filePath(QStringLiteral("theirs"));
         // The mode is set to 0700 afterwards, so only the owner is wrong in this row; the next
         // row has the right owner and only the mode wrong.
         QDir().mkdir(folder);
         ::chmod(qPrintable(folder), S_IRWXU);
         EXPECT_EQ(::chown(qPrintable(folder), OtherUser, OtherUser), 0);
         return folder;
     }},
    {"OpenToOthers",
     [](const QTemporaryDir& scratch) {
         const QString folder = scratch.filePath(QStringLiteral("open"));
         QDir().mkdir(folder);
         ::chmod(qPrintable(folder), 0777);
         return folder;
     }},
};

INSTANTIATE_TEST_SUITE_P(Runtime, SingleInstanceFallbackTest, testing::ValuesIn(UnusableRuntimes),
                         [](const auto& row) { return std::string(row.param.name); });

// A fallback folder that is there already but not the user's private one is used for nothing:
// the editor starts unguarded, says so, and writes nothing there.
class SingleInstanceRefusedFolderTest : public SingleInstanceTest,
                                        public testing::WithParamInterface<UnusableRuntime>
{
protected:
    QTemporaryDir temporary;
};

TEST_P(SingleInstanceRefusedFolderTest, EditorRunsUnguardedAndWritesNothingThere)
{
    ASSERT_TRUE(temporary.isValid());
    // Must run before the mode is read, as it creates what stands at the fallback path.
    const QString target = GetParam().make(temporary);
    const QString folder = OwnFallbackFolder(temporary);
    const mode_t before = ModeOf(folder);

    // Both runs are alive together and both say "first": without a lock, neither can know of the
    // other.
    for (QProcess* probe : {&first, &second}) {
        Start(*probe, QString(), temporary.path());
        EXPECT_EQ(NextLine(*probe), "first");
    }
    for (QProcess* probe : {&first, &second}) {
        // The probes are ended first, so that all they wrote to standard error can be read.
        probe->kill();
        probe->waitForFinished(WaitMilliseconds);
        EXPECT_TRUE(probe->readAllStandardError().contains("starting without"));
    }
    // The guard must not repair the folder by changing its mode or replacing it.
    EXPECT_EQ(ModeOf(folder), before);
    // For the link row this is the folder behind the link, so it also shows that nothing was
    // written through the link.
    EXPECT_TRUE(QDir(target).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                     QDir::System));
}

const UnusableRuntime RefusedFolders[] = {
    {"OtherUsers",
     [](const QTemporaryDir& temporary) {
         const QString folder = OwnFallbackFolder(temporary);
         QDir().mkdir(folder);
         ::chmod(qPrintable(folder), S_IRWXU);
         EXPECT_EQ(::chown(qPrintable(folder), OtherUser, OtherUser), 0);
         return folder;
     }},
    {"OpenToOthers",
     [](const QTemporaryDir& temporary) {
         const QString folder = OwnFallbackFolder(temporary);
         QDir().mkdir(folder);
         ::chmod(qPrintable(folder), 0777);
         return folder;
     }},
    {"LinkToAPrivateFolder",
     [](const QTemporaryDir& temporary) {
         // The target is private and belongs to the user, so the link alone is the reason to
         // refuse it. The target is returned because that is where files would end up.
         const QString target = temporary.filePath(QStringLiteral("elsewhere"));
         QDir().mkdir(target);
         ::chmod(qPrintable(target), S_IRWXU);
         QFile::link(target, OwnFallbackFolder(temporary));
         return target;
     }},
};

INSTANTIATE_TEST_SUITE_P(Fallback, SingleInstanceRefusedFolderTest,
                         testing::ValuesIn(RefusedFolders),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace ndis
