#pragma once

#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QLocalServer;
class QWidget;

namespace ndis {

// One running editor per user. The first start holds a lock file and listens on a local socket,
// both in a folder only the user may enter ($XDG_RUNTIME_DIR, else one of ours in the temporary
// folder) and reachable by the user only; a later start asks it over the socket to come to the
// front, and to open the file the later start was given, and then ends. Without such a folder the
// editor runs unguarded and says so on stderr.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(QString name = QStringLiteral("ndiscfg"), QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process is now the one instance. False when another runs; it has been asked
    // to raise its window and, when `fileToOpen` (an absolute path) is given, to open that file
    // (whether the request arrived or not).
    bool Claim(const QString& fileToOpen = {});

    // The window to raise when a later start asks; its active modal dialog is raised after it.
    void SetMainWindow(QWidget* window);

signals:
    // A later start asked this instance to come to the front (after the window was raised).
    void RaiseRequested();
    // A later start given a file asked this instance to open it (after the window was raised).
    void OpenRequested(const QString& file);

private:
    void OnNewConnection();
    void OnRequest(const QByteArray& line);
    void RaiseMainWindow();

    QString instanceName;
    std::unique_ptr<QLockFile> lock;
    QLocalServer* server = nullptr;
    QPointer<QWidget> mainWindow;
};

} // namespace ndis
