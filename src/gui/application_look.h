#pragma once

class QApplication;
class QPalette;

namespace ndis {

// Every window drawn by Fusion in the desktop's colour scheme, a dark one too; where the desktop
// sets none, light grey (192, 192, 192) windows with black text, for every dialog and message
// box. The program's icon on every window.
void ApplyApplicationLook(QApplication& application);

// The palette the program uses, given the one the desktop's platform theme put into the
// application and the style's own, which the application has when the desktop sets none.
QPalette LookPalette(const QPalette& application, const QPalette& styleOwn);

} // namespace ndis
