#pragma once

#include "dialogs/editors.h"
#include "fields/filtered_edit.h"
#include "gui/dialog_builder.h"
#include "gui/help_context.h"
#include "gui/session.h"
#include "platform/platform.h"

class QCheckBox;
class QLineEdit;

namespace ndis {

// One phone number of a partner and its directions (template 108), over the partner dialog's
// working list: `editedEntry` is changed in place (`copy` false), copied into a new entry (`copy`
// true), or null for a new number. OK stores only once every check passed, appends a new entry
// at the end of the list and names the stored entry in PhoneNumberToSelect.
class PhoneNumberDialog : public TemplateDialog
{
    Q_OBJECT

public:
    PhoneNumberDialog(Session& appSession, const Platform& seams, PhoneNumbers& numbers,
                      PhoneNumberEntry* editedEntry, bool copy, bool initialIncoming,
                      bool initialOutgoing, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnOkClicked();
    void OnIncomingClicked(bool checked);
    void OnOutgoingClicked(bool checked);
    void OnHelpClicked();
    void Refuse(const MessageBox& box);

    Session& session;
    Platform platform;
    HelpContextScope helpContext;
    PhoneNumbers& workingNumbers;
    PhoneNumberEntry* entry;
    bool isCopy;
    FilteredEdit numberField;
    QLineEdit* numberEdit;
    QCheckBox* incomingBox;
    QCheckBox* outgoingBox;
};

// The partner dialog's way to the phone number dialog.
class PhoneNumberDialogEditor : public PhoneNumberEditor
{
public:
    PhoneNumberDialogEditor(Session& appSession, const Platform& seams);

    DialogResult Run(PhoneNumbers& workingNumbers, PhoneNumberEntry* entry, bool isCopy,
                     bool initialIncoming, bool initialOutgoing, QWidget* parent) override;

private:
    Session& session;
    Platform platform;
};

} // namespace ndis
