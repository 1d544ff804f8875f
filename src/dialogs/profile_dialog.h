#pragma once

#include "config/profile_rules.h"
#include "dialogs/editors.h"
#include "fields/numeric_edit.h"
#include "fields/plain_edit.h"
#include "gui/dialog_builder.h"
#include "gui/help_context.h"
#include "gui/session.h"
#include "platform/platform.h"

#include <initializer_list>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace ndis {

// One connection profile (template 106): dial attempt blocking, the B channels it uses and its
// short hold times. Edits `edited`, or a new profile when it is null, whose name is proposed
// from the partner dialog's profile box text and partner name. OK stores only once every check
// passed, renames the partners of a renamed profile, sets `changed` and names the profile in
// LastCommittedProfile; Cancel changes nothing.
class ProfileDialog : public TemplateDialog
{
    Q_OBJECT

public:
    ProfileDialog(Session& appSession, const Platform& seams, ProfileRecord* edited,
                  const QString& profileBoxText, const QString& partnerName, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void BindFields();
    void ShowEntries(const ProfileEntries& shown);
    void ShowNewProfile(const QString& profileBoxText, const QString& partnerName);

    void ApplyChannelModeRule();
    void ApplyBlockingRule();
    void ApplyInactivityRule();
    void ApplyMaxConnectionTimeRule();
    void Enable(std::initializer_list<int> ids, bool enabled);

    void OnStaticClicked();
    void OnDynamicClicked();
    void OnBlockingDisabledClicked();
    void OnInactivityTimeoutClicked();
    void OnMaxConnectionTimeClicked();
    void OnOkClicked();
    void OnHelpClicked();

    ProfileEntries Entries() const;
    void Focus(int id);
    static int FieldControl(ProfileField field);

    Session& session;
    Platform platform;
    HelpContextScope helpContext;
    ProfileRecord* profile;
    PlainEdit nameField;
    NumericEdit maxFailField;
    NumericEdit blockTimeField;
    NumericEdit inactivityTimeoutField;
    NumericEdit maxConnectionTimeField;
    NumericEdit staticCountField;
    NumericEdit dynamicFromField;
    NumericEdit dynamicUpToField;
    QLineEdit* nameEdit;
    QRadioButton* staticButton;
    QRadioButton* dynamicButton;
    QCheckBox* blockingDisabledBox;
    QCheckBox* inactivityTimeoutBox;
    QCheckBox* maxConnectionTimeBox;
};

// The partner dialog's way to the profile dialog.
class ProfileDialogEditor : public ProfileEditor
{
public:
    ProfileDialogEditor(Session& appSession, const Platform& seams);

    DialogResult Run(ProfileRecord* profile, const QString& profileBoxText,
                     const QString& partnerNameText, QWidget* parent) override;

private:
    Session& session;
    Platform platform;
};

} // namespace ndis
