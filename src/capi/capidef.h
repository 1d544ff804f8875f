#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace ndis {

inline constexpr std::size_t CapiBufferSize = 64;
using CapiBuffer = std::array<std::uint8_t, CapiBufferSize>;

// The three CAPI calls the program makes, in the sense the program relies on. A call that fails
// (for example because the driver went away) answers false, and discovery treats that as no driver.
class CapiFunctions
{
public:
    virtual ~CapiFunctions() = default;

    // Non-zero when a CAPI driver is present.
    virtual std::int16_t ApiInstalled() const = 0;

    // Fills the buffer with the manufacturer's name, NUL-terminated.
    virtual bool ApiGetManufacturer(CapiBuffer& buffer) const = 0;

    // Controller 0: bytes 0-1 hold the number of controllers. Controller n from 1 up: bytes 2-3
    // hold its number of B channels. Both little-endian. Other bytes are not to be relied on.
    virtual bool ApiGetProfile(CapiBuffer& buffer, std::int16_t controller) const = 0;
};

} // namespace ndis
