// The editor: wires the application object, the real platform seams and the main window.
#include "app/config_app.h"
#include "app/dialog_editors.h"
#include "app/early_load.h"
#include "app/main_dialog.h"
#include "app/start_rules.h"
#include "capi/discovery.h"
#include "gui/session.h"
#include "platform/admin_save.h"
#include "platform/beep.h"
#include "platform/config_file_dialog.h"
#include "platform/help_viewer.h"
#include "platform/logind_restart.h"
#include "platform/message_boxes.h"
#include "platform/qt_catalogue.h"
#include "platform/qt_text.h"
#include "platform/single_instance.h"
#include "platform/window_roles.h"
#include "resources/catalogue.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Before the early load, whose report is already in the user's language.
    ndis::OpenCatalogue();
    QApplication application(argc, argv);
    ndis::LoadQtCatalogue();
    // Named after the desktop entry, so that docks put the window under its icon: the X11 class
    // is the application name, the Wayland app id the desktop file name.
    QApplication::setApplicationName(QStringLiteral(NDISCFG_DESKTOP_ID));
    QApplication::setDesktopFileName(QStringLiteral(NDISCFG_DESKTOP_ID));
    // From the arguments the toolkit has left: its own options (-style, -platform) are not ours.
    const ndis::ProgramStart start = ndis::WorkOutStart(ndis::ProgramArguments(argc, argv));
    ndis::WindowRoles roles;
    ndis::HelpViewer help;
    ndis::Session session;
    ndis::ConfigApp configApp(session, help);
    ndis::SingleInstance instance;
    if (!configApp.StartUp(instance, start)) {
        return 0;
    }
    // The file is read while the main window is set up.
    ndis::EarlyLoad early;
    early.Begin(session.Config.filePath);

    const auto helpCommand = [&configApp] { configApp.HelpCommand(); };
    ndis::QtMessageBoxes messages(helpCommand);
    ndis::ConfigFileChooser files(messages, helpCommand);
    ndis::QtBeep beep;
    ndis::LogindRestart restart;
    ndis::PkexecAdminSave adminSave;
    const ndis::MainDialogStart windowStart{
        [](ndis::ControllerInventory& inventory) { ndis::DiscoverControllers(inventory); },
    };
    const ndis::Platform platform{messages, files, help, beep, restart, adminSave};
    ndis::DialogEditors editors(session, platform);
    ndis::MainDialog window(session, platform, windowStart, editors.ForMainDialog());
    QObject::connect(&window, &ndis::MainDialog::QuitRequested, &application,
                     &QCoreApplication::exit, Qt::QueuedConnection);
    instance.SetMainWindow(&window);
    QObject::connect(&instance, &ndis::SingleInstance::OpenRequested, &window,
                     [&window](const QString& file) { window.OpenFile(ndis::ToFileSystem(file)); });
    window.LoadAtStart(&early);
    window.show();
    return QApplication::exec();
}
