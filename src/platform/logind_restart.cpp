/*
 * Asks systemd-logind over D-Bus to reboot and reports whether it agreed. RequestRestart collects
 * the executable's file name and two environment variables, RestartBusAddress turns them into a
 * bus address or a refusal, and CallReboot sends one blocking call to that address. A refusal ends
 * the request before a connection is opened.
 */
#include "platform/logind_restart.h"

#include "platform/qt_text.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QStringList>

#include <sys/stat.h>

namespace ndis {

namespace {

const QString EditorProgram = QStringLiteral("ndiscfg");
const QString ConnectionName = QStringLiteral("ndiscfg-restart");
const QStringList SystemBusSockets = {QStringLiteral("/var/run/dbus/system_bus_socket"),
                                      QStringLiteral("/run/dbus/system_bus_socket")};
const QString UnixPathPrefix = QStringLiteral("unix:path=");
// Long enough for the user to answer the authorisation prompt.
constexpr int ReplyTimeoutMilliseconds = 120 * 1000;

// The socket of a "unix:path=..." address, up to its first further key; empty for others.
QString UnixSocketPath(const QString& address)
{
    // In D-Bus syntax ';' separates alternative addresses, so a list is turned down whole: the
    // check would cover one entry while the connection might use another.
    if (!address.startsWith(UnixPathPrefix) || address.contains(QLatin1Char(';')))
        return {};
    // "unix:path=/tmp/bus,guid=12" gives "/tmp/bus".
    return address.mid(UnixPathPrefix.size()).section(QLatin1Char(','), 0, 0);
}

// Compared by file identity too, so a link to the system socket counts as the system socket.
bool IsSystemBusSocket(const QString& socketPath)
{
    struct stat candidate
    {
    };
    // When this stat fails, only the comparison by spelling below can still match.
    const bool exists = ::stat(ToFileSystem(socketPath).c_str(), &candidate) == 0;
    for (const QString& systemSocket : SystemBusSockets) {
        if (socketPath == systemSocket)
            return true;
        struct stat system
        {
        };
        if (exists && ::stat(ToFileSystem(systemSocket).c_str(), &system) == 0 &&
            system.st_dev == candidate.st_dev && system.st_ino == candidate.st_ino)
            return true;
    }
    return false;
}

bool CallReboot(const QString& address)
{
    bool accepted = false;
    {
        // The handle has a block of its own because Qt keeps a connection open while a handle
        // refers to it; it must be gone before disconnectFromBus.
        QDBusConnection bus = QDBusConnection::connectToBus(address, ConnectionName);
        if (bus.isConnected()) {
            QDBusMessage call = QDBusMessage::createMethodCall(
                QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Reboot"));
            call << true; // interactive
            call.setInteractiveAuthorizationAllowed(true);
            const QDBusMessage reply = bus.call(call, QDBus::Block, ReplyTimeoutMilliseconds);
            // A timeout comes back as an error message, so it counts as a refusal too.
            accepted = reply.type() == QDBusMessage::ReplyMessage;
        }
    }
    // Qt returns the existing connection for a name it knows, so without this a later call would
    // ignore its own address.
    QDBusConnection::disconnectFromBus(ConnectionName);
    return accepted;
}

} // namespace

Restart::~Restart() = default;

std::optional<QString> RestartBusAddress(const QString& programName, bool testMode,
                                         const QString& systemBusAddress)
{
    if (programName == EditorProgram && !testMode)
        return systemBusAddress.isEmpty() ? UnixPathPrefix + SystemBusSockets.first()
                                          : systemBusAddress;
    const QString socketPath = UnixSocketPath(systemBusAddress);
    if (socketPath.isEmpty() || IsSystemBusSocket(socketPath))
        return std::nullopt;
    return systemBusAddress;
}

bool LogindRestart::RequestRestart()
{
    // NDISCFG_TEST counts as set even when its value is empty.
    const std::optional<QString> address = RestartBusAddress(
        QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
        qEnvironmentVariableIsSet("NDISCFG_TEST"), qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS"));
    return address && CallReboot(*address);
}

} // namespace ndis
