#pragma once

#include <QPoint>
#include <QSize>

namespace ndis {

// Where the main window's outer top left corner goes on a screen: a little left of and above the
// centre, 40 % of the spare width and 45 % of the spare height less 25 pixels, each truncated
// toward zero. A window taller than the screen gets a negative y.
QPoint MainDialogPlacement(const QSize& window, const QSize& screen);

} // namespace ndis
