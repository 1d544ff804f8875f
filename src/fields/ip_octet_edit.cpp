/*
 * Turns a typed "." into a Tab press.
 */
#include "fields/ip_octet_edit.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace ndis {

IpOctetEdit::IpOctetEdit(Beep& beep) : NumericEdit(beep) {}

bool IpOctetEdit::FilterKeyPress(QKeyEvent* event)
{
    if (event->text() != u".") {
        return NumericEdit::FilterKeyPress(event);
    }
    if (Control()->parentWidget()) {
        // QWidget's own handling of Tab moves the focus, so this one is sent past the filter.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        Redispatch(&tab);
    }
    event->accept();
    return true;
}

} // namespace ndis
