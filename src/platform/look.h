#pragma once

class QPalette;
class QWidget;

namespace ndis {

// The program's look: light grey (192,192,192) background and black text in every window.
QPalette ProgramPalette();
void ApplyProgramLook(QWidget& window);

} // namespace ndis
