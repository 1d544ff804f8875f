#pragma once

#include "app/start_rules.h"
#include "gui/session.h"
#include "platform/help.h"

#include <QObject>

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
    // (it has been asked to come to the front, and to open the file the command line names);
    // otherwise the process ignores SIGXFSZ, the look is set and the session takes the
    // switches and the configuration file's path of `start`. The caller then creates and shows
    // the main window.
    bool StartUp(SingleInstance& instance, const ProgramStart& start);

    void HelpCommand();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Session& session;
    Help& help;
};

} // namespace ndis
