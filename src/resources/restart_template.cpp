/*
 * Describes the question shown after saving: restart now, do not restart, or cancel. The path of
 * the saved file starts as an empty text with a control number, to be filled in before the user
 * reads it.
 */
#include "resources/restart_template.h"

#include <array>

namespace ndis {

namespace {

using enum ControlKind;

constexpr std::uint32_t Button = StyleTabStop;

// Cancel is the default push button, not the restart, so the layout itself does not lead the user
// into restarting. The path field is 20 units high, twice its label, which leaves room for a long
// path to wrap; it ends at 45 + 20 = 65, above the next text at 70. The long texts are written as
// adjacent literals that the compiler joins into one, so each piece must bring its own space or
// line break.
constexpr std::array RestartControls = {
    ControlTemplate{RestartSystem, PushButton, "&Restart system", 16, 133, 65, 14, Button},
    ControlTemplate{RestartNo, PushButton, "&No restart", 99, 133, 65, 14, Button},
    ControlTemplate{ButtonCancel, DefaultPushButton, "Cancel", 182, 133, 50, 14, Button},
    ControlTemplate{ButtonHelp, PushButton, "&Help", 250, 133, 45, 14, Button},
    ControlTemplate{NoControlId, TextCentre, "Restart system?", 41, 17, 249, 10, StyleNone},
    ControlTemplate{NoControlId, TextLeft, "Configuration was saved as:", 10, 45, 95, 10,
                    StyleNone},
    ControlTemplate{NoControlId, TextLeft,
                    "To put the changes into effect you need to restart your system. You can "
                    "restart your system at a later time too.",
                    10, 70, 298, 18, StyleNone},
    ControlTemplate{RestartSavedPath, TextLeft, "", 110, 45, 195, 20, StyleNone},
    ControlTemplate{NoControlId, TextLeft,
                    "WARNING:   \tYou may loose data when restarting. Before restarting, you "
                    "should save\n\t\tall changes made in other applications and exit all DOS "
                    "boxes.",
                    10, 98, 295, 18, StyleNone},
    ControlTemplate{DialogIcon, Icon, "2", 10, 10, 18, 20, StyleNone},
};

} // namespace

// Like the main window and unlike the other dialogs built this way here, it carries DialogVisible.
const DialogTemplate RestartTemplate{TemplateRestart,
                                     "ZELMAR/NDIS Configuration",
                                     15,
                                     28,
                                     311,
                                     153,
                                     "MS Sans Serif",
                                     8,
                                     DialogVisible | ModalDialog,
                                     RestartControls};

} // namespace ndis
