#pragma once

#include "capi/capidef.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace ndis {

inline constexpr std::size_t MaxControllers = 16;
inline constexpr std::int16_t DefaultBChannels = 2;

struct ControllerInventory
{
    std::int16_t ControllerCount = static_cast<std::int16_t>(MaxControllers);
    // Entry i belongs to the controller that CAPI numbers i + 1.
    std::array<std::int16_t, MaxControllers> BChannels = [] {
        std::array<std::int16_t, MaxControllers> channels{};
        channels.fill(DefaultBChannels);
        return channels;
    }();

    friend bool operator==(const ControllerInventory&, const ControllerInventory&) = default;
};

// Asks the CAPI functions for the installed controllers. Whenever discovery ends early (no driver,
// another manufacturer, a failing call, no controllers) the inventory holds the defaults. True
// when the driver answered, false when the defaults stand in.
bool DiscoverControllers(ControllerInventory& inventory, const CapiFunctions& capi);

// The same through the system's CAPI library; without the library the inventory holds the defaults.
bool DiscoverControllers(ControllerInventory& inventory);

} // namespace ndis
