/*
 * Lets the user enter or change one phone number with its directions and stores it in the caller's
 * working list. The constructor fills the controls, and after that the two direction boxes keep
 * each other from both being cleared. OK checks the number, then stores it, then leaves the entry
 * in the session for the caller and closes; a refusal at either step shows a message and keeps the
 * dialog open. The editor class runs the dialog modally and turns its outcome into a DialogResult.
 */
#include "dialogs/phone_number_dialog.h"

#include "config/format_limits.h"
#include "config/phone_number_rules.h"
#include "dialogs/field_text.h"
#include "gui/drawing.h"
#include "gui/help_command.h"
#include "gui/picture_spot.h"
#include "platform/qt_text.h"
#include "resources/phone_number_template.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace ndis {

// The directions come from the two arguments even when an entry is given; only the number is read
// from the entry. Session and list are held by reference and must outlive the dialog.
PhoneNumberDialog::PhoneNumberDialog(Session& appSession, const Platform& seams,
                                     PhoneNumbers& numbers, PhoneNumberEntry* editedEntry,
                                     bool copy, bool initialIncoming, bool initialOutgoing,
                                     QWidget* parent)
    : TemplateDialog(TemplatePhoneNumber, parent), session(appSession), platform(seams),
      helpContext(session, HelpPhoneNumber, HelpPartner), workingNumbers(numbers),
      entry(editedEntry), isCopy(copy), numberField(platform.beep),
      numberEdit(control<QLineEdit>(PhoneNumberField)),
      incomingBox(control<QCheckBox>(PhoneNumberIncoming)),
      outgoingBox(control<QCheckBox>(PhoneNumberOutgoing))
{
    new PictureSpot(*this, PhoneNumberHeaderBox, TranslatedText("ZELMAR"));
    // Bound before the stored number is set below, because the text is written through this field.
    numberField.BindToControl(this, PhoneNumberField, PhoneNumberChars);
    numberEdit->setMaxLength(static_cast<int>(PhoneNumberCapacity));
    incomingBox->setChecked(initialIncoming);
    outgoingBox->setChecked(initialOutgoing);
    // An existing number can be confirmed at once with OK, while a new one has to be typed first.
    if (entry) {
        numberField.SetText(FromCp1252(entry->number));
        control<QPushButton>(ButtonOk)->setFocus();
    } else {
        numberEdit->setFocus();
    }

    connect(control<QPushButton>(ButtonOk), &QPushButton::clicked, this,
            &PhoneNumberDialog::OnOkClicked);
    connect(control<QPushButton>(ButtonCancel), &QPushButton::clicked, this,
            &PhoneNumberDialog::reject);
    connect(control<QPushButton>(ButtonHelp), &QPushButton::clicked, this,
            &PhoneNumberDialog::OnHelpClicked);
    // clicked is sent for the user's clicks but not for setChecked, so the two handlers can set
    // each other's box without calling each other.
    connect(incomingBox, &QCheckBox::clicked, this, &PhoneNumberDialog::OnIncomingClicked);
    connect(outgoingBox, &QCheckBox::clicked, this, &PhoneNumberDialog::OnOutgoingClicked);
}

void PhoneNumberDialog::paintEvent(QPaintEvent* /*event*/)
{
    PaintDecoration(*this, session.HeaderBitmap, PhoneNumberHeaderBox, LightGreyKey);
}

void PhoneNumberDialog::OnOkClicked()
{
    // Not trimmed: the field admits no blank.
    const std::string number = FieldBytes(numberEdit->text(), PhoneNumberCapacity);
    // The number field is the dialog's only field, so every refusal returns to it.
    if (const auto problem = CheckPhoneNumber(workingNumbers, entry, isCopy, number)) {
        Refuse(Inform(problem->message));
        return;
    }
    // Each checked box adds its bit: both checked gives DirIncoming | DirOutgoing, one checked
    // gives that bit alone.
    const std::uint8_t direction =
        (incomingBox->isChecked() ? DirIncoming : 0) | (outgoingBox->isChecked() ? DirOutgoing : 0);
    // Null means the entry could not be stored. The session's selection is then left untouched and
    // the input stays on screen for another try.
    PhoneNumberEntry* stored = StorePhoneNumber(workingNumbers, entry, isCopy, number, direction);
    if (!stored) {
        Refuse(Warn(FormatMessage(TextMemoryLowPhoneNumbers)));
        return;
    }
    // Set before accept() ends the modal loop, so the caller finds it as soon as Run returns.
    session.PhoneNumberToSelect = stored;
    accept();
}

// Every refusal leaves the dialog open with the number field to correct.
void PhoneNumberDialog::Refuse(const MessageBox& box)
{
    platform.messages.Show(box, this);
    numberEdit->setFocus();
}

// At least one direction stays checked: clearing the only checked box checks the other.
void PhoneNumberDialog::OnIncomingClicked(bool checked)
{
    // With only incoming checked, a click that clears it checks outgoing, so the direction stored
    // by OK is not 0. The constructor does not enforce this for the initial values.
    if (!checked) {
        outgoingBox->setChecked(true);
    }
}

void PhoneNumberDialog::OnOutgoingClicked(bool checked)
{
    if (!checked) {
        incomingBox->setChecked(true);
    }
}

void PhoneNumberDialog::OnHelpClicked()
{
    HelpCommand(session, platform.help);
}

// Keeps a reference to the session, which must outlive the editor.
PhoneNumberDialogEditor::PhoneNumberDialogEditor(Session& appSession, const Platform& seams)
    : session(appSession), platform(seams)
{
}

// The dialog lives only for this call. Cancel returns without anything having been stored, because
// OnOkClicked alone writes to the list.
DialogResult PhoneNumberDialogEditor::Run(PhoneNumbers& workingNumbers, PhoneNumberEntry* entry,
                                          bool isCopy, bool initialIncoming, bool initialOutgoing,
                                          QWidget* parent)
{
    PhoneNumberDialog dialog(session, platform, workingNumbers, entry, isCopy, initialIncoming,
                             initialOutgoing, parent);
    return dialog.exec() == QDialog::Accepted ? DialogResult::Ok : DialogResult::Cancel;
}

} // namespace ndis
