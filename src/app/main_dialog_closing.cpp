// Leaving the main window: OK, Cancel, the restart offer and the clean-up.
#include "app/main_dialog.h"
#include "dialogs/restart_dialog.h"

namespace ndis {

void MainDialog::OnOkClicked()
{
    // The checks run even with nothing to save: a configuration that fails them cannot be left
    // with OK.
    if (!PreSaveChecks()) {
        return;
    }
    if (session.Config.changed && !SaveCurrentFile()) {
        return;
    }
    CloseOrRestart();
}

void MainDialog::reject()
{
    if (!AskSaveChanges()) {
        return;
    }
    CloseOrRestart();
}

void MainDialog::CloseOrRestart()
{
    if (session.SavedAsDriverFile && !session.NoRestart) {
        RestartDialog restartDialog(session, platform.help);
        switch (restartDialog.exec()) {
        case RestartDialog::RestartSystem:
            // A refused restart shows nothing and leaves the window open, so that leaving again
            // offers it again. An accepted one ends the program here rather than leaving a
            // window that seems alive while the system shuts down.
            if (!platform.restart.RequestRestart()) {
                return;
            }
            break;
        case RestartDialog::LeaveWithoutRestart:
            break;
        default:
            return;
        }
    }
    MainDialogCleanup();
}

void MainDialog::MainDialogCleanup()
{
    platform.help.Close();
    partnerRows.Clear();
    ClearConfiguration(session.Config);
    // The records these named are gone.
    session.CurrentHost = nullptr;
    session.PhoneNumberToSelect = nullptr;
    session.LastCommittedProfile = nullptr;
    session.ReleaseBitmaps();
    hide();
    emit QuitRequested(0);
}

} // namespace ndis
