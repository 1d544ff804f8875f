/*
 * Shows the path the driver file was saved under and turns each choice into a result code handed
 * to done(). The restart button, the no-restart button and Cancel each end the dialog with their
 * own code, while Help leaves it open. Nothing here restarts the computer: the caller acts on the
 * code.
 */
#include "dialogs/restart_dialog.h"

#include "gui/help_command.h"
#include "gui/path_text.h"
#include "platform/qt_text.h"
#include "resources/restart_template.h"

#include <QLabel>
#include <QPushButton>

namespace ndis {

RestartDialog::RestartDialog(Session& appSession, Help& appHelp)
    : TemplateDialog(TemplateRestart), session(appSession), help(appHelp),
      helpContext(session, HelpRestart, HelpMainWindow),
      cancelButton(control<QPushButton>(ButtonCancel)),
      savedPathText(control<QLabel>(RestartSavedPath))
{
    // The path is the file system's bytes, as it was saved.
    ShowPath(*savedPathText, FromFileSystem(session.SavedDriverFilePath));
    connect(control<QPushButton>(RestartSystem), &QPushButton::clicked, this,
            &RestartDialog::OnRestartSystemClicked);
    connect(control<QPushButton>(RestartNo), &QPushButton::clicked, this,
            &RestartDialog::OnNoRestartClicked);
    connect(cancelButton, &QPushButton::clicked, this, &RestartDialog::reject);
    connect(control<QPushButton>(ButtonHelp), &QPushButton::clicked, this,
            &RestartDialog::OnHelpClicked);
    cancelButton->setFocus();
}

// QDialog sends Esc here too, and its own version would end with 0, which is none of the three
// results.
void RestartDialog::reject()
{
    done(CancelLeaving);
}

void RestartDialog::OnRestartSystemClicked()
{
    done(RestartSystem);
}

void RestartDialog::OnNoRestartClicked()
{
    done(LeaveWithoutRestart);
}

void RestartDialog::OnHelpClicked()
{
    HelpCommand(session, help);
}

} // namespace ndis
