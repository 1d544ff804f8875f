#pragma once

class QApplication;

namespace ndis {

// Light grey (192, 192, 192) windows with black text, for every dialog and message box, and the
// program's icon on every window.
void ApplyApplicationLook(QApplication& application);

} // namespace ndis
