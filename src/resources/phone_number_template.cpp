/*
 * Describes the small dialog for one phone number: an edit field, two check boxes for the
 * direction and the usual buttons.
 */
#include "resources/phone_number_template.h"

#include <array>

namespace ndis {

namespace {

using enum ControlKind;

constexpr std::uint32_t TabStop = StyleTabStop;
// Sideways scrolling allows a number longer than the 100 units of the field.
constexpr std::uint32_t NumberEdit = StyleTabStop | StyleBorder | StyleAutoHScroll;

// The directions are independent check boxes, not radio buttons, so the layout lets a user tick
// both or neither; any rule about that has to be kept by the code reading them.
constexpr std::array PhoneNumberControls = {
    ControlTemplate{ButtonOk, DefaultPushButton, "OK", 13, 80, 43, 14, TabStop},
    ControlTemplate{ButtonCancel, PushButton, "Cancel", 70, 80, 43, 14, TabStop},
    ControlTemplate{ButtonHelp, PushButton, "&Help", 128, 80, 43, 14, TabStop},
    ControlTemplate{PhoneNumberField, Edit, "", 70, 41, 100, 12, NumberEdit},
    ControlTemplate{NoControlId, TextLeft, "Phone number:", 13, 44, 52, 8, StyleNone},
    ControlTemplate{NoControlId, WhiteRectangle, "", 2, 27, 180, 2, StyleNone},
    ControlTemplate{NoControlId, TextCentre, "Phone number", 53, 14, 49, 10, StyleNone},
    ControlTemplate{PhoneNumberOutgoing, CheckBox, "&Outgoing", 128, 59, 41, 10, TabStop},
    ControlTemplate{PhoneNumberIncoming, CheckBox, "&Incoming", 70, 59, 45, 10, TabStop},
    ControlTemplate{DialogIcon, Icon, "2", 10, 6, 18, 20, StyleNone},
};

} // namespace

const DialogTemplate PhoneNumberTemplate{
    TemplatePhoneNumber, "ZELMAR/NDIS Configuration", 10, 60, 185, 98, "MS Sans Serif", 8,
    ModalDialog,         PhoneNumberControls};

} // namespace ndis
