/*
 * Describes the About box as constant data: AboutTemplate joins the caption, font and measures to
 * the control list in AboutControls. The text control with the id AboutVersion starts empty, while
 * the other two texts are fixed and carry NoControlId.
 */
#include "resources/about_template.h"

#include <array>

namespace ndis {

namespace {

using enum ControlKind;

// The notice is ours to word; it names no maker.
constexpr std::array AboutControls = {
    ControlTemplate{NoControlId, TextLeft,
                    "Settings editor for the\nZELMAR/NDIS ISDN network driver", 85, 46, 120, 20,
                    StyleNone},
    ControlTemplate{ButtonOk, DefaultPushButton, "OK", 87, 85, 45, 15, StyleTabStop | StyleGroup},
    ControlTemplate{AboutVersion, TextLeft, "", 198, 25, 34, 8, StyleNone},
    ControlTemplate{NoControlId, TextLeft, "ZELMAR/NDIS Configuration Version", 85, 25, 112, 8,
                    StyleNone},
};

} // namespace

// The controls are laid out to fit these measures: the version text ends at 198 + 34 = 232 of 234,
// the OK button at 85 + 15 = 100 of 104.
const DialogTemplate AboutTemplate{TemplateAbout,
                                   "About ZELMAR/NDIS Configuration",
                                   25,
                                   15,
                                   234,
                                   104,
                                   "MS Sans Serif",
                                   10,
                                   ModalDialog,
                                   AboutControls};

} // namespace ndis
