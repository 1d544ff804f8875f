#include "capi/discovery.h"

#include "capi/libcapi20.h"
#include "config/text.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

namespace ndis {
namespace {

constexpr std::string_view DriverManufacturer = "Dravon";
constexpr std::size_t ControllerCountOffset = 0;
constexpr std::size_t BChannelsOffset = 2;

bool IsDriverManufacturer(const CapiBuffer& buffer)
{
    const auto* name = reinterpret_cast<const char*>(buffer.data());
    // A name that fills the buffer without its NUL is read no further than the buffer.
    return StartsWithIgnoringCase({name, strnlen(name, buffer.size())}, DriverManufacturer);
}

std::int16_t ReadInt16(const CapiBuffer& buffer, std::size_t offset)
{
    const auto value = static_cast<std::uint16_t>(buffer[offset] | buffer[offset + 1] << 8);
    return static_cast<std::int16_t>(value);
}

// Empty when discovery ends early. A failing call means the driver is not there (any more), so
// nothing learnt before it is trusted.
std::optional<ControllerInventory> QueryControllers(const CapiFunctions& capi)
{
    if (capi.ApiInstalled() == 0) {
        return std::nullopt;
    }
    CapiBuffer manufacturer{};
    if (!capi.ApiGetManufacturer(manufacturer) || !IsDriverManufacturer(manufacturer)) {
        return std::nullopt;
    }
    // Cleared once only: each controller's answer overwrites what the one before left there.
    CapiBuffer profile{};
    if (!capi.ApiGetProfile(profile, 0)) {
        return std::nullopt;
    }
    const std::int16_t reported = ReadInt16(profile, ControllerCountOffset);
    if (reported <= 0) {
        return std::nullopt;
    }
    ControllerInventory found;
    // The inventory and the controller choices of the settings hold 16; more are not asked for.
    found.ControllerCount = std::min(reported, static_cast<std::int16_t>(MaxControllers));
    for (std::int16_t i = 0; i < found.ControllerCount; ++i) {
        if (!capi.ApiGetProfile(profile, static_cast<std::int16_t>(i + 1))) {
            return std::nullopt;
        }
        found.BChannels[static_cast<std::size_t>(i)] =
            std::max(ReadInt16(profile, BChannelsOffset), DefaultBChannels);
    }
    return found;
}

} // namespace

bool DiscoverControllers(ControllerInventory& inventory, const CapiFunctions& capi)
{
    const std::optional<ControllerInventory> found = QueryControllers(capi);
    inventory = found.value_or(ControllerInventory{});
    return found.has_value();
}

bool DiscoverControllers(ControllerInventory& inventory)
{
    const std::unique_ptr<CapiFunctions> library = LoadLibCapi20();
    if (!library) {
        inventory = ControllerInventory{};
        return false;
    }
    return DiscoverControllers(inventory, *library);
}

} // namespace ndis
