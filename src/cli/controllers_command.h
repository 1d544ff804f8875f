#pragma once

#include "capi/discovery.h"
#include "cli/exit_codes.h"

#include <ostream>
#include <string>
#include <vector>

namespace ndis {

// The count, then each controller's B channels, one line each, as the editor sees them at start.
void PrintControllers(const ControllerInventory& inventory, std::ostream& out);

// `controllers`: discovery through the system's CAPI library. A missing library or driver is no
// failure: the defaults are what the editor then uses, so they are shown.
ExitCode RunControllers(const std::vector<std::string>& operands, std::ostream& out,
                        std::ostream& err);

} // namespace ndis
