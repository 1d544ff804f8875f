#pragma once

#include "config/model.h"
#include "gui/dialog_result.h"

#include <QString>

class QWidget;

namespace ndis {

// The two dialogs the partner dialog opens over itself. It reaches them through these, so that it
// can run without them (their buttons are then disabled) and be tested with doubles.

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
