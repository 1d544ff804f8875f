/*
 * Starts the application in this process and checks what it leaves in the session and around it. A
 * first instance takes over the command line and sets palette and signal handling; a second one
 * under the same name leaves its own session as it was and hands its file to the first. The last
 * two tests look at the file a start without a directory works out, and at the help request that
 * F1 makes in the about box.
 */
#include "app/config_app.h"

#include "app/start_rules.h"
#include "dialogs/about_dialog.h"
#include "platform/single_instance.h"
#include "support/fake_help.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QPalette>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace ndis {
namespace {

// The process id keeps test programs running side by side apart, while both calls within one test
// give the same name, so that the second SingleInstance meets the first.
QString UniqueInstanceName()
{
    return QStringLiteral("ndiscfg-test-%1").arg(QCoreApplication::applicationPid());
}

TEST(ConfigApp, StartUpReadsTheCommandLineOnlyForTheFirstInstance)
{
    Session first;
    FakeHelp help;
    ConfigApp firstApp(first, help);
    SingleInstance firstInstance(UniqueInstanceName());
    ASSERT_TRUE(firstApp.StartUp(firstInstance, WorkOutStart({"-NOBOOT", "-d", "/srv/old-data"})));
    EXPECT_TRUE(first.NoRestart);
    EXPECT_TRUE(first.ConfigDirGiven);
    EXPECT_EQ(first.Config.filePath, "/srv/old-data/ndis.cfg");
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(QApplication::palette().color(QPalette::WindowText), QColor(Qt::black));
    struct sigaction fileSizeSignal
    {
    };
    // With a null new action sigaction only reads the current one. While SIGXFSZ is ignored, a
    // write beyond the file size limit fails with an error instead of ending the process.
    sigaction(SIGXFSZ, nullptr, &fileSizeSignal);
    EXPECT_EQ(fileSizeSignal.sa_handler, SIG_IGN);

    Session second;
    ConfigApp secondApp(second, help);
    SingleInstance secondInstance(UniqueInstanceName());
    EXPECT_FALSE(secondApp.StartUp(secondInstance, WorkOutStart({"-NOBOOT", "-d/srv"})));
    EXPECT_FALSE(second.NoRestart);
    EXPECT_TRUE(second.Config.filePath.empty());
}

// An editor already running elsewhere is handed the file by its absolute path.
TEST(ConfigApp, SecondStartHandsItsFileToTheFirst)
{
    Session first;
    FakeHelp help;
    ConfigApp firstApp(first, help);
    SingleInstance firstInstance(UniqueInstanceName());
    ASSERT_TRUE(firstApp.StartUp(firstInstance, WorkOutStart({})));
    // The spy records only what is emitted after it was made, so it has to exist before the second
    // start.
    QSignalSpy opened(&firstInstance, &SingleInstance::OpenRequested);

    Session second;
    ConfigApp secondApp(second, help);
    SingleInstance secondInstance(UniqueInstanceName());
    EXPECT_FALSE(secondApp.StartUp(secondInstance, WorkOutStart({"-NOBOOT", "my file.cfg"})));
    ASSERT_TRUE(opened.wait(5000));
    EXPECT_EQ(opened.at(0).at(0).toString(), QDir::current().absoluteFilePath("my file.cfg"));
}

// Without a directory on the command line or $ZELMAR, the file beside this executable, which
// lies in the build tree.
TEST(ConfigApp, StartTakesThisExecutablesDirectory)
{
    const QByteArray saved = qgetenv("ZELMAR");
    // An unset variable and an empty one both read as an empty array, so whether to put it back is
    // noted separately.
    const bool wasSet = qEnvironmentVariableIsSet("ZELMAR");
    qunsetenv("ZELMAR");
    EXPECT_EQ(WorkOutStart({"-NOBOOT"}).filePath,
              QCoreApplication::applicationDirPath().toStdString() + "/ndis.cfg");
    if (wasSet) {
        qputenv("ZELMAR", saved);
    }
}

TEST(ConfigApp, F1InTheAboutBoxShowsTheIndex)
{
    Session session;
    FakeHelp help;
    ConfigApp app(session, help);
    AboutDialog about(session);
    about.show();
    QTest::keyClick(about.control<QPushButton>(ButtonOk), Qt::Key_F1);
    EXPECT_EQ(help.requests, (std::vector<FakeHelp::Request>{{FakeHelp::Kind::Index, 0}}));
    QTest::keyClick(&about, Qt::Key_Escape);
    EXPECT_FALSE(about.isVisible());
}

} // namespace
} // namespace ndis
