#pragma once

#include "gui/dialog_builder.h"
#include "gui/help_context.h"
#include "gui/session.h"

class QLabel;

namespace ndis {

// The About box (template 100): the program's version beside its picture. It has no Help
// button; F1 shows the help index, since its context 105 has no topic.
class AboutDialog : public TemplateDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(Session& appSession);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Session& session;
    HelpContextScope helpContext;
    QLabel* versionText;
};

} // namespace ndis
