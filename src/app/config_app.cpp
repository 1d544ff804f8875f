#include "app/config_app.h"

#include "app/help_command.h"
#include "app/program_resources.h"
#include "app/start_rules.h"
#include "platform/single_instance.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QKeyEvent>
#include <QPalette>
#include <QStyleFactory>

#include <cstdlib>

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

QPalette ApplicationPalette()
{
    const QColor lightGrey(192, 192, 192);
    QPalette palette(lightGrey, lightGrey);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::ToolTipText}) {
        palette.setColor(QPalette::Active, role, Qt::black);
        palette.setColor(QPalette::Inactive, role, Qt::black);
        palette.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
    }
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::Base, lightGrey);
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    return palette;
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

bool ConfigApp::StartUp(SingleInstance& instance, const QStringList& arguments)
{
    if (!instance.Claim()) {
        return false;
    }
    ApplyApplicationLook(*qApp);
    ScanCommandLine(CommandLineText(arguments), session);
    return true;
}

void ConfigApp::ApplyConfigurationPath()
{
    const QByteArray executable = QFile::encodeName(QCoreApplication::applicationFilePath());
    ApplyConfigurationPathRule(session, executable.toStdString(), std::getenv("ZELMAR"));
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

void ApplyApplicationLook(QApplication& application)
{
    // Fusion draws every control from the palette, so the grey and black hold on any desktop.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) {
        application.setStyle(style);
    }
    application.setPalette(ApplicationPalette());
    RegisterProgramResources();
    application.setWindowIcon(QIcon(QStringLiteral(":/icons/NDISICON")));
}

std::string CommandLineText(const QStringList& arguments)
{
    return QFile::encodeName(arguments.mid(1).join(QLatin1Char(' '))).toStdString();
}

} // namespace ndis
