// The partner dialog's profile selection and phone numbers. The default button follows the
// focus here: while the profile box or the phone list has it, Enter opens the profile or the
// phone number it shows (or makes a new one); once either loses it, Enter means OK again.
#include "config/format_limits.h"
#include "config/text.h"
#include "dialogs/field_text.h"
#include "dialogs/partner_dialog.h"
#include "gui/template_controls.h"
#include "platform/qt_text.h"
#include "resources/partner_template.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <variant>

namespace ndis {

// FillProfileList sets the box text itself, so the partner's profile must be put in after it. The
// buttons come last because they are judged from that text. The default button is left alone, as
// the box doesn't have the focus yet.
void PartnerDialog::InitProfile(const PartnerEntries& shown)
{
    profileBox->lineEdit()->setMaxLength(static_cast<int>(NameCapacity));
    FillProfileList();
    profileBoxField.SetText(FromCp1252(shown.profile));
    UpdateProfileButtons(false);
}

void PartnerDialog::InitPhoneNumbers(const HostRecord* partner)
{
    if (partner && !CopyPhoneList(partner->phoneNumbers, workingNumbers)) {
        ShowMessage(Warn(FormatMessage(TextMemoryLowPhoneNumbers)));
    }
    // The rows come from workingNumbers, so the list is filled after the copy, and the buttons
    // after the list, as they depend on its selection.
    FillPhoneNumberList();
    UpdatePhoneNumberButtons(false);
}

// Blanks around the name don't count: " Office " looks up the profile Office.
std::string PartnerDialog::ProfileBoxText() const
{
    return std::string(TrimBlanks(FieldBytes(profileBox->currentText(), NameCapacity)));
}

void PartnerDialog::FillProfileList()
{
    // Kept because clear() also empties the line edit, which may hold a name the user is still
    // typing.
    const QString text = profileBox->currentText();
    profileBox->clear();
    for (const ProfileRecord& profile : session.Config.profiles) {
        profileBox->AddString(FromCp1252(profile.name));
    }
    // The default profile is offered even without a record of its own. With one, the loop above
    // has already listed it, and adding it again would show it twice.
    if (!HasDefaultProfileRecord(session.Config)) {
        profileBox->AddString(FromCp1252(DefaultProfileName));
    }
    // A profile just stored by the profile dialog becomes the one shown. The pointer is used once
    // and reset, so a later refill keeps the user's text.
    if (session.LastCommittedProfile) {
        profileBoxField.SetText(FromCp1252(session.LastCommittedProfile->name));
        session.LastCommittedProfile = nullptr;
    } else {
        profileBoxField.SetText(text);
    }
}

// Delete needs no editor, because this dialog does the deleting itself; New and Modify do. With
// setDefault, Enter opens the profile if the text names one and otherwise makes a new one.
void PartnerDialog::UpdateProfileButtons(bool setDefault)
{
    const ProfileButtonStates states = ProfileButtonsFor(session.Config, ProfileBoxText());
    profileNew->setEnabled(profileEditor != nullptr);
    profileModify->setEnabled(states.known && profileEditor != nullptr);
    profileDelete->setEnabled(states.deletable);
    if (setDefault) {
        (states.known ? profileModify : profileNew)->setDefault(true);
    }
}

void PartnerDialog::OnProfileFocusIn()
{
    UpdateProfileButtons(true);
}

void PartnerDialog::OnProfileTextEdited()
{
    // Every keystroke can change the answer: while the text names no profile New is the default,
    // and once it does Modify takes over.
    UpdateProfileButtons(true);
}

void PartnerDialog::OnProfileChosen(int index)
{
    profileBoxField.SetText(profileBox->itemText(index));
    UpdateProfileButtons(true);
}

void PartnerDialog::OnProfileFocusOut()
{
    okButton->setDefault(true);
}

// The refill puts the stored profile's name in the box, and the buttons are then judged from that
// name. The focus goes back from the button to the box, which keeps the default button set here.
void PartnerDialog::ProfileCommitted()
{
    FillProfileList();
    UpdateProfileButtons(true);
    profileBox->setFocus();
}

void PartnerDialog::OnProfileNewClicked()
{
    if (profileEditor &&
        profileEditor->Run(nullptr, profileBox->currentText(), nameField.Control()->text(), this) ==
            DialogResult::Ok) {
        ProfileCommitted();
    }
}

void PartnerDialog::OnProfileModifyClicked()
{
    if (!profileEditor) {
        return;
    }
    // The lookup has three outcomes: a stored record, the built-in default without a record, and
    // no such profile, in which case there is nothing to open.
    const ProfileLookup found = FindProfile(session.Config, ProfileBoxText());
    ProfileRecord* profile = nullptr;
    if (const auto* record = std::get_if<ProfileRecord*>(&found)) {
        profile = *record;
    } else if (std::holds_alternative<BuiltInDefaultProfile>(found)) {
        // The built-in default gets its record now; it stays even if the profile dialog is
        // cancelled.
        profile = AppendDefaultProfileRecord(session.Config);
        if (!profile) {
            ShowMessage(Warn(FormatMessage(TextMemoryLowProfile)));
            return;
        }
    } else {
        return;
    }
    if (profileEditor->Run(profile, profileBox->currentText(), nameField.Control()->text(), this) ==
        DialogResult::Ok) {
        ProfileCommitted();
    }
}

void PartnerDialog::OnProfileDeleteClicked()
{
    const ProfileLookup found = FindProfile(session.Config, ProfileBoxText());
    const auto* record = std::get_if<ProfileRecord*>(&found);
    // Only a stored record can be deleted; the built-in default and an unknown name both end here.
    if (!record) {
        return;
    }
    if (ShowMessage(AskYesNo(ProfileDeletionQuestion(session.Config, **record, editedPartner))) !=
        MessageAnswer::Yes) {
        return;
    }
    DeleteProfileForEveryPartner(session.Config, *record);
    FillProfileList();
    // FillProfileList has kept the old text, which is the name of the deleted profile, so it is
    // replaced by the default one.
    profileBoxField.SetText(FromCp1252(DefaultProfileName));
    UpdateProfileButtons(true);
    profileBox->setFocus();
}

void PartnerDialog::FillPhoneNumberList()
{
    // The row to select comes from the session: the phone number dialog names it after Ok,
    // OnPhoneDeleteClicked before deleting.
    phoneNumbers.Fill(workingNumbers, session.PhoneNumberToSelect);
}

void PartnerDialog::UpdatePhoneNumberButtons(bool setDefault)
{
    const bool selected = phoneNumbers.SelectedEntry() != nullptr;
    const bool editable = phoneNumberEditor != nullptr;
    phoneNew->setEnabled(editable);
    phoneCopy->setEnabled(selected && editable);
    phoneModify->setEnabled(selected && editable);
    phoneDelete->setEnabled(selected);
    if (setDefault) {
        (selected ? phoneModify : phoneNew)->setDefault(true);
    }
}

// Counts the working copy, which may already hold more or fewer numbers than the stored partner.
// It shows the message itself, so callers simply stop on false.
bool PartnerDialog::CheckPhoneNumberLimit()
{
    if (MayAddPhoneNumber(session.Config, editedPartner, workingNumbers.size())) {
        return true;
    }
    ShowMessage(Inform(FormatMessage(TextTooManyPhoneNumbers, static_cast<int>(PhoneNumberLimit))));
    return false;
}

void PartnerDialog::OnPhoneListFocusIn()
{
    UpdatePhoneNumberButtons(true);
}

void PartnerDialog::OnPhoneListSelectionChanged()
{
    UpdatePhoneNumberButtons(true);
}

void PartnerDialog::OnPhoneListFocusOut()
{
    okButton->setDefault(true);
}

void PartnerDialog::PhoneNumbersChanged()
{
    FillPhoneNumberList();
    UpdatePhoneNumberButtons(true);
    phoneList->setFocus();
}

// On anything but Ok the list, selection and focus stay as they are.
void PartnerDialog::RunPhoneNumberEditor(PhoneNumberEntry* entry, bool isCopy, bool incoming,
                                         bool outgoing)
{
    if (phoneNumberEditor && phoneNumberEditor->Run(workingNumbers, entry, isCopy, incoming,
                                                    outgoing, this) == DialogResult::Ok) {
        PhoneNumbersChanged();
    }
}

void PartnerDialog::OnPhoneNewClicked()
{
    if (CheckPhoneNumberLimit()) {
        // The partner's directions become the proposal: one that only accepts calls gets incoming
        // ticked and outgoing not.
        RunPhoneNumberEditor(nullptr, false, acceptCalls->isChecked(), establishCalls->isChecked());
    }
}

// A copy is meant for the other way round: an incoming number proposes an outgoing one.
void PartnerDialog::OnPhoneCopyClicked()
{
    PhoneNumberEntry* entry = phoneNumbers.SelectedEntry();
    if (CheckPhoneNumberLimit() && entry) {
        // The two flags are swapped on purpose: an entry with only DirOutgoing is passed as
        // incoming true, outgoing false. One with both keeps both.
        RunPhoneNumberEditor(entry, true, (entry->direction & DirOutgoing) != 0,
                             (entry->direction & DirIncoming) != 0);
    }
}

// No limit check, as changing an entry adds none.
void PartnerDialog::OnPhoneModifyClicked()
{
    if (PhoneNumberEntry* entry = phoneNumbers.SelectedEntry()) {
        RunPhoneNumberEditor(entry, false, (entry->direction & DirIncoming) != 0,
                             (entry->direction & DirOutgoing) != 0);
    }
}

// A double click doesn't depend on the Modify button being enabled, so the tests for a selected
// entry and for an editor in the methods called are needed.
void PartnerDialog::OnPhoneListDoubleClicked()
{
    OnPhoneModifyClicked();
}

void PartnerDialog::OnPhoneDeleteClicked()
{
    PhoneNumberEntry* entry = phoneNumbers.SelectedEntry();
    if (!entry) {
        return;
    }
    // Must be asked before the deletion, while the entry is still there to have a neighbour. The
    // list is refilled straight afterwards so that no row stands for the deleted entry.
    session.PhoneNumberToSelect = phoneNumbers.EntryBelowSelection();
    DeletePhoneNumber(workingNumbers, entry);
    PhoneNumbersChanged();
}

} // namespace ndis
