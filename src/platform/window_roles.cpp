#include "platform/window_roles.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace ndis {

WindowRoles::WindowRoles()
{
    QCoreApplication::instance()->installEventFilter(this);
}

WindowRoles::~WindowRoles()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool WindowRoles::eventFilter(QObject* watched, QEvent* event)
{
    // The show event comes before the window is mapped, so the role is there when the window
    // manager first sees it.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && widget->windowRole().isEmpty() &&
            !widget->objectName().isEmpty()) {
            widget->setWindowRole(widget->objectName());
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ndis
