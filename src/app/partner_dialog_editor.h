#pragma once

#include "app/editors.h"
#include "dialogs/partner_dialog_editors.h"
#include "gui/session.h"
#include "platform/platform.h"

namespace ndis {

// The main window's way into the partner dialog, which in turn opens the phone number and
// profile dialogs through the editors given here (either may be null: its buttons are then
// disabled).
class PartnerDialogEditor : public PartnerEditor
{
public:
    PartnerDialogEditor(Session& appSession, Platform seams, PhoneNumberEditor* phoneNumberEditor,
                        ProfileEditor* profileEditor);

    DialogResult Run(HostRecord* partner, QWidget* parent) override;

private:
    Session& session;
    Platform platform;
    PhoneNumberEditor* phoneNumbers;
    ProfileEditor* profiles;
};

} // namespace ndis
