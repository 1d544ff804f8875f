#pragma once

namespace ndis {

// Gives Qt's own texts (the file dialog, the message boxes' buttons, the edit fields' menus) the
// language of the program's catalogue: Qt's catalogue of that language, when it is installed.
// Called once the application object exists, after the program's catalogue is open.
void LoadQtCatalogue();

} // namespace ndis
