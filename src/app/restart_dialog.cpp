/*
 * Shows where the driver file was saved and asks whether to restart, leave without restarting or
 * cancel leaving. Each of these answers only closes the dialog with its own result code, and the
 * restart itself is not done here.
 */
#include "app/restart_dialog.h"

#include "app/help_command.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace ndis {

namespace {

constexpr int RestartHelpContext = 108;
constexpr int MainHelpContext = 100;

} // namespace

RestartDialog::RestartDialog(Session& appSession, Help& appHelp)
    : TemplateDialog(125), session(appSession), help(appHelp),
      cancelButton(control<QPushButton>(2)), savedPathText(control<QLabel>(1080))
{
    session.CurrentHelpContext = RestartHelpContext;
    // The path is the file system's bytes, as it was saved.
    savedPathText->setText(
        QFile::decodeName(QByteArray::fromStdString(session.SavedDriverFilePath)));
    connect(control<QPushButton>(1), &QPushButton::clicked, this,
            &RestartDialog::OnRestartSystemClicked);
    connect(control<QPushButton>(3), &QPushButton::clicked, this,
            &RestartDialog::OnNoRestartClicked);
    connect(cancelButton, &QPushButton::clicked, this, &RestartDialog::reject);
    connect(control<QPushButton>(1000), &QPushButton::clicked, this, &RestartDialog::OnHelpClicked);
    cancelButton->setFocus();
}

RestartDialog::~RestartDialog()
{
    // Sets a fixed context, not the one found at opening, so help afterwards is the main window's.
    session.CurrentHelpContext = MainHelpContext;
}

// QDialog sends Escape and closing the window here too, so both give CancelLeaving like the Cancel
// button.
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
