#pragma once

#include "config/keywords.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ndis {

// The host keywords the reader handles itself, after the table.
inline constexpr std::string_view ProfileKeyword = "PROFILE";
inline constexpr std::string_view ProtocolKeyword = "PROTOCOL";

// Every keyword of the tables and the two above has a number below KnownKeywordCount; the phone
// number keywords, the only ones whose every line counts, come first, numbered by their slot.
inline constexpr std::size_t PhoneKeywordCount = 3;
inline constexpr std::size_t KnownKeywordCount = 33;
inline constexpr std::size_t NoKeyword = static_cast<std::size_t>(-1);

// The number of a keyword, matched ignoring case, or NoKeyword. A plain number rather than an
// optional, as it runs for every line of a file and every lookup.
std::size_t KeywordId(std::string_view token);

// The number of each row's keyword, table by table, found when compiling: the reader looks
// values up by number rather than matching the text once per section and row.
extern const std::array<std::uint8_t, SystemKeywords.size()> SystemKeywordIds;
extern const std::array<std::uint8_t, ProfileKeywords.size()> ProfileKeywordIds;
extern const std::array<std::uint8_t, HostKeywords.size()> HostKeywordIds;

} // namespace ndis
