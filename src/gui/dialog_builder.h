#pragma once

#include "gui/dialog_units.h"
#include "resources/templates.h"

#include <QDialog>
#include <QString>

#include <functional>

namespace ndis {

// Makes the widget for one control of a template, or returns null to leave it to the builder;
// the widget becomes a child of `dialog` if it is not one already. The builder still gives it
// its name, place, size, focus rule, states and the settings of its kind, found by its class.
using ControlFactory = std::function<QWidget*(const ControlTemplate& control, QWidget* dialog)>;

// Turns `dialog` into the template: font, caption, window decoration, fixed client size and
// position, and every control in template order, which makes the focus chain the tab order.
// Controls are named "id<N>"; controls without an id get no name. Returns the base units the
// layout was computed with.
DialogBaseUnits BuildDialog(QDialog& dialog, const DialogTemplate& dialogTemplate,
                            const ControlFactory& makeControl = {});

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
    explicit TemplateDialog(int templateId, QWidget* parent = nullptr,
                            const ControlFactory& makeControl = {});

    // A control the template lacks, or one of another kind, is a fault of the program: it stops
    // here, naming both, instead of handing out a null pointer that fails far from its cause.
    template <class Widget> Widget* control(int id) const
    {
        auto* found = ControlById<Widget>(*this, id);
        if (found == nullptr) {
            NoSuchControl(id, Widget::staticMetaObject.className());
        }
        return found;
    }

    const DialogTemplate& Template() const { return dialogTemplate; }

protected:
    // A dialog that fits its screen's available area is kept inside it, by its frame once the
    // window manager has framed it.
    bool event(QEvent* event) override;

private:
    [[noreturn]] void NoSuchControl(int id, const char* kind) const;

    const DialogTemplate& dialogTemplate;
    bool framed = false;
};

} // namespace ndis
