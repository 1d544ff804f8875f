/*
 * Lays out the partner dialog as constant data, a table of controls that the exported template
 * takes over. The area for protocol-specific settings holds several alternatives in the same
 * place: the PPP fields, the X.121 address and two plain texts. They overlap, so all of them start
 * hidden and only the set that suits the chosen protocol can sensibly be shown at a time. A label
 * with an id of its own, such as PartnerPppIdLabel, has it so that it can be shown and hidden
 * along with its field.
 */
#include "resources/partner_template.h"

#include <array>

namespace ndis {

namespace {

using enum ControlKind;

// Serves check boxes and radio buttons as well as push buttons. StyleGroup is not part of it, as
// it belongs only on the first control of a group.
constexpr std::uint32_t Button = StyleTabStop;
constexpr std::uint32_t Field = StyleTabStop | StyleBorder | StyleAutoHScroll;
// Built on Field, so that a field that is shown later has the same border, scrolling and tab stop
// as those visible from the start.
constexpr std::uint32_t HiddenField = Field | StyleHidden;
// Leaves out sorting: PartnerProfile adds StyleSorted in its own row, while the service and
// protocol lists do without it.
constexpr std::uint32_t Combo = StyleTabStop | StyleVScroll | StyleAutoHScroll;
// StyleOwnerDrawn leaves painting the entries to the program's code. The headings "Number" at x 20
// and "Direction" at x 118 are separate texts, the second 98 units in from the list's left edge,
// so the painted columns have to be kept in line with them.
constexpr std::uint32_t PhoneList =
    StyleTabStop | StyleSorted | StyleOwnerDrawn | StyleNotify | StyleVScroll | StyleBorder;

// The order of rows matters for the speed buttons: StyleGroup on PartnerSpeed64k opens their group
// and StyleGroup on PartnerProtocol ends it, so a row put between them would join the group. The
// height of a drop-down box includes its opened list: PartnerService reaches from 50 to 107,
// although its frame ends at 87. The profile buttons New, Delete and Modify have no "&" letter,
// since the phone number buttons use N, D and M.
constexpr std::array PartnerControls = {
    ControlTemplate{ButtonOk, DefaultPushButton, "OK", 32, 250, 50, 14, Button},
    ControlTemplate{ButtonCancel, PushButton, "Cancel", 147, 250, 50, 14, Button},
    ControlTemplate{ButtonHelp, PushButton, "&Help", 262, 250, 50, 14, Button},
    ControlTemplate{PartnerName, Edit, "", 71, 37, 94, 12, Field},
    ControlTemplate{PartnerIpOctet1, Edit, "", 71, 55, 19, 12, Field},
    ControlTemplate{PartnerIpOctet2, Edit, "", 96, 55, 19, 12, Field},
    ControlTemplate{PartnerIpOctet3, Edit, "", 121, 55, 19, 12, Field},
    ControlTemplate{PartnerIpOctet4, Edit, "", 146, 55, 19, 12, Field},
    ControlTemplate{PartnerEstablishCalls, CheckBox, "&Establish calls", 10, 77, 57, 10, Button},
    ControlTemplate{PartnerAcceptCalls, CheckBox, "&Accept calls", 71, 77, 52, 10, Button},
    ControlTemplate{PartnerCallback, CheckBox, "Call&back", 126, 77, 40, 10, Button},
    ControlTemplate{PartnerService, ComboDropDown, "", 209, 50, 123, 57, Combo},
    // One caption names both fields.
    ControlTemplate{PartnerServiceIndicator, Edit, "", 282, 69, 15, 12, Field, "Service indicator"},
    ControlTemplate{PartnerAddInfo, Edit, "", 309, 69, 18, 12, Field, "Additional information"},
    ControlTemplate{PartnerProfile, ComboDropDown, "", 20, 106, 135, 56, Combo | StyleSorted},
    ControlTemplate{PartnerProfileNew, PushButton, "New", 20, 121, 39, 13, Button},
    ControlTemplate{PartnerProfileDelete, PushButton, "Delete", 67, 121, 40, 13, Button},
    ControlTemplate{PartnerProfileModify, PushButton, "Modify", 115, 121, 39, 13, Button},
    ControlTemplate{PartnerSpeed64k, RadioButton, "&64 Kbit/s", 187, 107, 50, 10,
                    Button | StyleGroup},
    ControlTemplate{PartnerSpeed56k, RadioButton, "&56 Kbit/s", 250, 107, 55, 10, Button},
    ControlTemplate{PartnerProtocol, ComboDropDown, "", 183, 120, 147, 85, Combo | StyleGroup},
    ControlTemplate{PartnerPppId, Edit, "", 269, 159, 58, 12, HiddenField},
    ControlTemplate{PartnerPppPassword, Edit, "", 269, 178, 58, 12, HiddenField | StylePassword},
    ControlTemplate{PartnerChap, CheckBox, "&CHAP", 195, 209, 32, 11, Button | StyleHidden},
    ControlTemplate{PartnerPap, CheckBox, "&PAP", 231, 209, 40, 11, Button | StyleHidden},
    ControlTemplate{PartnerNoLineIdCheck, CheckBox, "No calling &line ID check", 195, 224, 90, 10,
                    Button | StyleHidden},
    ControlTemplate{PartnerX121Address, Edit, "", 190, 184, 131, 12, HiddenField},
    ControlTemplate{PartnerPhoneList, ListBox, "", 20, 163, 135, 44, PhoneList},
    ControlTemplate{PartnerPhoneNew, PushButton, "&New", 20, 211, 24, 13, Button},
    ControlTemplate{PartnerPhoneCopy, PushButton, "Cop&y", 48, 211, 30, 13, Button},
    ControlTemplate{PartnerPhoneDelete, PushButton, "&Delete", 82, 211, 36, 13, Button},
    ControlTemplate{PartnerPhoneModify, PushButton, "&Modify", 122, 211, 33, 13, Button},
    ControlTemplate{PartnerLocalTelno, Edit, "", 140, 227, 15, 12, Field},
    ControlTemplate{NoControlId, GroupBox, " Profile to use for this partner ", 10, 92, 155, 45,
                    StyleNone},
    ControlTemplate{NoControlId, TextLeft, "Partner name:", 10, 39, 57, 8, StyleNone},
    ControlTemplate{NoControlId, GroupBox, " Protocol for this partner ", 179, 92, 155, 45,
                    StyleNone},
    ControlTemplate{NoControlId, GroupBox, " Protocol-specific settings ", 179, 142, 155, 100,
                    StyleNone},
    ControlTemplate{NoControlId, GroupBox, " Phone numbers ", 10, 142, 155, 100, StyleNone},
    ControlTemplate{PartnerNoSettingsText, TextCentre,
                    "No additional settings are required for this protocol.", 195, 177, 119, 25,
                    StyleHidden},
    ControlTemplate{NoControlId, TextLeft, "Local phone number (EAZ):", 19, 229, 114, 8, StyleNone},
    ControlTemplate{NoControlId, GroupBox, " ISDN settings ", 179, 36, 155, 51, StyleNone},
    ControlTemplate{NoControlId, TextLeft, "Service:", 181, 52, 27, 8, StyleNone},
    ControlTemplate{NoControlId, TextLeft, "Service indicator / add. info", 187, 71, 94, 8,
                    StyleNone},
    ControlTemplate{PartnerPppIdLabel, TextLeft, "Partner PPP ID:", 187, 161, 77, 8, StyleHidden},
    ControlTemplate{PartnerPppPasswordLabel, TextLeft, "Partner PPP password:", 187, 180, 80, 8,
                    StyleHidden},
    ControlTemplate{PartnerAuthenticationLabel, TextLeft, "Authentication:", 187, 197, 52, 10,
                    StyleHidden},
    ControlTemplate{PartnerX121AddressLabel, TextLeft, "Partner X.121 address:", 191, 172, 130, 9,
                    StyleHidden},
    ControlTemplate{NoControlId, TextLeft, "Direction", 118, 154, 29, 8, StyleNone},
    ControlTemplate{NoControlId, BlackRectangle, "", 92, 63, 2, 2, StyleNone},
    ControlTemplate{NoControlId, BlackRectangle, "", 117, 63, 2, 2, StyleNone},
    ControlTemplate{NoControlId, BlackRectangle, "", 142, 63, 2, 2, StyleNone},
    ControlTemplate{NoControlId, TextCentre, "/", 299, 71, 8, 8, StyleNone},
    ControlTemplate{NoControlId, TextCentre, "Communication partner settings", 86, 14, 150, 8,
                    StyleNone},
    ControlTemplate{NoControlId, WhiteRectangle, "", 2, 27, 343, 2, StyleNone},
    ControlTemplate{NoControlId, TextLeft, "Number", 20, 154, 33, 8, StyleNone},
    ControlTemplate{NoControlId, TextLeft, "Partner IP addr.:", 10, 57, 57, 8, StyleNone},
    ControlTemplate{PartnerUnknownProtocolText, TextCentre, "unknown protocol", 198, 181, 119, 12,
                    StyleHidden},
    ControlTemplate{DialogIcon, Icon, "2", 10, 6, 18, 20, StyleNone},
};

} // namespace

// The bottom buttons end at 250 + 14 = 264 of the 266 units of height, so another row of controls
// needs a taller dialog.
const DialogTemplate PartnerTemplate{
    TemplatePartner, "ZELMAR/NDIS Configuration", 10, 8, 347, 266, "MS Sans Serif", 8, ModalDialog,
    PartnerControls};

} // namespace ndis
