/*
 * Fits windows to the part of a screen that panels leave free. Positions are worked out one
 * direction at a time and joined into a point, which KeepOnScreen moves to; RoomFor measures sizes
 * from the opener's screen and frame.
 */
#include "gui/screen_room.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace ndis {

namespace {

int KeptInside(int start, int length, int roomStart, int roomLength)
{
    if (length > roomLength) {
        return start;
    }
    // With start 1800, length 300 and a room of 0 to 1920, the result is 1620. The check above
    // also keeps the upper bound from falling below the lower, which std::clamp requires.
    return std::clamp(start, roomStart, roomStart + roomLength - length);
}

const QWidget* OwnerOf(const QWidget& dialog)
{
    const QWidget* owner =
        dialog.parentWidget() ? dialog.parentWidget()->window() : QApplication::activeWindow();
    // A dialog that is itself the active window has no opener to measure.
    return owner != &dialog ? owner : nullptr;
}

} // namespace

QPoint KeptInside(const QRect& frame, const QRect& available)
{
    return {KeptInside(frame.x(), frame.width(), available.x(), available.width()),
            KeptInside(frame.y(), frame.height(), available.y(), available.height())};
}

void KeepOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen) {
        return;
    }
    const QRect frame = window.frameGeometry();
    const QPoint place = KeptInside(frame, screen->availableGeometry());
    if (place != frame.topLeft()) {
        window.move(place);
    }
}

QSize RoomFor(const QWidget& dialog)
{
    const QWidget* owner = OwnerOf(dialog);
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return {};
    }
    const QWindow* framed = owner ? owner->windowHandle() : nullptr;
    const QMargins frame = framed ? framed->frameMargins() : QMargins();
    return screen->availableGeometry().size() -
           QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
}

} // namespace ndis
