/*
 * Lays out the local settings dialog as constant data: a table of controls, which the exported
 * template takes together with the dialog's caption, place, size, font and style. The sixteen
 * controller boxes are calculated by a function, and the other rows are written out by hand.
 * Captions, frames and lines share NoControlId, so that id cannot tell one of them from another.
 * Controls have to fit inside the 311 by 243 units that the template gives the dialog.
 */
#include "resources/local_settings_template.h"

#include <array>

namespace ndis {

namespace {

using enum ControlKind;

// The whole style of the buttons, edit fields and check boxes here; the rows with StyleNone are
// not tab stops.
constexpr std::uint32_t TabStop = StyleTabStop;

// Controller i has the box LocalController0 + i captioned i: 0 to 7 on the first row, 8 to 15 on
// the second, 35 units apart. A screen reader calls it "Controller i".
constexpr ControlTemplate ControllerBox(int controller)
{
    // Both tables hold sixteen entries, so only 0 to 15 may be passed. The calls stand in a
    // constexpr initialiser, where any other number fails to compile instead of reading past the
    // end.
    constexpr std::string_view Captions[] = {"0", "1", "2",  "3",  "4",  "5",  "6",  "7",
                                             "8", "9", "10", "11", "12", "13", "14", "15"};
    constexpr std::string_view Names[] = {
        "Controller 0",  "Controller 1",  "Controller 2",  "Controller 3",
        "Controller 4",  "Controller 5",  "Controller 6",  "Controller 7",
        "Controller 8",  "Controller 9",  "Controller 10", "Controller 11",
        "Controller 12", "Controller 13", "Controller 14", "Controller 15"};
    // Controller 11 gives column 3 and row 1, so id 1028 at x 125, y 195. Controller 15 gets id
    // 1032, directly before LocalEthernetAddress at 1033, which leaves no id for a seventeenth
    // box.
    const int column = controller % 8;
    const int row = controller / 8;
    return {LocalController0 + controller,
            CheckBox,
            Captions[controller],
            20 + 35 * column,
            185 + 10 * row,
            20,
            10,
            TabStop,
            Names[controller]};
}

// The array's type and size are deduced, so each element has to be a ControlTemplate by itself,
// not a bare brace list. The 2 by 2 black rectangles are the dots of the IP address: the first
// octet ends at 32 + 19 = 51, its dot stands at 53 and the next octet starts at 57. Whoever moves
// an octet has to move its dot too.
constexpr std::array LocalSettingsControls = {
    ControlTemplate{ButtonOk, DefaultPushButton, "OK", 23, 225, 50, 14, TabStop},
    ControlTemplate{ButtonCancel, PushButton, "Cancel", 130, 225, 50, 14, TabStop},
    ControlTemplate{ButtonHelp, PushButton, "&Help", 237, 225, 50, 14, TabStop},
    ControlTemplate{LocalChannelCount, Edit, "", 129, 44, 15, 12, TabStop},
    ControlTemplate{LocalIpOctet1, Edit, "", 32, 77, 19, 12, TabStop},
    ControlTemplate{LocalIpOctet2, Edit, "", 57, 77, 19, 12, TabStop},
    ControlTemplate{LocalIpOctet3, Edit, "", 82, 77, 19, 12, TabStop},
    ControlTemplate{LocalIpOctet4, Edit, "", 107, 77, 19, 12, TabStop},
    ControlTemplate{LocalX121Address, Edit, "", 227, 56, 63, 13, TabStop},
    ControlTemplate{LocalNui, Edit, "", 227, 76, 63, 13, TabStop},
    ControlTemplate{LocalPppId, Edit, "", 69, 123, 66, 13, TabStop},
    ControlTemplate{LocalEthernetAddress, Edit, "", 173, 124, 117, 12, TabStop},
    ControlTemplate{NoControlId, TextLeft, "Local PPP ID:", 18, 125, 49, 10, StyleNone},
    ControlTemplate{NoControlId, GroupBox, " PPP protocol settings ", 10, 105, 134, 40, StyleNone},
    ControlTemplate{NoControlId, GroupBox, " X.25 protocol settings ", 165, 40, 134, 56, StyleNone},
    ControlTemplate{NoControlId, GroupBox, " Ethernet address: ", 165, 105, 134, 40, StyleNone},
    ControlTemplate{NoControlId, GroupBox, " ISDN controller settings ", 10, 155, 289, 57,
                    StyleNone},
    ControlTemplate{NoControlId, TextLeft, "X.121 address:", 173, 58, 53, 9, StyleNone},
    ControlTemplate{NoControlId, TextLeft, "NUI:", 173, 79, 29, 9, StyleNone},
    ControllerBox(0),
    ControlTemplate{NoControlId, TextLeft, "Enable use of controller number:", 19, 171, 270, 8,
                    StyleNone},
    ControllerBox(1),
    ControllerBox(2),
    ControllerBox(3),
    ControllerBox(4),
    ControllerBox(5),
    ControllerBox(6),
    ControllerBox(7),
    ControllerBox(8),
    ControllerBox(9),
    ControllerBox(10),
    ControllerBox(11),
    ControllerBox(12),
    ControllerBox(13),
    ControllerBox(14),
    ControllerBox(15),
    ControlTemplate{NoControlId, WhiteRectangle, "", 4, 27, 303, 2, StyleNone},
    ControlTemplate{NoControlId, TextCentre, "Local system settings", 98, 14, 99, 8, StyleNone},
    ControlTemplate{NoControlId, TextLeft, "Max. number of B channels to use:", 10, 46, 114, 9,
                    StyleNone},
    ControlTemplate{NoControlId, BlackRectangle, "", 53, 85, 2, 2, StyleNone},
    ControlTemplate{NoControlId, BlackRectangle, "", 78, 85, 2, 2, StyleNone},
    ControlTemplate{NoControlId, BlackRectangle, "", 103, 85, 2, 2, StyleNone},
    ControlTemplate{NoControlId, GroupBox, " Local IP address: ", 10, 62, 134, 34, StyleNone},
    ControlTemplate{DialogIcon, Icon, "2", 10, 6, 18, 20, StyleNone},
};

} // namespace

// The header's extern declaration gives this const object external linkage; without that include
// it would be local to this source file.
const DialogTemplate LocalSettingsTemplate{
    TemplateLocalSettings, "ZELMAR/NDIS Configuration", 10, 8, 311, 243, "MS Sans Serif", 8,
    ModalDialog,           LocalSettingsControls};

} // namespace ndis
