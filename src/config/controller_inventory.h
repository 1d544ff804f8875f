#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace ndis {

inline constexpr std::size_t MaxControllers = 16;
inline constexpr std::int16_t DefaultBChannels = 2;

// The ISDN controllers and the B channels of each, as the local settings rules see them. Controller
// discovery fills it in; without a driver it keeps these defaults.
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

} // namespace ndis
