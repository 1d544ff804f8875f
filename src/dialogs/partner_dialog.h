#pragma once

#include "config/partner_rules.h"
#include "dialogs/editors.h"
#include "dialogs/octet_fields.h"
#include "dialogs/phone_number_list.h"
#include "fields/filtered_edit.h"
#include "fields/ip_octet_edit.h"
#include "fields/numeric_edit.h"
#include "fields/plain_edit.h"
#include "gui/dialog_builder.h"
#include "gui/help_context.h"
#include "gui/session.h"
#include "platform/platform.h"

#include <array>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ndis {

class ComboBox;
class ListBox;

// The dialog for one communication partner (template 105): its name and address, the call
// directions, the ISDN service, the protocol with its own settings, the profile and the phone
// numbers. It edits the stored partner in place, or appends a new one, only when OK finds every
// entry valid; phone numbers are edited on a working copy until then. Profile changes made from
// here stand at once, whatever the dialog ends with.
//
// The phone number and profile dialogs are reached through the editors; without one, the
// buttons that would open it are disabled.
class PartnerDialog : public TemplateDialog
{
    Q_OBJECT

public:
    // `partner` is the stored partner to change, or null for a new one. The dialog ends with a
    // DialogResult.
    PartnerDialog(HostRecord* partner, Session& appSession, Platform seams,
                  PhoneNumberEditor* phoneNumberDialog, ProfileEditor* profileDialog,
                  QWidget* parent = nullptr);
    ~PartnerDialog() override;

    // Protocol (partner_dialog_protocol.cpp).
    void FillProtocolList(bool lineSpeed56k, bool setButtons);
    // `protocol` is a protocol number, or -1 for a text that names none.
    void ShowProtocolSettings(int protocol);
    void UpdateAuthentication();

    // Profile and phone numbers (partner_dialog_phones.cpp).
    void FillProfileList();
    void UpdateProfileButtons(bool setDefault);
    void FillPhoneNumberList();
    void UpdatePhoneNumberButtons(bool setDefault);
    bool CheckPhoneNumberLimit();

protected:
    // Cancel, Esc and the window's Close command.
    void reject() override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BindControls();
    void ConnectControls();
    void InitIdentity(const PartnerEntries& shown);
    void InitDirections(HostRecord* partner, const PartnerEntries& shown);
    void InitService(const PartnerEntries& shown);
    void InitProfile(const PartnerEntries& shown);
    void InitLocalTelno(const PartnerEntries& shown);
    void InitPhoneNumbers(const HostRecord* partner);
    void InitProtocol(const PartnerEntries& shown);
    void ApplyCallbackRule();
    void ApplyDirectionRule(bool establishClicked);
    void SetServiceBoxFromFields();

    void OnOkClicked();
    void OnHelpClicked();
    void OnEstablishCallsClicked();
    void OnAcceptCallsClicked();
    void OnServiceTextEdited();
    void OnServiceChosen(int index);
    void OnServiceFocusOut();
    void OnServiceIndicatorChanged();
    void OnAddInfoChanged();
    void OnServiceIndicatorFocusOut();
    void OnAddInfoFocusOut();

    void OnSpeed64kClicked();
    void OnSpeed56kClicked();
    void OnProtocolChosen(int index);
    void OnProtocolFocusOut();
    void OnChapClicked();
    void OnPapClicked();
    void SpeedChanged();

    void OnProfileFocusIn();
    void OnProfileTextEdited();
    void OnProfileChosen(int index);
    void OnProfileFocusOut();
    void OnProfileNewClicked();
    void OnProfileModifyClicked();
    void OnProfileDeleteClicked();
    void ProfileCommitted();

    void OnPhoneListFocusIn();
    void OnPhoneListSelectionChanged();
    void OnPhoneListDoubleClicked();
    void OnPhoneListFocusOut();
    void OnPhoneNewClicked();
    void OnPhoneCopyClicked();
    void OnPhoneModifyClicked();
    void OnPhoneDeleteClicked();
    void RunPhoneNumberEditor(PhoneNumberEntry* entry, bool isCopy, bool incoming, bool outgoing);
    void PhoneNumbersChanged();

    PartnerEntries ReadEntries() const;
    QWidget* FieldControl(PartnerField field) const;
    bool LineSpeed56k() const;
    // The protocol number the protocol box's text names at the chosen speed, -1 for none.
    int ProtocolOfBox() const;
    std::string ProfileBoxText() const; // trimmed
    MessageAnswer ShowMessage(const MessageBox& box);

    Session& session;
    Platform platform;
    PhoneNumberEditor* phoneNumberEditor;
    ProfileEditor* profileEditor;
    HelpContextScope helpContext;

    HostRecord* editedPartner;
    PhoneNumbers workingNumbers;
    int protocolGroup;

    PlainEdit nameField;
    OctetFields octetFields;
    NumericEdit serviceIndicatorField;
    NumericEdit addInfoField;
    NumericEdit localTelnoField;
    FilteredEdit x121AddressField;
    PlainEdit pppIdField;
    PlainEdit pppPasswordField;
    PlainEdit serviceBoxField;
    PlainEdit profileBoxField;
    PlainEdit protocolBoxField;
    PhoneNumberList phoneNumbers;

    QPushButton* okButton = nullptr;
    QCheckBox* establishCalls = nullptr;
    QCheckBox* acceptCalls = nullptr;
    QCheckBox* callback = nullptr;
    ComboBox* serviceBox = nullptr;
    ComboBox* profileBox = nullptr;
    QPushButton* profileNew = nullptr;
    QPushButton* profileDelete = nullptr;
    QPushButton* profileModify = nullptr;
    QRadioButton* speed64k = nullptr;
    QRadioButton* speed56k = nullptr;
    ComboBox* protocolBox = nullptr;
    QCheckBox* chap = nullptr;
    QCheckBox* pap = nullptr;
    QCheckBox* noLineIdCheck = nullptr;
    ListBox* phoneList = nullptr;
    QPushButton* phoneNew = nullptr;
    QPushButton* phoneCopy = nullptr;
    QPushButton* phoneDelete = nullptr;
    QPushButton* phoneModify = nullptr;
};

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
