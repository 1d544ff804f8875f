/*
 * Computes the main window's corner from spare screen space: 600x400 on 1000x800 gives (160, 155).
 */
#include "app/window_placement.h"

namespace ndis {

QPoint MainDialogPlacement(const QSize& window, const QSize& screen)
{
    const double x = (screen.width() - window.width()) * 0.4;
    const double y = (screen.height() - window.height()) * 0.45 - 25;
    return {static_cast<int>(x), static_cast<int>(y)};
}

} // namespace ndis
