#pragma once

#include "gui/session.h"
#include "platform/help.h"

#include <QObject>
#include <QStringList>

#include <string>
#include <vector>

class QApplication;

namespace ndis {

class SingleInstance;

// The application object: one instance per user, the look of every window, the command line and
// the help command. While it exists, F1 without Shift, Ctrl or Alt (and not held down) runs the
// help command in every window of the program, dialogs and message boxes included.
class ConfigApp : public QObject
{
    Q_OBJECT

public:
    ConfigApp(Session& appSession, Help& appHelp);
    ~ConfigApp() override;

    // The first steps of start-up: false, with nothing else done, when another instance runs
    // (it has been asked to come to the front); otherwise the process ignores SIGXFSZ, the look
    // is set and `arguments` (the program's, its name first) are read as the command line. The
    // caller then creates and shows the main window.
    bool StartUp(SingleInstance& instance, const QStringList& arguments);

    // Settles the configuration file's path from the command line, this executable and $ZELMAR
    // (SettleConfigurationPath); the main window runs it while it initialises.
    void ApplyConfigurationPath();

    void HelpCommand();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Session& session;
    Help& help;
};

// The arguments after the program's name, one by one, in the file system's encoding since a
// directory switch names a path.
std::vector<std::string> CommandLineArguments(const QStringList& arguments);

} // namespace ndis
