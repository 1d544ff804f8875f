#pragma once

#include "config/local_settings_rules.h"
#include "dialogs/editors.h"
#include "dialogs/octet_fields.h"
#include "fields/filtered_edit.h"
#include "fields/ip_octet_edit.h"
#include "fields/numeric_edit.h"
#include "fields/plain_edit.h"
#include "gui/dialog_builder.h"
#include "gui/help_context.h"
#include "gui/session.h"
#include "platform/platform.h"

#include <array>

class QCheckBox;
class QLineEdit;

namespace ndis {

// The local system settings (template 104): the B channels the driver may use, this computer's
// IP, X.121 and Ethernet addresses, NUI and PPP ID, and which of the installed controllers the
// driver may use. `focusControl` is LocalX121Address or LocalPppId to start on that field, 0 (or
// any other id) for the usual focus on OK.
//
// Opening fills in the default Ethernet address when there is none; that stays even when the
// dialog is cancelled. OK stores everything only when every check passed, and marks the
// configuration changed.
class LocalSettingsDialog : public TemplateDialog
{
    Q_OBJECT

public:
    LocalSettingsDialog(Session& appSession, Platform seams, int focusControl,
                        QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void BindFields();
    void ShowSettings();
    void ShowControllers(std::uint16_t checked);
    void PlaceFocus(int focusControl);

    void OnOkClicked();
    void OnHelpClicked();

    LocalSettingsEntry ReadEntry() const;
    void ShowProblem(const LocalSettingsProblem& problem);

    Session& session;
    Platform platform;
    HelpContextScope helpContext;

    NumericEdit channelCount;
    OctetFields ipOctets;
    FilteredEdit x121Address;
    PlainEdit nui;
    PlainEdit pppId;
    FilteredEdit ethernetAddress;
    std::array<QCheckBox*, MaxControllers> controllerBoxes{};
};

// The control of a field the checks name (of an octet, its own).
int LocalSettingsControl(LocalSettingsField field);

// The main window's way into the local system settings dialog.
class LocalSettingsDialogEditor : public LocalSettingsEditor
{
public:
    LocalSettingsDialogEditor(Session& appSession, Platform seams);

    DialogResult Run(int focusRequest, QWidget* parent) override;

private:
    Session& session;
    Platform platform;
};

} // namespace ndis
