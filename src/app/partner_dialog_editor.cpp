#include "app/partner_dialog_editor.h"

#include "dialogs/partner_dialog.h"

namespace ndis {

PartnerDialogEditor::PartnerDialogEditor(Session& appSession, Platform seams,
                                         PhoneNumberEditor* phoneNumberEditor,
                                         ProfileEditor* profileEditor)
    : session(appSession), platform(seams), phoneNumbers(phoneNumberEditor), profiles(profileEditor)
{
}

// The dialog is owned by the main window even for a new partner, so that it stays above it and
// is placed from it as the template says.
DialogResult PartnerDialogEditor::Run(HostRecord* partner, QWidget* parent)
{
    PartnerDialog dialog(partner, session, platform, phoneNumbers, profiles, parent);
    return dialog.exec() == static_cast<int>(DialogResult::Ok) ? DialogResult::Ok
                                                               : DialogResult::Cancel;
}

} // namespace ndis
