#pragma once

#include "gui/dialog_builder.h"
#include "gui/help_context.h"
#include "gui/session.h"
#include "platform/help.h"

class QLabel;
class QPushButton;

namespace ndis {

// Offers to restart the computer after the configuration was saved as the driver's file
// (template 125). Ends with one of its three results; Esc and the Close command are Cancel.
class RestartDialog : public TemplateDialog
{
    Q_OBJECT

public:
    enum Result {
        RestartSystem = 1,
        CancelLeaving = 2,
        LeaveWithoutRestart = 7,
    };

    RestartDialog(Session& appSession, Help& appHelp);

    void reject() override;

private:
    void OnRestartSystemClicked();
    void OnNoRestartClicked();
    void OnHelpClicked();

    Session& session;
    Help& help;
    HelpContextScope helpContext;
    QPushButton* cancelButton;
    QLabel* savedPathText;
};

} // namespace ndis
