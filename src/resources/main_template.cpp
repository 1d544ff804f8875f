/*
 * Describes the main window as constant data, a table of controls and the exported template that
 * carries it. The file path, the changed mark and the window's caption are empty here, so their
 * texts have to come from the running window. Control ids are unique only within one template:
 * 1013 is MainLoad here but LocalX121Address in the local settings, so an id has to be looked up
 * in its own window.
 */
#include "resources/main_template.h"

#include <array>

namespace ndis {

namespace {

using enum ControlKind;

constexpr std::uint32_t Button = StyleTabStop;
// The partner list is a tab stop too: without it the keyboard could never reach the partners.
constexpr std::uint32_t PartnerList =
    StyleTabStop | StyleSorted | StyleNotify | StyleVScroll | StyleBorder | StyleNoIntegralHeight;

// Each "&" letter occurs once: H, N, D, M, O, L, S, A and Z. "L&ocal" takes the O because "&Load"
// has the L, and a new button needs a letter still free. The path text ends at 30 + 239 = 269,
// inside its frame, which ends at 274.
constexpr std::array MainControls = {
    ControlTemplate{ButtonOk, DefaultPushButton, "OK", 190, 160, 45, 14, Button},
    ControlTemplate{ButtonCancel, PushButton, "Cancel", 240, 160, 45, 14, Button},
    ControlTemplate{ButtonHelp, PushButton, "&Help", 290, 160, 45, 14, Button},
    ControlTemplate{MainPartnerList, ListBox, "", 20, 25, 146, 104, PartnerList},
    ControlTemplate{MainNew, PushButton, "&New", 20, 135, 45, 12, Button},
    ControlTemplate{MainDelete, PushButton, "&Delete", 69, 135, 45, 12, Button},
    ControlTemplate{MainModify, PushButton, "&Modify", 120, 135, 45, 12, Button},
    ControlTemplate{MainLocalSettings, PushButton, "L&ocal system settings", 10, 160, 165, 14,
                    Button},
    ControlTemplate{MainLoad, PushButton, "&Load settings from ...", 190, 80, 145, 14, Button},
    ControlTemplate{MainSave, PushButton, "&Save settings", 190, 100, 145, 14, Button},
    ControlTemplate{MainSaveAs, PushButton, "Save settings &as ...", 190, 120, 145, 14, Button},
    ControlTemplate{MainAbout, PushButton, "About &ZELMAR/NDIS configuration", 190, 140, 145, 14,
                    Button},
    ControlTemplate{NoControlId, GroupBox, " List of communication partners ", 10, 10, 165, 144,
                    StyleNone},
    ControlTemplate{NoControlId, BlackFrame, "", 191, 14, 145, 56, StyleNone},
    ControlTemplate{NoControlId, BlackFrame, "", 5, 184, 269, 12, StyleNone},
    ControlTemplate{NoControlId, BlackFrame, "", 277, 184, 63, 12, StyleNone},
    ControlTemplate{MainFilePath, TextLeft, "", 30, 186, 239, 9, StyleNone},
    ControlTemplate{NoControlId, TextLeft, "File:", 10, 186, 19, 9, StyleNone},
    ControlTemplate{NoControlId, TextLeft, "Changed:", 281, 186, 34, 9, StyleNone},
    ControlTemplate{MainChanged, TextRight, "", 319, 186, 17, 9, StyleNone},
};

} // namespace

// DialogVisible and DialogMinimiseBox are set for this window but not named by the local settings
// and partner templates.
const DialogTemplate MainTemplate{TemplateMain,
                                  "",
                                  50,
                                  50,
                                  346,
                                  202,
                                  "MS Sans Serif",
                                  8,
                                  DialogVisible | ModalDialog | DialogMinimiseBox,
                                  MainControls};

} // namespace ndis
