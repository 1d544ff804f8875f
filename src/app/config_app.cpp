#include "app/config_app.h"

#include "gui/application_look.h"
#include "gui/help_command.h"
#include "platform/qt_text.h"
#include "platform/single_instance.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>

#include <csignal>

namespace ndis {

namespace {

bool IsHelpKey(const QEvent& event)
{
    if (event.type() != QEvent::KeyPress) {
        return false;
    }
    const auto& key = static_cast<const QKeyEvent&>(event);
    const Qt::KeyboardModifiers chorded = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    return key.key() == Qt::Key_F1 && !(key.modifiers() & chorded) && !key.isAutoRepeat();
}

} // namespace

ConfigApp::ConfigApp(Session& appSession, Help& appHelp) : session(appSession), help(appHelp)
{
    session.Config.changed = false;
    session.SavedAsDriverFile = false;
    qApp->installEventFilter(this);
}

ConfigApp::~ConfigApp()
{
    qApp->removeEventFilter(this);
}

// An editor already running in another folder is handed the file as an absolute path.
bool ConfigApp::StartUp(SingleInstance& instance, const ProgramStart& start)
{
    const std::string& givenFile = start.commandLine.givenFile;
    if (!instance.Claim(givenFile.empty()
                            ? QString()
                            : QFileInfo(FromFileSystem(givenFile)).absoluteFilePath())) {
        return false;
    }
    // A file-size limit then makes a save fail, with the old file intact and the changes still
    // here, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    ApplyApplicationLook(*qApp);
    session.NoRestart = start.commandLine.noRestart;
    session.ConfigDirGiven = start.commandLine.configDirGiven;
    session.Config.filePath = start.filePath;
    return true;
}

void ConfigApp::HelpCommand()
{
    ndis::HelpCommand(session, help);
}

bool ConfigApp::eventFilter(QObject* watched, QEvent* event)
{
    if (IsHelpKey(*event)) {
        HelpCommand();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ndis
