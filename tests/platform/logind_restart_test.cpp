/*
 * Checks that a restart request reaches logind over D-Bus, and that a test run cannot reboot the
 * machine it runs on. The guard tests only pass strings to RestartBusAddress, which returns the
 * bus address to use or nullopt to refuse. The fixture starts a dbus-daemon in a temporary
 * directory, then a logind mock on that bus, and only then points this process at it. The tests
 * call LogindRestart and read its result and the mock's log.
 */
#include "platform/logind_restart.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace ndis {
namespace {

TEST(RestartGuard, OnlyTheEditorOutsideTestModeMayReachTheSystemBus)
{
    const QString editor = QStringLiteral("ndiscfg");
    const QString tests = QStringLiteral("platform_tests");
    const QString system = QStringLiteral("unix:path=/var/run/dbus/system_bus_socket");
    const QString privateBus = QStringLiteral("unix:path=/tmp/x/bus,guid=0123");
    struct Row
    {
        QString program;
        bool testMode;
        QString address;
        std::optional<QString> expected;
    };
    // The editor outside test mode gets the system bus for an empty address and otherwise the
    // address unchanged. In test mode, or under another program name, an empty address is refused,
    // and so is the system socket under /run or /var/run, even with a guid behind it or as the
    // second entry of a list. Abstract and tcp addresses are refused as well; the unix path of a
    // private bus is passed on unchanged.
    const Row rows[] = {
        {editor, false, {}, system},
        {editor, false, privateBus, privateBus},
        {editor, true, {}, std::nullopt},
        {editor, true, system, std::nullopt},
        {editor, true, privateBus, privateBus},
        {tests, false, {}, std::nullopt},
        {tests, false, system, std::nullopt},
        {tests, false, QStringLiteral("unix:path=/run/dbus/system_bus_socket"), std::nullopt},
        {tests, false, QStringLiteral("unix:path=/var/run/dbus/system_bus_socket,guid=1"),
         std::nullopt},
        {tests, false, QStringLiteral("unix:path=/tmp/a;unix:path=/run/dbus/system_bus_socket"),
         std::nullopt},
        {tests, false, QStringLiteral("unix:abstract=/tmp/dbus-x"), std::nullopt},
        {tests, false, QStringLiteral("tcp:host=localhost,port=1"), std::nullopt},
        {tests, false, privateBus, privateBus},
    };
    for (const Row& row : rows)
        EXPECT_EQ(RestartBusAddress(row.program, row.testMode, row.address), row.expected)
            << row.program.toStdString() << " " << row.testMode << " " << row.address.toStdString();
}

// A link to the system socket is the system socket.
TEST(RestartGuard, LinkToTheSystemSocketIsRefused)
{
    const QString systemSocket = QStringLiteral("/run/dbus/system_bus_socket");
    if (!QFile::exists(systemSocket))
        GTEST_SKIP() << "no system bus socket on this machine";
    QTemporaryDir dir;
    // The link's own path looks like a private bus, so comparing the text of the address is not
    // enough; the link has to be followed.
    const QString link = dir.filePath(QStringLiteral("bus"));
    ASSERT_TRUE(QFile::link(systemSocket, link));
    EXPECT_EQ(RestartBusAddress(QStringLiteral("platform_tests"), true,
                                QStringLiteral("unix:path=") + link),
              std::nullopt);
}

// A private bus with the logind mock on it; the code under test reaches it through
// DBUS_SYSTEM_BUS_ADDRESS, which only this fixture sets, and only in this process.
class LogindRestartTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        address = QStringLiteral("unix:path=") + dir.filePath(QStringLiteral("system_bus"));
        bus.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--session"), QStringLiteral("--nofork"),
                   QStringLiteral("--address=") + address, QStringLiteral("--print-address")});
        // The daemon prints its address once it listens, so the first output means that the mock
        // can connect.
        ASSERT_TRUE(bus.waitForReadyRead(WaitMilliseconds)) << "dbus-daemon did not start";

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The mock gets the address through its own environment, because this process does not
        // have the variable set yet.
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), address);
        logind.setProcessEnvironment(environment);
        logind.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-m"), QStringLiteral("dbusmock"),
                      QStringLiteral("--template"), QStringLiteral("logind"),
                      QStringLiteral("--logfile"), LogPath()});
        ASSERT_TRUE(logind.waitForStarted(WaitMilliseconds));
        // A started process is not yet a service on the bus; without this wait a test could call
        // before logind's name is registered and take that for a refusal.
        ASSERT_TRUE(WaitForLogind()) << "the logind mock did not appear on the bus";

        // Set last, when the private bus and the mock are ready. Test mode makes the guard refuse
        // the system bus should the address be lost.
        setenv("NDISCFG_TEST", "1", 1);
        setenv("DBUS_SYSTEM_BUS_ADDRESS", qPrintable(address), 1);
    }

    void TearDown() override
    {
        // Goes first, so that nothing later in this process is pointed at a bus that is about to
        // end.
        unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
        // Qt keeps connections by name and would hand the next test this one, which belongs to the
        // old address.
        QDBusConnection::disconnectFromBus(TestConnection);
        // The mock ends before the bus it is connected to. A process that ignores terminate() for
        // the whole wait is killed; for one that has already ended, as in the test without logind,
        // these calls do nothing.
        for (QProcess* process : {&logind, &bus}) {
            process->terminate();
            if (!process->waitForFinished(WaitMilliseconds))
                process->kill();
        }
    }

    QString LogPath() const { return dir.filePath(QStringLiteral("logind.log")); }

    // The first call connects; later calls get the same connection back by its name, so polling
    // opens no new ones.
    QDBusConnection TestBus() { return QDBusConnection::connectToBus(address, TestConnection); }

    bool WaitForLogind()
    {
        // Asks every 50 milliseconds until the name is registered or 15 seconds have passed.
        const QDeadlineTimer deadline(WaitMilliseconds);
        while (!deadline.hasExpired()) {
            if (TestBus().interface()->isServiceRegistered(LogindService))
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    // Replaces the mock's Reboot with one that fails as polkit does when it refuses.
    bool MakeRebootFail()
    {
        QDBusMessage call = QDBusMessage::createMethodCall(
            LogindService, QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("AddMethod"));
        // AddMethod takes the interface, the method name, the input signature, the output
        // signature and the Python code to run. "b" is the one boolean that Reboot takes, and the
        // empty output signature means that it returns nothing.
        call << QStringLiteral("org.freedesktop.login1.Manager") << QStringLiteral("Reboot")
             << QStringLiteral("b") << QString()
             << QStringLiteral("raise dbus.exceptions.DBusException('Access denied', "
                               "name='org.freedesktop.DBus.Error.AccessDenied')");
        // Only a reply shows that the mock took the new method; an error or a timeout gives a
        // message of another type.
        return TestBus().call(call).type() == QDBusMessage::ReplyMessage;
    }

    std::string Log() const
    {
        QFile log(LogPath());
        return log.open(QIODevice::ReadOnly) ? log.readAll().toStdString() : std::string();
    }

    static constexpr int WaitMilliseconds = 15000;
    inline static const QString TestConnection = QStringLiteral("restart-test");
    inline static const QString LogindService = QStringLiteral("org.freedesktop.login1");

    // Declared before the processes and so destroyed after them: the socket and the log stay in
    // place as long as they may be used.
    QTemporaryDir dir;
    QString address;
    QProcess bus;
    QProcess logind;
};

TEST_F(LogindRestartTest, AcceptedRebootAsksInteractively)
{
    EXPECT_TRUE(LogindRestart().RequestRestart());
    // The mock logs the method with its argument; True is the flag that lets logind ask the user
    // for authorization.
    EXPECT_NE(Log().find(" Reboot True\n"), std::string::npos) << Log();
}

TEST_F(LogindRestartTest, ErrorFromLogindIsARefusal)
{
    ASSERT_TRUE(MakeRebootFail());
    EXPECT_FALSE(LogindRestart().RequestRestart());
}

TEST_F(LogindRestartTest, NoLogindOnTheBusIsARefusal)
{
    // The bus keeps running, so the request connects but finds no owner for logind's name.
    logind.kill();
    logind.waitForFinished(WaitMilliseconds);
    EXPECT_FALSE(LogindRestart().RequestRestart());
}

TEST_F(LogindRestartTest, TestModeWithoutAPrivateBusNeverCalls)
{
    // Undoes one half of the setup: NDISCFG_TEST stays set, so the guard has no address that it
    // may use.
    unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    EXPECT_FALSE(LogindRestart().RequestRestart());
    EXPECT_EQ(Log().find("Reboot"), std::string::npos) << Log();
}

} // namespace
} // namespace ndis
