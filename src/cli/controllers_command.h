#pragma once

#include "capi/discovery.h"
#include "cli/exit_codes.h"

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace ndis {

inline constexpr const char* NoDriverLine =
    "no ISDN driver answered: the figures below are the defaults the editor uses\n";

// The count, then each controller's B channels, one line each, as the editor sees them at start;
// first a line saying so when no driver answered and the figures are the defaults.
void PrintControllers(const ControllerInventory& inventory, bool driverAnswered, std::ostream& out);
// The same as one JSON object: {"driver": true|false, "controllers": [{"controller": 0,
// "b_channels": 2}, ...]}.
void PrintControllersJson(const ControllerInventory& inventory, bool driverAnswered,
                          std::ostream& out);

// `controllers [--json]`: discovery through the system's CAPI library. A missing library or driver
// is no failure: the defaults are what the editor then uses, so they are shown.
ExitCode RunControllers(const std::vector<std::string>& operands, std::istream& in,
                        std::ostream& out, std::ostream& err);

} // namespace ndis
