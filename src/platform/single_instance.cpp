#include "platform/single_instance.h"

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

namespace ndis {

namespace {

const QByteArray RaiseRequest = QByteArrayLiteral("raise\n");
constexpr int ConnectMilliseconds = 1000;

// Qt makes sure the runtime directory belongs to the user and is closed to others.
QString RuntimeDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

void AskToRaise(const QString& socketPath)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(ConnectMilliseconds))
        return;
    socket.write(RaiseRequest);
    socket.waitForBytesWritten(ConnectMilliseconds);
    socket.disconnectFromServer();
}

void BringToFront(QWidget& window)
{
    if (window.isMinimized())
        window.showNormal();
    window.raise();
    window.activateWindow();
}

} // namespace

SingleInstance::SingleInstance(QString name, QObject* parent)
    : QObject(parent),
      lockPath(RuntimeDirectory() + QLatin1Char('/') + name + QStringLiteral(".lock")),
      socketPath(RuntimeDirectory() + QLatin1Char('/') + name + QStringLiteral(".socket"))
{
}

SingleInstance::~SingleInstance()
{
    if (server) {
        server->close();
    }
}

bool SingleInstance::Claim()
{
    lock = std::make_unique<QLockFile>(lockPath);
    // A lock is stale only when its process is gone; a long run must keep it.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::LockFailedError) {
            AskToRaise(socketPath);
            return false;
        }
        // A lock that cannot be made at all must not keep the user from the editor.
        return true;
    }
    // Our lock is held, so a socket left behind belongs to a run that is over.
    QLocalServer::removeServer(socketPath);
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server, &QLocalServer::newConnection, this, &SingleInstance::OnNewConnection);
    // Without the socket the editor still runs; a later start then cannot raise it.
    server->listen(socketPath);
    return true;
}

void SingleInstance::SetMainWindow(QWidget* window)
{
    mainWindow = window;
}

void SingleInstance::OnNewConnection()
{
    while (QLocalSocket* client = server->nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        auto readRequest = [this, client] {
            if (client->canReadLine() && client->readLine() == RaiseRequest)
                RaiseMainWindow();
        };
        connect(client, &QLocalSocket::readyRead, this, readRequest);
        readRequest();
    }
}

// The window first, then the dialog in front of it, as the dialog is where the user was.
void SingleInstance::RaiseMainWindow()
{
    if (mainWindow)
        BringToFront(*mainWindow);
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != mainWindow)
        BringToFront(*modal);
    emit RaiseRequested();
}

} // namespace ndis
