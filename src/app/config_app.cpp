#include "app/config_app.h"

#include "app/start_rules.h"
#include "gui/application_look.h"
#include "gui/help_command.h"
#include "platform/qt_text.h"
#include "platform/single_instance.h"

#include <QApplication>
#include <QFile>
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

namespace {

// The file the command line names, as an absolute path, so that an editor already running in
// another folder can open it; empty for none.
QString GivenFileOf(const std::vector<std::string>& arguments)
{
    Session scratch;
    ScanCommandLine(arguments, scratch);
    return scratch.GivenFile.empty()
               ? QString()
               : QFileInfo(FromFileSystem(scratch.GivenFile)).absoluteFilePath();
}

} // namespace

bool ConfigApp::StartUp(SingleInstance& instance, const QStringList& arguments)
{
    if (!instance.Claim(GivenFileOf(CommandLineArguments(arguments)))) {
        return false;
    }
    // A file-size limit then makes a save fail, with the old file intact and the changes still
    // here, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    ApplyApplicationLook(*qApp);
    ScanCommandLine(CommandLineArguments(arguments), session);
    return true;
}

void ConfigApp::ApplyConfigurationPath()
{
    SettleConfigurationPath(session);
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

std::vector<std::string> CommandLineArguments(const QStringList& arguments)
{
    std::vector<std::string> converted;
    for (const QString& argument : arguments.mid(1)) {
        converted.push_back(ToFileSystem(argument));
    }
    return converted;
}

} // namespace ndis
