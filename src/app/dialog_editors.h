#pragma once

#include "app/main_dialog.h"
#include "dialogs/local_settings_dialog.h"
#include "dialogs/partner_dialog.h"
#include "dialogs/phone_number_dialog.h"
#include "dialogs/profile_dialog.h"
#include "gui/session.h"
#include "platform/platform.h"

namespace ndis {

// The program's dialogs as the main window and the partner dialog reach them, built once. The
// partner editor keeps the addresses of its siblings, so the owner stays where it was made.
class DialogEditors
{
public:
    DialogEditors(Session& session, const Platform& platform);
    DialogEditors(const DialogEditors&) = delete;
    DialogEditors& operator=(const DialogEditors&) = delete;

    MainDialogEditors ForMainDialog() { return {&partners, &settings}; }
    // What the partner dialog opens over itself, for a partner dialog made on its own.
    PhoneNumberEditor* PhoneNumberDialogs() { return &phoneNumbers; }
    ProfileEditor* ProfileDialogs() { return &profiles; }

private:
    LocalSettingsDialogEditor settings;
    PhoneNumberDialogEditor phoneNumbers;
    ProfileDialogEditor profiles;
    PartnerDialogEditor partners;
};

} // namespace ndis
