#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace ndis {

// Where a window with the frame `frame` goes to lie wholly inside `available`, a screen's area
// without the desktop's panels: moved the least, along each direction in which it fits; along a
// direction in which it is too large it stays where it is.
QPoint KeptInside(const QRect& frame, const QRect& available);

// Moves a shown window, by its frame, inside its screen's available area.
void KeepOnScreen(QWidget& window);

// How large a dialog about to be built for `dialog` may be without its frame: the available area
// of the screen of the window it is opened from, less that window's frame, which the same window
// manager will give the dialog. Empty when there is no screen.
QSize RoomFor(const QWidget& dialog);

} // namespace ndis
