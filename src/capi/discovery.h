#pragma once

#include "capi/capidef.h"
#include "config/controller_inventory.h"

namespace ndis {

// Asks the CAPI functions for the installed controllers. Whenever discovery ends early (no driver,
// another manufacturer, a failing call, no controllers) the inventory holds the defaults. True
// when the driver answered, false when the defaults stand in.
bool DiscoverControllers(ControllerInventory& inventory, const CapiFunctions& capi);

// The same through the system's CAPI library; without the library the inventory holds the defaults.
bool DiscoverControllers(ControllerInventory& inventory);

} // namespace ndis
