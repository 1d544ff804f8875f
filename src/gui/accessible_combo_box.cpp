/*
 * Gives Qt's accessibility layer its interface for ComboBox objects. Registration installs a
 * factory, which Qt calls when an object needs an interface and which declines other classes with
 * null. The interface keeps no copy of the box's state: children, value and list visibility are
 * read from the live box at each call.
 */
#include "gui/accessible_combo_box.h"

#include "gui/template_controls.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>

namespace ndis {

namespace {

// The box as Qt presents it, its list and its edit field as children and its list opened by the
// "show menu" action, but named by its accessible name; the current text is its value.
class AccessibleComboBox : public QAccessibleWidget
{
public:
    explicit AccessibleComboBox(ComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    // Child 0 is the list and child 1 the edit field, there only while the box is editable;
    // child() and indexOfChild() must keep the same numbering.
    int childCount() const override { return Box()->lineEdit() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override
    {
        if (index == 0) {
            return QAccessible::queryAccessibleInterface(Box()->view());
        }
        if (index == 1 && Box()->lineEdit()) {
            return QAccessible::queryAccessibleInterface(Box()->lineEdit());
        }
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child) {
            return -1;
        }
        if (child->object() == Box()->view()) {
            return 0;
        }
        return Box()->lineEdit() && child->object() == Box()->lineEdit() ? 1 : -1;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value) {
            return Box()->currentText();
        }
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    void doAction(const QString& actionName) override
    {
        if (actionName != showMenuAction() && actionName != pressAction()) {
            return;
        }
        // Both actions toggle, so pressing again closes an open list.
        if (Box()->view()->isVisible()) {
            Box()->hidePopup();
        } else {
            Box()->showPopup();
        }
    }

private:
    ComboBox* Box() const { return static_cast<ComboBox*>(widget()); }
};

QAccessibleInterface* MakeInterface(const QString& className, QObject* object)
{
    auto* box = qobject_cast<ComboBox*>(object);
    // Qt asks again for each base class name, so a subclass is declined under its own name and
    // served once ComboBox's is reached.
    if (!box || className != QLatin1String(ComboBox::staticMetaObject.className())) {
        return nullptr;
    }
    return new AccessibleComboBox(box);
}

} // namespace

void RegisterAccessibleComboBoxes()
{
    static const bool registered = [] {
        QAccessible::installFactory(MakeInterface);
        return true;
    }();
    (void)registered;
}

} // namespace ndis
