// The partner dialog: construction, the partner's identity, directions and ISDN service, OK and
// Cancel. The protocol and the phone numbers and profiles have files of their own.
#include "dialogs/partner_dialog.h"

#include "config/format_limits.h"
#include "config/queries.h"
#include "dialogs/field_text.h"
#include "gui/drawing.h"
#include "gui/help_command.h"
#include "gui/picture_spot.h"
#include "gui/template_controls.h"
#include "platform/qt_text.h"
#include "resources/partner_template.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace ndis {

namespace {

// The order is that of the address. ReadEntries, InitIdentity and FieldControl reach an octet by
// its position in octetFields, and only the first field refuses 0, so swapping two ids here would
// swap two parts of the address.
constexpr std::array<int, 4> OctetControls = {PartnerIpOctet1, PartnerIpOctet2, PartnerIpOctet3,
                                              PartnerIpOctet4};

// Only this many characters of the service box are looked up, as it holds no more.
constexpr std::size_t ServiceTextCapacity = 31;

// The capacities are std::size_t because they also bound the byte strings read back in
// ReadEntries, while QLineEdit::setMaxLength takes an int.
int Capacity(std::size_t capacity)
{
    return static_cast<int>(capacity);
}

// Keeps an empty field apart from one that holds 0: an empty text gives none, the text "0" gives
// the value 0. GetValue alone returns a plain number and can't express "nothing entered".
std::optional<std::int32_t> ValueOrNone(const NumericEdit& field)
{
    if (field.Control()->text().isEmpty()) {
        return std::nullopt;
    }
    return field.GetValue();
}

// A dropped-down list takes the focus for a moment without the box losing it.
bool LosesFocus(const QEvent& event)
{
    // The type is tested first because the cast is only valid for a focus event; the && keeps it
    // from running on anything else that reaches the event filter.
    return event.type() == QEvent::FocusOut &&
           static_cast<const QFocusEvent&>(event).reason() != Qt::PopupFocusReason;
}

// The counterpart of LosesFocus: when a dropped-down list closes and hands the focus back, the box
// never really lost it, so that must not count as entering the box again.
bool GainsFocus(const QEvent& event)
{
    return event.type() == QEvent::FocusIn &&
           static_cast<const QFocusEvent&>(event).reason() != Qt::PopupFocusReason;
}

} // namespace

// Members are initialised in the order the class declares them. session and platform come first
// there, which is why helpContext, the fields and phoneNumbers can be built from the members.
// editedPartner stays null for a new partner until OK has stored it.
PartnerDialog::PartnerDialog(HostRecord* partner, Session& appSession, Platform seams,
                             PhoneNumberEditor* phoneNumberDialog, ProfileEditor* profileDialog,
                             QWidget* parent)
    : TemplateDialog(TemplatePartner, parent), session(appSession), platform(seams),
      phoneNumberEditor(phoneNumberDialog), profileEditor(profileDialog),
      helpContext(session, HelpPartner, HelpMainWindow), editedPartner(partner), protocolGroup(-1),
      nameField(platform.beep), octetFields{IpOctetEdit(platform.beep), IpOctetEdit(platform.beep),
                                            IpOctetEdit(platform.beep), IpOctetEdit(platform.beep)},
      serviceIndicatorField(platform.beep), addInfoField(platform.beep),
      localTelnoField(platform.beep), x121AddressField(platform.beep), pppIdField(platform.beep),
      pppPasswordField(platform.beep), serviceBoxField(platform.beep),
      profileBoxField(platform.beep), protocolBoxField(platform.beep), phoneNumbers(session)
{
    new PictureSpot(*this, PartnerHeaderBox, TranslatedText("ZELMAR"));
    // Must run before everything below: the connections and each Init method use the control
    // pointers and bound fields set here. The signals are connected before the values are filled
    // in, so the textChanged handlers of the service fields already run while InitService sets
    // them.
    BindControls();
    ConnectControls();
    // One snapshot feeds the Init methods. It is taken before InitDirections may add flags to the
    // stored record, so the boxes show what is in the snapshot and not the record as changed in
    // the meantime.
    const PartnerEntries shown = PartnerEntriesOf(partner);
    InitIdentity(shown);
    InitDirections(partner, shown);
    InitService(shown);
    InitProfile(shown);
    InitLocalTelno(shown);
    InitPhoneNumbers(partner);
    InitProtocol(shown);
    // An existing partner starts on OK, as its entries are already filled in; a new one starts on
    // the name, which has to be typed first.
    if (partner) {
        okButton->setFocus();
    } else {
        nameField.Control()->setFocus();
    }
}

PartnerDialog::~PartnerDialog() = default;

void PartnerDialog::BindControls()
{
    okButton = control<QPushButton>(ButtonOk);
    establishCalls = control<QCheckBox>(PartnerEstablishCalls);
    acceptCalls = control<QCheckBox>(PartnerAcceptCalls);
    callback = control<QCheckBox>(PartnerCallback);
    serviceBox = control<ComboBox>(PartnerService);
    profileBox = control<ComboBox>(PartnerProfile);
    profileNew = control<QPushButton>(PartnerProfileNew);
    profileDelete = control<QPushButton>(PartnerProfileDelete);
    profileModify = control<QPushButton>(PartnerProfileModify);
    speed64k = control<QRadioButton>(PartnerSpeed64k);
    speed56k = control<QRadioButton>(PartnerSpeed56k);
    protocolBox = control<ComboBox>(PartnerProtocol);
    chap = control<QCheckBox>(PartnerChap);
    pap = control<QCheckBox>(PartnerPap);
    noLineIdCheck = control<QCheckBox>(PartnerNoLineIdCheck);
    phoneNew = control<QPushButton>(PartnerPhoneNew);
    phoneCopy = control<QPushButton>(PartnerPhoneCopy);
    phoneDelete = control<QPushButton>(PartnerPhoneDelete);
    phoneModify = control<QPushButton>(PartnerPhoneModify);

    nameField.BindToControl(this, PartnerName);
    nameField.RefuseCharacters(SectionNameEnd);
    BindOctetFields(octetFields, this, OctetControls);
    // The ranges match the text lengths set later: 1 to 16 needs two digits, 0 to 255 three, and 0
    // to 9 one. Whoever widens a range has to widen the setMaxLength call in InitService or
    // InitLocalTelno too.
    serviceIndicatorField.BindToControl(this, PartnerServiceIndicator, 1, 16);
    addInfoField.BindToControl(this, PartnerAddInfo, 0, 255);
    localTelnoField.BindToControl(this, PartnerLocalTelno, 0, 9);
    x121AddressField.BindToControl(this, PartnerX121Address, DecimalDigits);
    pppIdField.BindToControl(this, PartnerPppId);
    pppIdField.RefuseCharacters(CommentStart);
    pppPasswordField.BindToControl(this, PartnerPppPassword);
    pppPasswordField.RefuseCharacters(CommentStart);
    // These three fields wrap the line edits inside the editable boxes, so the box pointers must
    // have been fetched above.
    serviceBoxField.Attach(serviceBox->lineEdit());
    profileBoxField.Attach(profileBox->lineEdit());
    protocolBoxField.Attach(protocolBox->lineEdit());
    // The list widget is taken from phoneNumbers, so it has to be bound before Control() is asked
    // for it.
    phoneNumbers.BindToControl(this, PartnerPhoneList);
    phoneList = phoneNumbers.Control();
}

// The choice of signal decides what counts as user input. clicked, activated and textEdited come
// from the user only, so setChecked and setText calls made by the handlers don't call them again.
// textChanged, used for the two service number fields, also reports values set by the program.
void PartnerDialog::ConnectControls()
{
    connect(okButton, &QPushButton::clicked, this, &PartnerDialog::OnOkClicked);
    connect(control<QPushButton>(ButtonCancel), &QPushButton::clicked, this,
            &PartnerDialog::reject);
    connect(control<QPushButton>(ButtonHelp), &QPushButton::clicked, this,
            &PartnerDialog::OnHelpClicked);
    connect(establishCalls, &QCheckBox::clicked, this, &PartnerDialog::OnEstablishCallsClicked);
    connect(acceptCalls, &QCheckBox::clicked, this, &PartnerDialog::OnAcceptCallsClicked);
    connect(serviceBox->lineEdit(), &QLineEdit::textEdited, this,
            &PartnerDialog::OnServiceTextEdited);
    connect(serviceBox, &QComboBox::activated, this, &PartnerDialog::OnServiceChosen);
    // textChanged and not textEdited: when a service is chosen or typed in the box, its handler
    // sets the two fields, and the box text must follow those changes as well. It ends there,
    // because setting the box text sends no textEdited.
    connect(serviceIndicatorField.Control(), &QLineEdit::textChanged, this,
            &PartnerDialog::OnServiceIndicatorChanged);
    connect(addInfoField.Control(), &QLineEdit::textChanged, this,
            &PartnerDialog::OnAddInfoChanged);

    connect(speed64k, &QRadioButton::clicked, this, &PartnerDialog::OnSpeed64kClicked);
    connect(speed56k, &QRadioButton::clicked, this, &PartnerDialog::OnSpeed56kClicked);
    connect(protocolBox, &QComboBox::activated, this, &PartnerDialog::OnProtocolChosen);
    connect(chap, &QCheckBox::clicked, this, &PartnerDialog::OnChapClicked);
    connect(pap, &QCheckBox::clicked, this, &PartnerDialog::OnPapClicked);

    connect(profileBox->lineEdit(), &QLineEdit::textEdited, this,
            &PartnerDialog::OnProfileTextEdited);
    connect(profileBox, &QComboBox::activated, this, &PartnerDialog::OnProfileChosen);
    connect(profileNew, &QPushButton::clicked, this, &PartnerDialog::OnProfileNewClicked);
    connect(profileModify, &QPushButton::clicked, this, &PartnerDialog::OnProfileModifyClicked);
    connect(profileDelete, &QPushButton::clicked, this, &PartnerDialog::OnProfileDeleteClicked);

    connect(phoneList, &QListWidget::itemSelectionChanged, this,
            &PartnerDialog::OnPhoneListSelectionChanged);
    // Only a double click on a row acts: one where no row is does nothing at all.
    connect(phoneList, &QListWidget::doubleClicked, this, &PartnerDialog::OnPhoneListDoubleClicked);
    connect(phoneNew, &QPushButton::clicked, this, &PartnerDialog::OnPhoneNewClicked);
    connect(phoneCopy, &QPushButton::clicked, this, &PartnerDialog::OnPhoneCopyClicked);
    connect(phoneModify, &QPushButton::clicked, this, &PartnerDialog::OnPhoneModifyClicked);
    connect(phoneDelete, &QPushButton::clicked, this, &PartnerDialog::OnPhoneDeleteClicked);

    // These widgets report focus changes through eventFilter, which has a branch for each of them.
    // A widget added there but not here would never be seen.
    const std::initializer_list<QWidget*> watched = {serviceBox,
                                                     serviceIndicatorField.Control(),
                                                     addInfoField.Control(),
                                                     protocolBox,
                                                     profileBox,
                                                     phoneList};
    for (QWidget* widget : watched) {
        widget->installEventFilter(this);
    }
}

void PartnerDialog::InitIdentity(const PartnerEntries& shown)
{
    nameField.Control()->setMaxLength(Capacity(NameCapacity));
    for (std::size_t i = 0; i < octetFields.size(); ++i) {
        if (shown.octets[i]) {
            octetFields[i].SetValue(*shown.octets[i]);
        }
    }
    if (!shown.name.empty()) {
        nameField.SetText(FromCp1252(shown.name));
    }
}

void PartnerDialog::InitDirections(HostRecord* partner, const PartnerEntries& shown)
{
    // A partner without any direction takes both, and keeps them even if this is cancelled.
    if (partner && !(partner->flags & (HostIn | HostOut))) {
        partner->flags |= HostIn | HostOut;
    }
    acceptCalls->setChecked(shown.directions.accept);
    establishCalls->setChecked(shown.directions.establish);
    callback->setChecked(shown.callback);
    // Runs last because it reads the two direction boxes and may untick the callback box that was
    // just set from the snapshot.
    ApplyCallbackRule();
}

// The lengths are set before the values, the list before the text. Setting the indicator already
// refreshes the box through textChanged, at that moment with the old additional value, so the box
// is only right once both fields are set.
void PartnerDialog::InitService(const PartnerEntries& shown)
{
    serviceBox->lineEdit()->setMaxLength(Capacity(ServiceTextCapacity));
    for (const StringId textId : ListedIsdnServices()) {
        serviceBox->AddString(FromCp1252(StringText(textId)));
    }
    serviceIndicatorField.Control()->setMaxLength(2);
    addInfoField.Control()->setMaxLength(3);
    serviceIndicatorField.SetValue(shown.serviceIndicator);
    addInfoField.SetValue(shown.addInfo);
    // Names the final pair of values whether or not the last SetValue changed a text, since
    // textChanged is silent when the text stays the same.
    SetServiceBoxFromFields();
}

void PartnerDialog::InitLocalTelno(const PartnerEntries& shown)
{
    localTelnoField.Control()->setMaxLength(1);
    // Without a stored digit the field stays empty, and ValueOrNone turns that back into none in
    // ReadEntries. Showing 0 instead would make it a real entry on OK.
    if (shown.localTelno) {
        localTelnoField.SetValue(*shown.localTelno);
    }
}

// Callback depends on the two direction boxes. Where it isn't allowed it is both unticked and
// disabled, so ReadEntries can't pick up a tick the user is unable to remove. Going back to an
// allowed combination enables the box but doesn't restore the tick.
void PartnerDialog::ApplyCallbackRule()
{
    const bool allowed = CallbackAllowed({establishCalls->isChecked(), acceptCalls->isChecked()});
    if (!allowed) {
        callback->setChecked(false);
    }
    callback->setEnabled(allowed);
}

// Which box was clicked matters because AfterDirectionClick may correct the pair, and the same two
// ticks can call for a different answer depending on the box that changed. The setChecked calls
// send no clicked signal, so this doesn't call itself.
void PartnerDialog::ApplyDirectionRule(bool establishClicked)
{
    ApplyCallbackRule();
    const CallDirections after = AfterDirectionClick(
        {establishCalls->isChecked(), acceptCalls->isChecked()}, establishClicked);
    establishCalls->setChecked(after.establish);
    acceptCalls->setChecked(after.accept);
}

void PartnerDialog::OnEstablishCallsClicked()
{
    ApplyDirectionRule(true);
}

void PartnerDialog::OnAcceptCallsClicked()
{
    ApplyDirectionRule(false);
}

// The box names the service of the two fields, or says that they name none. The program's own
// setting of the text is no edit of the box.
void PartnerDialog::SetServiceBoxFromFields()
{
    std::string text;
    // The indicator is narrowed to a byte, which its range of 1 to 16 fits.
    IsdnServiceText(static_cast<std::uint8_t>(serviceIndicatorField.GetValue()),
                    addInfoField.GetValue(), text);
    serviceBoxField.SetText(FromCp1252(text));
}

void PartnerDialog::OnServiceIndicatorChanged()
{
    SetServiceBoxFromFields();
}

void PartnerDialog::OnAddInfoChanged()
{
    SetServiceBoxFromFields();
}

// A typed name of a listed service sets the fields; anything else leaves them alone.
void PartnerDialog::OnServiceTextEdited()
{
    // Both numbers are looked up before either field is set. Setting the first field rewrites the
    // box text through OnServiceIndicatorChanged, so the text could no longer be relied on for the
    // second.
    std::uint8_t indicator = 0;
    std::uint8_t addInfo = 0;
    if (!IsdnServiceFromText(FieldBytes(serviceBox->currentText(), ServiceTextCapacity), indicator,
                             addInfo)) {
        return;
    }
    // A field that already holds the right number is left alone. If both do, no textChanged is
    // sent and the text the user is typing in the box is not replaced under the cursor.
    if (serviceIndicatorField.GetValue() != indicator) {
        serviceIndicatorField.SetValue(indicator);
    }
    if (addInfoField.GetValue() != addInfo) {
        addInfoField.SetValue(addInfo);
    }
}

// Looks up the text of the chosen row itself, so it doesn't depend on what the box shows at that
// moment. A row that names no listed service leaves both fields as they are.
void PartnerDialog::OnServiceChosen(int index)
{
    std::uint8_t indicator = 0;
    std::uint8_t addInfo = 0;
    if (IsdnServiceFromText(FieldBytes(serviceBox->itemText(index), ServiceTextCapacity), indicator,
                            addInfo)) {
        serviceIndicatorField.SetValue(indicator);
        addInfoField.SetValue(addInfo);
    }
}

// A name typed only halfway has changed neither field, so on leaving the box its text is replaced
// by the one that fits the fields. The fields decide: they are what ReadEntries takes, never the
// box text.
void PartnerDialog::OnServiceFocusOut()
{
    SetServiceBoxFromFields();
}

// Writes 0 back through SetValue, so that the field's own handling settles what it shows, as 0
// lies below its range of 1 to 16. If the text changes, the service box follows through
// textChanged. Other values keep their text.
void PartnerDialog::OnServiceIndicatorFocusOut()
{
    if (serviceIndicatorField.GetValue() == 0) {
        serviceIndicatorField.SetValue(0);
    }
}

// Here 0 is within the range of 0 to 255, so writing it back can change how the field shows it but
// not the value meant.
void PartnerDialog::OnAddInfoFocusOut()
{
    if (addInfoField.GetValue() == 0) {
        addInfoField.SetValue(0);
    }
}

void PartnerDialog::OnHelpClicked()
{
    HelpCommand(session, platform.help);
}

// Nothing is stored until the check has passed. A problem or a failed store leaves the dialog open
// with the entries as typed, so the user can correct them and press OK again or cancel.
void PartnerDialog::OnOkClicked()
{
    // Read once, so that the entries stored are exactly the ones checked.
    const PartnerEntries entries = ReadEntries();
    if (const auto problem = CheckPartnerEntries(session.Config, editedPartner, entries)) {
        ShowMessage(Inform(problem->message));
        // The message comes first and the focus second, so the cursor is in the offending field
        // once the user has closed the box.
        FieldControl(problem->field)->setFocus();
        return;
    }
    HostRecord* stored =
        StorePartnerEntries(session.Config, editedPartner, entries, workingNumbers);
    // Null means that memory ran out. editedPartner and CurrentHost are set only after this test,
    // so a failure leaves both as they were.
    if (!stored) {
        ShowMessage(Warn(FormatMessage(TextMemoryLowHost)));
        return;
    }
    editedPartner = stored;
    session.CurrentHost = stored;
    done(static_cast<int>(DialogResult::Ok));
}

// QDialog sends Esc and the close button here too. The working copy is dropped and the stored
// partner's own numbers stay as they were. done is called directly so that exec returns the
// DialogResult value Run compares with, not QDialog's own code.
void PartnerDialog::reject()
{
    DeletePhoneList(workingNumbers);
    done(static_cast<int>(DialogResult::Cancel));
}

// Collects the entries without judging them; that is left to CheckPartnerEntries. Texts are read
// with the capacity of the place they are meant for. The phone numbers themselves travel
// separately, as workingNumbers, and only their count is needed here.
PartnerEntries PartnerDialog::ReadEntries() const
{
    PartnerEntries entries;
    entries.name = FieldBytes(nameField.Control()->text(), NameCapacity);
    entries.octets = OctetEntriesOf(octetFields);
    entries.directions = {establishCalls->isChecked(), acceptCalls->isChecked()};
    entries.callback = callback->isChecked();
    entries.serviceIndicator = serviceIndicatorField.GetValue();
    entries.addInfo = addInfoField.GetValue();
    entries.profile = FieldBytes(profileBox->currentText(), NameCapacity);
    entries.localTelno = ValueOrNone(localTelnoField);
    // The protocol goes along as text together with the line speed, because the number a text
    // stands for depends on the speed chosen.
    entries.protocolText = FieldBytes(protocolBox->currentText(), ProtocolTextCapacity);
    entries.lineSpeed56k = LineSpeed56k();
    entries.x121Address = FieldBytes(x121AddressField.Control()->text(), AddressCapacity);
    entries.pppId = FieldBytes(pppIdField.Control()->text(), AddressCapacity);
    entries.pppPassword = FieldBytes(pppPasswordField.Control()->text(), AddressCapacity);
    entries.chap = chap->isChecked();
    entries.pap = pap->isChecked();
    entries.noLineIdCheck = noLineIdCheck->isChecked();
    entries.phoneNumberCount = workingNumbers.size();
    return entries;
}

QWidget* PartnerDialog::FieldControl(PartnerField field) const
{
    switch (field) {
    case PartnerField::Name:
        return nameField.Control();
    case PartnerField::IpOctet1:
    case PartnerField::IpOctet2:
    case PartnerField::IpOctet3:
    case PartnerField::IpOctet4:
        // Relies on the four octet enumerators following each other in PartnerField: for IpOctet3
        // the difference to IpOctet1 is 2, the index of the third field. Putting another
        // enumerator between them would pick the wrong one.
        return octetFields[static_cast<std::size_t>(static_cast<int>(field) -
                                                    static_cast<int>(PartnerField::IpOctet1))]
            .Control();
    case PartnerField::Profile:
        return profileBox;
    case PartnerField::Service:
        return serviceBox;
    case PartnerField::Protocol:
        return protocolBox;
    case PartnerField::X121Address:
        return x121AddressField.Control();
    case PartnerField::PppId:
        return pppIdField.Control();
    case PartnerField::PhoneNumberList:
        return phoneList;
    }
    // Reached only by a value without a case above; it still returns a real control, as
    // OnOkClicked calls setFocus on the result without a test.
    return nameField.Control();
}

MessageAnswer PartnerDialog::ShowMessage(const MessageBox& box)
{
    return platform.messages.Show(box, this);
}

void PartnerDialog::paintEvent(QPaintEvent* /*event*/)
{
    PaintDecoration(*this, session.HeaderBitmap, PartnerHeaderBox, LightGreyKey);
}

// Only watches: the handlers run before the widget gets the event, and the result is the base
// class's, so focus handling itself goes on as usual. Gaining the focus matters only for the
// profile box and the phone list, which take over the default button while they have it.
bool PartnerDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == serviceBox && LosesFocus(*event)) {
        OnServiceFocusOut();
    } else if (watched == serviceIndicatorField.Control() && LosesFocus(*event)) {
        OnServiceIndicatorFocusOut();
    } else if (watched == addInfoField.Control() && LosesFocus(*event)) {
        OnAddInfoFocusOut();
    } else if (watched == protocolBox && LosesFocus(*event)) {
        OnProtocolFocusOut();
    } else if (watched == profileBox && GainsFocus(*event)) {
        OnProfileFocusIn();
    } else if (watched == profileBox && LosesFocus(*event)) {
        OnProfileFocusOut();
    } else if (watched == phoneList && GainsFocus(*event)) {
        OnPhoneListFocusIn();
    } else if (watched == phoneList && LosesFocus(*event)) {
        OnPhoneListFocusOut();
    }
    return TemplateDialog::eventFilter(watched, event);
}

// Keeps a reference to the session and the bare editor pointers, so all of them must outlive this
// object.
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
    // Each run builds a new dialog, so its working phone list starts empty and nothing is carried
    // over from a cancelled run except through the session.
    PartnerDialog dialog(partner, session, platform, phoneNumbers, profiles, parent);
    // Whatever code exec returns other than Ok counts as Cancel, so callers have just two outcomes
    // to handle.
    return dialog.exec() == static_cast<int>(DialogResult::Ok) ? DialogResult::Ok
                                                               : DialogResult::Cancel;
}

} // namespace ndis
