#pragma once

#include "resources/templates.h"

namespace ndis {

// The local system settings dialog (template 104), with the shared ButtonOk, ButtonCancel,
// ButtonHelp and DialogIcon.
enum LocalSettingsControl : int {
    LocalChannelCount = 1011,
    LocalX121Address = 1013,
    LocalNui = 1014,
    LocalPppId = 1016,
    LocalController0 = 1017, // controller i has the box LocalController0 + i, up to 15
    LocalEthernetAddress = 1033,
    LocalIpOctet1 = 1083,
    LocalIpOctet2 = 1084,
    LocalIpOctet3 = 1085,
    LocalIpOctet4 = 1086,
};

extern const DialogTemplate LocalSettingsTemplate;

} // namespace ndis
