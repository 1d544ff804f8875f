/*
 * Edits the system settings of the session's configuration through a LocalSettingsEntry, which
 * stands between the controls and the model. Opening binds the field objects to the template's
 * controls, fills them from one entry and places the focus. OK reads a fresh entry back and checks
 * it, then either stores it and closes, or reports the problem and moves the focus to the control
 * concerned. The edits reach the configuration only after that check has passed, while the default
 * Ethernet address is filled in on opening.
 */
#include "dialogs/local_settings_dialog.h"

#include "config/format_limits.h"
#include "gui/drawing.h"
#include "gui/help_command.h"
#include "gui/picture_spot.h"
#include "platform/qt_text.h"
#include "resources/local_settings_template.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace ndis {

namespace {

// Limits how many characters can be typed; the range of the number is given separately when the
// field is bound.
constexpr int ChannelCountLength = 3;
// In octet order, since LocalSettingsControl indexes this array by an octet's distance from the
// first.
constexpr std::array<int, 4> OctetControls = {LocalIpOctet1, LocalIpOctet2, LocalIpOctet3,
                                              LocalIpOctet4};

// The fields refuse every character the code page cannot hold, so their text always converts.
std::string TextOf(const QLineEdit& edit)
{
    return ToCp1252(edit.text()).value_or(std::string());
}

} // namespace

LocalSettingsDialog::LocalSettingsDialog(Session& appSession, Platform seams, int focusControl,
                                         QWidget* parent)
    : TemplateDialog(TemplateLocalSettings, parent), session(appSession), platform(seams),
      helpContext(session, HelpLocalSettings, HelpMainWindow),
      channelCount(platform.beep), ipOctets{IpOctetEdit(platform.beep), IpOctetEdit(platform.beep),
                                            IpOctetEdit(platform.beep), IpOctetEdit(platform.beep)},
      x121Address(platform.beep), nui(platform.beep), pppId(platform.beep),
      ethernetAddress(platform.beep)
{
    new PictureSpot(*this, LocalSettingsHeaderBox, TranslatedText("ZELMAR"));
    // Binding comes before ShowSettings, which sets values through the bound fields. ShowSettings
    // also fills controllerBoxes, which ReadEntry dereferences without a null check, so both must
    // run before OK can be clicked.
    BindFields();
    ShowSettings();
    connect(control<QPushButton>(ButtonOk), &QPushButton::clicked, this,
            &LocalSettingsDialog::OnOkClicked);
    connect(control<QPushButton>(ButtonCancel), &QPushButton::clicked, this,
            &LocalSettingsDialog::reject);
    connect(control<QPushButton>(ButtonHelp), &QPushButton::clicked, this,
            &LocalSettingsDialog::OnHelpClicked);
    PlaceFocus(focusControl);
}

void LocalSettingsDialog::BindFields()
{
    channelCount.BindToControl(this, LocalChannelCount, LocalChannelFloor, LocalChannelCeiling);
    channelCount.Control()->setMaxLength(ChannelCountLength);
    BindOctetFields(ipOctets, this, OctetControls);
    x121Address.BindToControl(this, LocalX121Address, DecimalDigits);
    x121Address.Control()->setMaxLength(AddressCapacity);
    nui.BindToControl(this, LocalNui);
    // The writer puts this text into the file as it stands, so the character that starts a comment
    // is kept out here. The PPP ID below is treated alike.
    nui.RefuseCharacters(CommentStart);
    nui.Control()->setMaxLength(AddressCapacity);
    pppId.BindToControl(this, LocalPppId);
    pppId.RefuseCharacters(CommentStart);
    pppId.Control()->setMaxLength(AddressCapacity);
    ethernetAddress.BindToControl(this, LocalEthernetAddress, HexDigits);
    ethernetAddress.Control()->setMaxLength(MacAddressLength);
}

void LocalSettingsDialog::ShowSettings()
{
    const LocalSettingsEntry shown =
        LocalSettingsEntryOf(session.Config.system, session.Controllers);
    channelCount.SetValue(shown.channelCount);
    for (std::size_t i = 0; i < ipOctets.size(); ++i) {
        // An octet without a value leaves its field untouched, which differs from showing 0.
        if (shown.ipOctets[i]) {
            ipOctets[i].SetValue(*shown.ipOctets[i]);
        }
    }
    x121Address.SetText(FromCp1252(shown.x121Address));
    nui.SetText(FromCp1252(shown.nui));
    pppId.SetText(FromCp1252(shown.pppId));
    ethernetAddress.SetText(FromCp1252(shown.ethernetAddress));
    // The address shown is the one stored, even if the dialog is cancelled.
    FillDefaultEthernetAddress(session.Config.system);
    ShowControllers(shown.checkedControllers);
}

// Bit i of `checked` belongs to box i. With two controllers offered and `checked` equal to 1, box
// 0 is ticked, box 1 is cleared and the rest are disabled. The control ids must run on without
// gaps from LocalController0.
void LocalSettingsDialog::ShowControllers(std::uint16_t checked)
{
    const int offered = OfferedControllers(session.Controllers);
    for (int i = 0; i < static_cast<int>(controllerBoxes.size()); ++i) {
        QCheckBox* box = control<QCheckBox>(LocalController0 + i);
        // Disabled boxes are kept too, because ReadEntry goes through the whole array.
        controllerBoxes[static_cast<std::size_t>(i)] = box;
        if (i < offered) {
            box->setChecked((checked & (1u << i)) != 0);
        } else {
            box->setEnabled(false);
        }
    }
}

void LocalSettingsDialog::PlaceFocus(int focusControl)
{
    if (focusControl == LocalX121Address || focusControl == LocalPppId) {
        control<QLineEdit>(focusControl)->setFocus();
    } else {
        control<QPushButton>(ButtonOk)->setFocus();
    }
}

void LocalSettingsDialog::paintEvent(QPaintEvent* /*event*/)
{
    PaintDecoration(*this, session.HeaderBitmap, LocalSettingsHeaderBox, LightGreyKey);
}

// Takes the controls as they stand and judges nothing; CheckLocalSettings does that afterwards.
// Ticked boxes become a mask, so boxes 0 and 2 give 1 | 4 = 5.
LocalSettingsEntry LocalSettingsDialog::ReadEntry() const
{
    LocalSettingsEntry entry;
    for (std::size_t i = 0; i < controllerBoxes.size(); ++i) {
        if (controllerBoxes[i]->isChecked()) {
            entry.checkedControllers |= static_cast<std::uint16_t>(1u << i);
        }
    }
    entry.channelCount = channelCount.GetValue();
    entry.ipOctets = OctetEntriesOf(ipOctets);
    entry.x121Address = TextOf(*x121Address.Control());
    entry.nui = TextOf(*nui.Control());
    entry.pppId = TextOf(*pppId.Control());
    entry.ethernetAddress = TextOf(*ethernetAddress.Control());
    return entry;
}

void LocalSettingsDialog::OnOkClicked()
{
    const LocalSettingsEntry entry = ReadEntry();
    if (const std::optional<LocalSettingsProblem> problem =
            CheckLocalSettings(entry, session.Controllers)) {
        // Returning without accept() keeps the dialog open with everything the user typed.
        ShowProblem(*problem);
        return;
    }
    StoreLocalSettings(session.Config, entry, session.Controllers);
    accept();
}

void LocalSettingsDialog::ShowProblem(const LocalSettingsProblem& problem)
{
    platform.messages.Show(Inform(problem.message), this);
    // The focus is set after Show returns, so that the user can correct the named field directly.
    control<QWidget>(LocalSettingsControl(problem.field))->setFocus();
}

int LocalSettingsControl(LocalSettingsField field)
{
    switch (field) {
    case LocalSettingsField::Controllers:
        return LocalController0;
    case LocalSettingsField::ChannelCount:
        return LocalChannelCount;
    case LocalSettingsField::IpOctet1:
    case LocalSettingsField::IpOctet2:
    case LocalSettingsField::IpOctet3:
    case LocalSettingsField::IpOctet4:
        // For IpOctet3 the distance from IpOctet1 is 2, which picks LocalIpOctet3. This needs the
        // four enumerators to be consecutive and in the same order as OctetControls.
        return OctetControls[static_cast<std::size_t>(
            static_cast<int>(field) - static_cast<int>(LocalSettingsField::IpOctet1))];
    case LocalSettingsField::X121Address:
        return LocalX121Address;
    case LocalSettingsField::PppId:
        return LocalPppId;
    case LocalSettingsField::EthernetAddress:
        return LocalEthernetAddress;
    }
    // Reached for a field without a case above, so the caller still gets the id of a real control
    // to focus.
    return LocalChannelCount;
}

void LocalSettingsDialog::OnHelpClicked()
{
    HelpCommand(session, platform.help);
}

LocalSettingsDialogEditor::LocalSettingsDialogEditor(Session& appSession, Platform seams)
    : session(appSession), platform(seams)
{
}

DialogResult LocalSettingsDialogEditor::Run(int focusRequest, QWidget* parent)
{
    LocalSettingsDialog dialog(session, platform, focusRequest, parent);
    // The dialog lives only for this call, and exec() returns once it is closed. Every result but
    // Accepted, such as closing the window, counts as Cancel.
    return dialog.exec() == QDialog::Accepted ? DialogResult::Ok : DialogResult::Cancel;
}

} // namespace ndis
