#pragma once

#include "gui/dialog_units.h"
#include "resources/templates.h"

#include <QDialog>
#include <QString>

namespace ndis {

// Turns `dialog` into the template: font, caption, window decoration, fixed client size and
// position, and every control in template order, which makes the focus chain the tab order.
// Controls are named "id<N>"; controls without an id get no name. Returns the base units the
// layout was computed with.
DialogBaseUnits BuildDialog(QDialog& dialog, const DialogTemplate& dialogTemplate);

QString ControlName(int id);

template <class Widget> Widget* ControlById(const QWidget& dialog, int id)
{
    return dialog.findChild<Widget*>(ControlName(id), Qt::FindDirectChildrenOnly);
}

// A dialog built from a template of the program, with its controls fetched by number.
class TemplateDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TemplateDialog(int templateId, QWidget* parent = nullptr);

    template <class Widget> Widget* control(int id) const { return ControlById<Widget>(*this, id); }

    const DialogTemplate& Template() const { return dialogTemplate; }

private:
    const DialogTemplate& dialogTemplate;
};

} // namespace ndis
