#pragma once

#include "resources/templates.h"

#include <QFont>
#include <QSize>

namespace ndis {

// The size of the desktop's general font at which the dialogs take the templates' own font
// size: Qt's own general font size, which it gives where the desktop names none.
inline constexpr qreal UsualDesktopPointSize = 9;

// The template's font, grown or shrunk as the desktop's general font `desktop` is to its usual
// size, so that the dialogs and their dialog units follow the desktop's font size in proportion.
QFont DialogFont(const DialogTemplate& dialogTemplate, const QFont& desktop);

// `font`, or where a dialog of the template would not fit into `room` in it, the largest smaller
// size at which it does: a dialog cut at the screen's edge would hide its buttons. An empty room
// takes the font as it is.
QFont FittingFont(const QFont& font, const DialogTemplate& dialogTemplate, const QSize& room);

} // namespace ndis
