/*
 * Describes the profile dialog as constant data: one array of controls and one DialogTemplate that
 * refers to it. Nothing is computed when the program runs; whoever uses the template reads the
 * controls through its span. A row's place in the array matters as much as its coordinates,
 * because template order is also the tab order.
 */
#include "resources/profile_template.h"

#include <array>

namespace ndis {

namespace {

using enum ControlKind;

constexpr std::uint32_t TabStop = StyleTabStop;
// The flags add up to 1 + 256 + 1024 = 1281: reachable by Tab, bordered, and able to scroll text
// wider than the field.
constexpr std::uint32_t EditField = StyleTabStop | StyleBorder | StyleAutoHScroll;

// The array's size is deduced from its rows, so adding one needs no count changed. Moving a row
// changes the tab order, in which OK, Cancel and Help now come before the profile name. Several
// rows share NoControlId, so a control that code must find by id needs an id of its own.
constexpr std::array ProfileControls = {
    ControlTemplate{ButtonOk, DefaultPushButton, "OK", 45, 180, 50, 14, TabStop},
    ControlTemplate{ButtonCancel, PushButton, "Cancel", 148, 180, 50, 14, TabStop},
    ControlTemplate{ButtonHelp, PushButton, "&Help", 251, 180, 50, 14, TabStop},
    ControlTemplate{ProfileName, Edit, "", 60, 40, 105, 12, EditField},
    ControlTemplate{ProfileMaxFail, Edit, "", 74, 78, 24, 12, EditField},
    ControlTemplate{ProfileBlockTime, Edit, "", 74, 92, 24, 12, EditField},
    ControlTemplate{ProfileStatic, RadioButton, "&Static", 190, 60, 30, 10, StyleNone},
    ControlTemplate{ProfileDynamic, RadioButton, "&Dynamic from", 190, 89, 58, 10, StyleNone},
    ControlTemplate{ProfileStaticCount, Edit, "", 223, 59, 19, 12, EditField},
    ControlTemplate{ProfileDynamicFrom, Edit, "", 251, 87, 19, 12, EditField},
    ControlTemplate{ProfileDynamicUpTo, Edit, "", 251, 102, 19, 12, EditField},
    ControlTemplate{ProfileInactivityTimeoutEnabled, CheckBox, "Enable &inactivity timeout:", 19,
                    151, 94, 10, TabStop},
    ControlTemplate{ProfileInactivityTimeout, Edit, "", 117, 150, 24, 12, EditField},
    ControlTemplate{ProfileMaxConnectionTimeEnabled, CheckBox, "Enable &max. connection time:", 182,
                    151, 105, 10, TabStop},
    ControlTemplate{ProfileMaxConnectionTime, Edit, "", 291, 150, 24, 12, EditField},
    ControlTemplate{NoControlId, TextCentre, "Edit profile", 110, 14, 108, 11, StyleNone},
    ControlTemplate{ProfileDynamicFromLabel, TextLeft, "B channel(s)", 277, 90, 48, 8, StyleNone},
    ControlTemplate{ProfileStaticChannelsLabel, TextLeft, "B channel(s)", 248, 62, 67, 8,
                    StyleNone},
    ControlTemplate{NoControlId, GroupBox, " Number of B channels to use ", 180, 35, 155, 92,
                    StyleGroup},
    ControlTemplate{ProfileBlockForLabel, TextLeft, "then block for", 21, 95, 48, 8, StyleNone},
    ControlTemplate{ProfileBlockSecondsLabel, TextLeft, "sec  (blocktime).", 103, 95, 58, 8,
                    StyleNone},
    ControlTemplate{ProfileTryLabel, TextLeft, "Try to connect ", 21, 81, 51, 8, StyleNone},
    ControlTemplate{ProfileTimesLabel, TextLeft, "times  (max. fail.),", 103, 81, 60, 8, StyleNone},
    ControlTemplate{NoControlId, GroupBox, " Dial attempt blocking ", 10, 62, 155, 65, StyleNone},
    ControlTemplate{ProfileMaxConnectionSecondsLabel, TextLeft, "sec", 318, 152, 13, 8, StyleNone},
    ControlTemplate{ProfileInactivitySecondsLabel, TextLeft, "sec", 144, 152, 13, 8, StyleNone},
    ControlTemplate{NoControlId, GroupBox, " Short hold mode ", 10, 135, 325, 35, StyleNone},
    ControlTemplate{NoControlId, TextLeft, "Profile name:", 10, 42, 45, 8, StyleNone},
    ControlTemplate{ProfileUpToChannelsLabel, TextLeft, "B channels", 277, 104, 48, 8, StyleNone},
    ControlTemplate{ProfileUpToLabel, TextRight, "up to", 213, 104, 30, 8, StyleNone},
    ControlTemplate{NoControlId, BlackFrame, "", 172, 145, 1, 21, StyleNone},
    ControlTemplate{NoControlId, WhiteRectangle, "", 4, 27, 338, 2, StyleNone},
    ControlTemplate{ProfileBlockingDisabled, CheckBox, "Disable dial attempt blocking", 20, 109,
                    135, 11, TabStop},
    ControlTemplate{DialogIcon, Icon, "2", 10, 6, 18, 20, StyleNone},
};

} // namespace

// The span does not copy ProfileControls; the array's static storage keeps it valid for the whole
// run. ModalDialog adds up to 2 + 4 + 16 = 22, so DialogVisible is not set.
const DialogTemplate ProfileTemplate{
    TemplateProfile, "ZELMAR/NDIS Configuration", 10, 8, 347, 198, "MS Sans Serif", 8, ModalDialog,
    ProfileControls};

} // namespace ndis
