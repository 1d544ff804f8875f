#pragma once

namespace ndis {

// Lets screen readers call the program's drop-down boxes by their accessible name. Qt's own
// interface on this desktop names a box by its current text, which says nothing of what the box
// is for and is empty while nothing is chosen. Safe to call more than once.
void RegisterAccessibleComboBoxes();

} // namespace ndis
