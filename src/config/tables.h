#pragma once

#include "resources/string_ids.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace ndis {

inline constexpr std::uint8_t ProtoCisco = 0x01;
inline constexpr std::uint8_t ProtoUiFrames = 0x02;
inline constexpr std::uint8_t Proto56k = 0x08;
inline constexpr std::uint8_t ProtoX25 = 0x10;
inline constexpr std::uint8_t ProtoPpp = 0x20;
inline constexpr std::uint8_t ProtoAsync = 0x40;

struct ProtocolEntry
{
    std::string_view keyword; // as written in the file
    StringId textId;          // the display text
    std::uint8_t flags;
    std::array<std::uint8_t, 31> linkParameters; // for the driver; nothing here reads them
};

inline constexpr int ProtocolCount = 24;
// Row position is the protocol number.
extern const std::array<ProtocolEntry, ProtocolCount> ProtocolTable;

struct IsdnServiceEntry
{
    StringId textId;
    std::uint8_t serviceIndicator;
    std::int16_t addInfoLow;
    std::int16_t addInfoHigh;
};

inline constexpr int IsdnServiceCount = 20;
extern const std::array<IsdnServiceEntry, IsdnServiceCount> IsdnServiceTable;

} // namespace ndis
