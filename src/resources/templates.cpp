#include "resources/templates.h"

#include <array>

namespace ndis {

namespace {

using enum ControlKind;

constexpr std::uint32_t Button = StyleTabStop;
// The partner list is a tab stop too: without it the keyboard could never reach the partners.
constexpr std::uint32_t PartnerList =
    StyleTabStop | StyleSorted | StyleNotify | StyleVScroll | StyleBorder | StyleNoIntegralHeight;

constexpr std::array MainControls = {
    ControlTemplate{1, DefaultPushButton, "OK", 190, 160, 45, 14, Button},
    ControlTemplate{2, PushButton, "Cancel", 240, 160, 45, 14, Button},
    ControlTemplate{1000, PushButton, "&Help", 290, 160, 45, 14, Button},
    ControlTemplate{1001, ListBox, "", 20, 25, 146, 104, PartnerList},
    ControlTemplate{1007, PushButton, "&New", 20, 135, 45, 12, Button},
    ControlTemplate{1008, PushButton, "&Delete", 69, 135, 45, 12, Button},
    ControlTemplate{1009, PushButton, "&Modify", 120, 135, 45, 12, Button},
    ControlTemplate{1010, PushButton, "L&ocal system settings", 10, 160, 165, 14, Button},
    ControlTemplate{1013, PushButton, "&Load settings from ...", 190, 80, 145, 14, Button},
    ControlTemplate{1014, PushButton, "&Save settings", 190, 100, 145, 14, Button},
    ControlTemplate{1016, PushButton, "Save settings &as ...", 190, 120, 145, 14, Button},
    ControlTemplate{1015, PushButton, "About &ZELMAR/NDIS configuration", 190, 140, 145, 14,
                    Button},
    ControlTemplate{NoControlId, GroupBox, " List of communication partners ", 10, 10, 165, 144,
                    StyleNone},
    ControlTemplate{NoControlId, BlackFrame, "", 191, 14, 145, 56, StyleNone},
    ControlTemplate{NoControlId, BlackFrame, "", 5, 184, 269, 12, StyleNone},
    ControlTemplate{NoControlId, BlackFrame, "", 277, 184, 63, 12, StyleNone},
    ControlTemplate{1068, TextLeft, "", 26, 186, 243, 9, StyleNone},
    ControlTemplate{NoControlId, TextLeft, "File:", 10, 186, 15, 9, StyleNone},
    ControlTemplate{NoControlId, TextLeft, "Changed:", 281, 186, 34, 9, StyleNone},
    ControlTemplate{1069, TextRight, "", 319, 186, 17, 9, StyleNone},
};

constexpr std::array RestartControls = {
    ControlTemplate{1, PushButton, "&Restart system", 16, 133, 65, 14, Button},
    ControlTemplate{3, PushButton, "&No restart", 99, 133, 65, 14, Button},
    ControlTemplate{2, DefaultPushButton, "Cancel", 182, 133, 50, 14, Button},
    ControlTemplate{1000, PushButton, "&Help", 250, 133, 45, 14, Button},
    ControlTemplate{NoControlId, TextCentre, "Restart system?", 41, 17, 249, 10, StyleNone},
    ControlTemplate{NoControlId, TextLeft, "Configuration was saved as:", 10, 45, 95, 10,
                    StyleNone},
    ControlTemplate{NoControlId, TextLeft,
                    "To put the changes into effect you need to restart your system. You can "
                    "restart your system at a later time too.",
                    10, 70, 298, 18, StyleNone},
    ControlTemplate{1080, TextLeft, "", 110, 45, 195, 20, StyleNone},
    ControlTemplate{NoControlId, TextLeft,
                    "WARNING:   \tYou may loose data when restarting. Before restarting, you "
                    "should save\n\t\tall changes made in other applications and exit all DOS "
                    "boxes.",
                    10, 98, 295, 18, StyleNone},
    ControlTemplate{1081, Icon, "2", 10, 10, 18, 20, StyleNone},
};

// The notice is ours to word; it names no maker.
constexpr std::array AboutControls = {
    ControlTemplate{NoControlId, TextLeft,
                    "Settings editor for the\nZELMAR/NDIS ISDN network driver", 85, 46, 120, 20,
                    StyleNone},
    ControlTemplate{1, DefaultPushButton, "OK", 87, 85, 45, 15, StyleTabStop | StyleGroup},
    ControlTemplate{1082, TextLeft, "", 198, 25, 34, 8, StyleNone},
    ControlTemplate{NoControlId, TextLeft, "ZELMAR/NDIS Configuration Version", 85, 25, 112, 8,
                    StyleNone},
};

constexpr std::uint32_t ModalDialog = DialogCaption | DialogSystemMenu | DialogModalFrame;

constexpr std::array Templates = {
    DialogTemplate{132, "", "KESTRIXDLGCLASS", 50, 50, 346, 202, "MS Sans Serif", 8,
                   DialogVisible | ModalDialog | DialogMinimiseBox, MainControls},
    DialogTemplate{125, "ZELMAR/NDIS Configuration", "", 15, 28, 311, 153, "MS Sans Serif", 8,
                   DialogVisible | ModalDialog, RestartControls},
    DialogTemplate{100, "About ZELMAR/NDIS Configuration", "", 25, 15, 234, 104, "MS Sans Serif",
                   10, ModalDialog, AboutControls},
};

} // namespace

const DialogTemplate* TemplateById(int id)
{
    for (const DialogTemplate& dialog : Templates) {
        if (dialog.id == id) {
            return &dialog;
        }
    }
    return nullptr;
}

} // namespace ndis
