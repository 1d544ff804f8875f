#pragma once

#include "resources/templates.h"

namespace ndis {

// The phone number dialog (template 108), with the shared ButtonOk, ButtonCancel, ButtonHelp
// and DialogIcon.
enum PhoneNumberControl : int {
    PhoneNumberField = 1026,
    PhoneNumberOutgoing = 1077,
    PhoneNumberIncoming = 1078,
};

extern const DialogTemplate PhoneNumberTemplate;

} // namespace ndis
