/*
 * Runs a fresh local system settings dialog modally for each call and turns anything but
 * acceptance, such as closing it, into Cancel.
 */
#include "app/local_settings_editor.h"

#include "dialogs/local_settings_dialog.h"

namespace ndis {

LocalSettingsEditor::LocalSettingsEditor(Session& appSession, Platform seams)
    : session(appSession), platform(seams)
{
}

DialogResult LocalSettingsEditor::Run(int focusRequest, QWidget* parent)
{
    LocalSettingsDialog dialog(session, platform, focusRequest, parent);
    return dialog.exec() == QDialog::Accepted ? DialogResult::Ok : DialogResult::Cancel;
}

} // namespace ndis
