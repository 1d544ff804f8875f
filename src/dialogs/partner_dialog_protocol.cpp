// The partner dialog's line speed, protocol and protocol-specific settings.
#include "config/format_limits.h"
#include "config/queries.h"
#include "config/tables.h"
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
#include <QRadioButton>

namespace ndis {

namespace {

// protocolGroup before any protocol was shown, and for a text that names no protocol.
constexpr int UnrecognisedProtocol = -1;

// Hidden and shown as one block by ShowProtocolSettings. Being visible does not mean being
// enabled: UpdateAuthentication separately disables all of these except the two check boxes and
// their label.
constexpr std::array PppControls = {
    PartnerPppIdLabel, PartnerPppPasswordLabel, PartnerAuthenticationLabel,
    PartnerPppId,      PartnerPppPassword,      PartnerChap,
    PartnerPap,        PartnerNoLineIdCheck,
};
constexpr std::array X25Controls = {PartnerX121AddressLabel, PartnerX121Address};

// The index must be a valid row of the table. A negative "not found" result would become a huge
// index through the cast, so callers test for it first.
const ProtocolEntry& Row(int protocol)
{
    return ProtocolTable[static_cast<std::size_t>(protocol)];
}

} // namespace

// The order matters: the list is filled before the stored text is set, because filling clears the
// box, and the speed button is set before ProtocolOfBox reads it to choose the row.
void PartnerDialog::InitProtocol(const PartnerEntries& shown)
{
    // Drops the group shown before, so that the comparison in ShowProtocolSettings does not rest
    // on a stale value.
    protocolGroup = UnrecognisedProtocol;
    protocolBox->lineEdit()->setMaxLength(static_cast<int>(ProtocolTextCapacity));
    for (QLineEdit* field :
         {x121AddressField.Control(), pppIdField.Control(), pppPasswordField.Control()}) {
        field->setMaxLength(static_cast<int>(AddressCapacity));
    }
    FillProtocolList(shown.lineSpeed56k, true);
    protocolBoxField.SetText(FromCp1252(shown.protocolText));
    ShowProtocolSettings(ProtocolOfBox());
    x121AddressField.SetText(FromCp1252(shown.x121Address));
    chap->setChecked(shown.chap);
    pap->setChecked(shown.pap);
    noLineIdCheck->setChecked(shown.noLineIdCheck);
    pppIdField.SetText(FromCp1252(shown.pppId));
    pppPasswordField.SetText(FromCp1252(shown.pppPassword));
    // setChecked sends no clicked signal, so the controls that depend on CHAP and PAP are brought
    // into line here.
    UpdateAuthentication();
}

// Rebuilds the list for one speed and keeps the text in the box, even when none of the new rows
// matches it.
void PartnerDialog::FillProtocolList(bool lineSpeed56k, bool setButtons)
{
    // Must be read before clear(), which empties the edit line along with the rows.
    const QString kept =
        FromCp1252(TrimBlanks(FieldBytes(protocolBox->currentText(), ProtocolTextCapacity)));
    protocolBox->clear();
    for (const int protocol : ProtocolsOfferedAt(lineSpeed56k)) {
        protocolBox->AddString(FromCp1252(StringText(Row(protocol).textId)));
    }
    protocolBoxField.SetText(kept);
    if (setButtons) {
        (lineSpeed56k ? speed56k : speed64k)->setChecked(true);
    }
}

// A negative protocol means the text was not recognised. The speed buttons then keep the state the
// last recognised protocol gave them, and only the settings area changes.
void PartnerDialog::ShowProtocolSettings(int protocol)
{
    if (protocol >= 0) {
        // Such a protocol disables both speed buttons but leaves the checked one checked, so
        // LineSpeed56k still has an answer for the next lookup.
        const bool anySpeed = (Row(protocol).flags & ProtoAsync) != 0;
        speed64k->setEnabled(!anySpeed);
        speed56k->setEnabled(!anySpeed);
        // The right controls are already visible when the group is unchanged. The speed buttons
        // had to be updated before this return, since two protocols of one group may differ in
        // ProtoAsync.
        if (ProtocolSettingsGroup(protocol) == protocolGroup) {
            return;
        }
    }
    // Everything is hidden first, so whichever branch follows leaves exactly one block or one text
    // visible.
    for (const int id : PppControls) {
        control<QWidget>(id)->hide();
    }
    for (const int id : X25Controls) {
        control<QWidget>(id)->hide();
    }
    control<QWidget>(PartnerNoSettingsText)->hide();
    control<QWidget>(PartnerUnknownProtocolText)->hide();

    protocolGroup = protocol >= 0 ? ProtocolSettingsGroup(protocol) : UnrecognisedProtocol;
    if (protocolGroup == UnrecognisedProtocol) {
        control<QWidget>(PartnerUnknownProtocolText)->show();
    } else if (protocolGroup == ProtoX25) {
        for (const int id : X25Controls) {
            control<QWidget>(id)->show();
        }
    } else if (protocolGroup == ProtoPpp) {
        for (const int id : PppControls) {
            control<QWidget>(id)->show();
        }
    } else {
        control<QWidget>(PartnerNoSettingsText)->show();
    }
}

void PartnerDialog::UpdateAuthentication()
{
    const bool authenticated = Authenticated(chap->isChecked(), pap->isChecked());
    if (!authenticated) {
        // Cleared as well as disabled, so a check made earlier cannot stay set where the user can
        // no longer change it. The ID and password texts are left as they are.
        noLineIdCheck->setChecked(false);
    }
    for (const int id : {static_cast<int>(PartnerNoLineIdCheck), static_cast<int>(PartnerPppId),
                         static_cast<int>(PartnerPppIdLabel), static_cast<int>(PartnerPppPassword),
                         static_cast<int>(PartnerPppPasswordLabel)}) {
        control<QWidget>(id)->setEnabled(authenticated);
    }
}

bool PartnerDialog::LineSpeed56k() const
{
    return speed56k->isChecked();
}

// Depends on the speed button as well as on the text, so the button must be up to date before the
// call.
int PartnerDialog::ProtocolOfBox() const
{
    return FindProtocolByText(
        TrimBlanks(FieldBytes(protocolBox->currentText(), ProtocolTextCapacity)), LineSpeed56k());
}

// The same text stands for the other speed's row now, or for none when that speed lacks it.
void PartnerDialog::SpeedChanged()
{
    FillProtocolList(LineSpeed56k(), true);
    ShowProtocolSettings(ProtocolOfBox());
}

void PartnerDialog::OnSpeed64kClicked()
{
    SpeedChanged();
}

void PartnerDialog::OnSpeed56kClicked()
{
    SpeedChanged();
}

// Looks up the chosen row's own text, so the result does not depend on whether the edit line has
// taken over the choice yet.
void PartnerDialog::OnProtocolChosen(int index)
{
    ShowProtocolSettings(FindProtocolByText(
        FieldBytes(protocolBox->itemText(index), ProtocolTextCapacity), LineSpeed56k()));
}

// Covers text typed into the box without choosing a row.
void PartnerDialog::OnProtocolFocusOut()
{
    ShowProtocolSettings(ProtocolOfBox());
}

void PartnerDialog::OnChapClicked()
{
    UpdateAuthentication();
}

void PartnerDialog::OnPapClicked()
{
    UpdateAuthentication();
}

} // namespace ndis
