// Claims the single instance, with the file named by its argument if any. The first one prints
// "first", shows a window and waits for a later start to ask it to the front: it then prints
// "open" and the file it was asked to open, if any, then the window that is active, and ends
// with 0. A later start prints "second" and ends with 3. A first one nobody asks gives up after a
// while with 1.
#include "platform/single_instance.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int SecondExitCode = 3;
constexpr int GiveUpMilliseconds = 30 * 1000;

void Say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ndis::SingleInstance instance(QStringLiteral("probe"));
    if (!instance.Claim(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString())) {
        Say(QStringLiteral("second"));
        return SecondExitCode;
    }
    QWidget window;
    window.setObjectName(QStringLiteral("main"));
    window.show();
    // Another window in front, so raising the main window shows in the active window.
    QWidget other;
    other.setObjectName(QStringLiteral("other"));
    other.show();
    other.activateWindow();
    instance.SetMainWindow(&window);
    QObject::connect(&instance, &ndis::SingleInstance::OpenRequested, &app,
                     [](const QString& file) { Say(QStringLiteral("open ") + file); });
    QObject::connect(&instance, &ndis::SingleInstance::RaiseRequested, &app, [&app] {
        QTimer::singleShot(200, &app, [&app] {
            QWidget* active = QApplication::activeWindow();
            Say(QStringLiteral("raised ") +
                (active ? active->objectName() : QStringLiteral("(none)")));
            app.exit(0);
        });
    });
    QTimer::singleShot(GiveUpMilliseconds, &app, [&app] { app.exit(1); });
    Say(QStringLiteral("first"));
    return app.exec();
}
