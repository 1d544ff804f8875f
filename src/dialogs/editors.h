#pragma once

#include "config/model.h"
#include "gui/dialog_result.h"

#include <QString>

class QWidget;

namespace ndis {

// The dialogs as their openers reach them: the main window opens the partner and the local
// settings dialogs, the partner dialog the phone number and profile dialogs over itself. Through
// these an opener can run without a dialog (its button is then disabled) and be tested with
// doubles. Each is implemented beside its dialog as <Dialog>DialogEditor, and DialogEditors
// (app/dialog_editors.h) builds them once.

// The partner dialog as the main window opens it. Run for a partner, or for a new one when
// `partner` is null; ends with Ok (the changes are committed, `changed` is set and CurrentHost
// names the committed partner) or Cancel.
class PartnerEditor
{
public:
    virtual ~PartnerEditor() = default;
    virtual DialogResult Run(HostRecord* partner, QWidget* parent) = 0;
};

// The local system settings dialog. `focusRequest` names the control to focus first (0 for the
// usual one); the main window does not look at the result.
class LocalSettingsEditor
{
public:
    virtual ~LocalSettingsEditor() = default;
    virtual DialogResult Run(int focusRequest, QWidget* parent) = 0;
};

// The phone number dialog over the partner dialog's working list: `entry` is the entry to change
// or copy, or null for a new number. Ends with Ok once the entry was changed in place or a new
// entry was appended to `workingNumbers`, and PhoneNumberToSelect names it.
class PhoneNumberEditor
{
public:
    virtual ~PhoneNumberEditor() = default;
    virtual DialogResult Run(PhoneNumbers& workingNumbers, PhoneNumberEntry* entry, bool isCopy,
                             bool initialIncoming, bool initialOutgoing, QWidget* parent) = 0;
};

// The profile dialog for `profile`, or for a new profile when it is null. A new profile's name is
// proposed from the partner dialog's profile box text and partner name, as they stand. Ends with
// Ok once the profile was stored, `changed` set and LastCommittedProfile names it.
class ProfileEditor
{
public:
    virtual ~ProfileEditor() = default;
    virtual DialogResult Run(ProfileRecord* profile, const QString& profileBoxText,
                             const QString& partnerNameText, QWidget* parent) = 0;
};

} // namespace ndis
