#include "platform/single_instance.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QWidget>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

namespace ndis {

namespace {

// One line a request: "raise", or "open " and the file's path, percent-encoded so that any byte of
// a path (a line break too) stays inside its line.
const QByteArray RaiseRequest = QByteArrayLiteral("raise\n");
const QByteArray OpenRequest = QByteArrayLiteral("open ");
constexpr int ConnectMilliseconds = 1000;

// A folder that only this user may enter: anyone else who could write there could take the lock
// or put a socket of theirs in our place. `/` never passes, as others may read it.
bool IsPrivateFolder(const QString& path, bool followLink)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info
    {
    };
    const int found =
        followLink ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info);
    return found == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// The user's runtime directory when it is theirs and private, else a folder of our own in the
// temporary folder, made for the user alone; a folder of that name that is not so (another
// user's, a link, open to others) is refused, never changed. Empty when neither is to be had.
QString PrivateFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && IsPrivateFolder(runtime, true)) {
        return runtime;
    }
    const QString temporary = QDir(QDir::tempPath()).canonicalPath();
    if (temporary.isEmpty() || QDir(temporary).isRoot()) {
        return {};
    }
    const QString own = temporary + QStringLiteral("/ndiscfg-") + QString::number(::geteuid());
    ::mkdir(QFile::encodeName(own).constData(), S_IRWXU);
    return IsPrivateFolder(own, false) ? own : QString();
}

void AskToRaise(const QString& socketPath, const QString& fileToOpen)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(ConnectMilliseconds))
        return;
    socket.write(fileToOpen.isEmpty()
                     ? RaiseRequest
                     : OpenRequest + QFile::encodeName(fileToOpen).toPercentEncoding() + '\n');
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
    : QObject(parent), instanceName(std::move(name))
{
}

SingleInstance::~SingleInstance()
{
    if (server) {
        server->close();
    }
}

bool SingleInstance::Claim(const QString& fileToOpen)
{
    const QString folder = PrivateFolder();
    if (folder.isEmpty()) {
        std::fprintf(stderr,
                     "ndiscfg: no private folder for the single-instance lock ($XDG_RUNTIME_DIR "
                     "is not this user's own, and %s/ndiscfg-%u is not either); starting without "
                     "looking for an editor that runs already\n",
                     qPrintable(QDir::tempPath()), static_cast<unsigned>(::geteuid()));
        return true;
    }
    const QString socketPath = folder + QLatin1Char('/') + instanceName + QStringLiteral(".socket");
    lock = std::make_unique<QLockFile>(folder + QLatin1Char('/') + instanceName +
                                       QStringLiteral(".lock"));
    // A lock is stale only when its process is gone; a long run must keep it.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::LockFailedError) {
            AskToRaise(socketPath, fileToOpen);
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
        // Carried out once the socket's handler has returned: a request may run a modal dialog,
        // and the socket is deleted when the other start hangs up while it is open.
        auto readRequest = [this, client] {
            if (client->canReadLine()) {
                QTimer::singleShot(0, this, [this, line = client->readLine()] { OnRequest(line); });
            }
        };
        connect(client, &QLocalSocket::readyRead, this, readRequest);
        readRequest();
    }
}

// Anything else is not from a start of ours and is passed over.
void SingleInstance::OnRequest(const QByteArray& line)
{
    if (line == RaiseRequest) {
        RaiseMainWindow();
    } else if (line.startsWith(OpenRequest) && line.endsWith('\n')) {
        const QByteArray encoded = line.mid(OpenRequest.size()).chopped(1);
        RaiseMainWindow();
        emit OpenRequested(QFile::decodeName(QByteArray::fromPercentEncoding(encoded)));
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
