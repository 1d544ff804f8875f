#pragma once

#include "app/dialog_builder.h"
#include "app/session.h"

class QLabel;

namespace ndis {

// The About box (template 100): the program's version beside its picture. It has no Help
// button; F1 shows the help index, since its context 105 has no topic.
class AboutDialog : public TemplateDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(Session& session);
    ~AboutDialog() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Session& session;
    QLabel* versionText;
};

} // namespace ndis
