/*
 * Numbers the keywords of the three tables while compiling and finds a token's number at run time
 * through a small hash table. CollectKeywords fixes the numbers, IdsOf translates table rows into
 * them, and BuildTable files the same numbers under the upper-cased keywords. A number from
 * KeywordId and one from a row's id list therefore agree for the same keyword. All of this data is
 * constant, so lookups change no shared state.
 */
#include "config/keyword_ids.h"

#include "config/keywords.h"
#include "config/text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <type_traits>

namespace ndis {
namespace {

// An upper bound: one name per table row plus PROFILE and PROTOCOL. Keywords that occur in several
// rows leave the tail of `names` empty.
constexpr std::size_t RowCount =
    SystemKeywords.size() + ProfileKeywords.size() + HostKeywords.size() + 2;

struct KnownKeywords
{
    std::array<std::string_view, RowCount> names{};
    std::size_t count = 0;

    // A name keeps the number it got first, so a keyword found in two tables has one id.
    constexpr void Add(std::string_view name)
    {
        for (std::size_t i = 0; i < count; ++i) {
            if (names[i] == name) {
                return;
            }
        }
        names[count++] = name;
    }

    template <typename Table> constexpr void AddAll(const Table& table)
    {
        for (const auto& row : table) {
            Add(row.keyword);
        }
    }
};

// The order sets the ids. Phone keywords go in first to get the numbers from 0 up, which double as
// their slots; adding the whole host table later passes over them as duplicates.
constexpr KnownKeywords CollectKeywords()
{
    KnownKeywords known;
    for (const auto& row : HostKeywords) {
        if (row.valueType == ValueType::PhoneNumber) {
            known.Add(row.keyword);
        }
    }
    known.AddAll(SystemKeywords);
    known.AddAll(ProfileKeywords);
    known.AddAll(HostKeywords);
    known.Add(ProfileKeyword);
    known.Add(ProtocolKeyword);
    return known;
}

constexpr KnownKeywords Known = CollectKeywords();

// A row whose keyword is not known runs past the end of `names`, which stops the compilation.
template <typename Table> constexpr auto IdsOf(const Table& table)
{
    std::array<std::uint8_t, std::tuple_size_v<Table>> ids{};
    for (std::size_t row = 0; row < ids.size(); ++row) {
        std::size_t id = 0;
        while (Known.names.at(id) != table[row].keyword) {
            ++id;
        }
        ids[row] = static_cast<std::uint8_t>(id);
    }
    return ids;
}

constexpr std::size_t PhoneKeywordsInTables()
{
    std::size_t count = 0;
    for (const auto& row : HostKeywords) {
        count += row.valueType == ValueType::PhoneNumber;
    }
    return count;
}

// The counts in the header are written by hand; a new keyword or phone number row stops the build
// here until they are raised.
static_assert(Known.count == KnownKeywordCount);
static_assert(PhoneKeywordsInTables() == PhoneKeywordCount);

// A token of up to 16 bytes, upper-cased into two words; with its length it compares in three
// word comparisons.
constexpr std::size_t FoldedCapacity = 16;

struct Folded
{
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    std::size_t length = 0;

    friend constexpr bool operator==(const Folded&, const Folded&) = default;
};

template <typename Word> Word LoadBytes(const char* bytes)
{
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Up to 8 bytes as a little-endian word, without reading beyond them: fixed-size loads that
// overlap where the count is not a power of two.
constexpr std::uint64_t LoadWord(std::string_view bytes)
{
    const std::size_t count = bytes.size();
    // memcpy cannot run in a constant expression, so the table is built with the byte loop. Both
    // paths must give the same word, or tokens folded at run time would miss their entries.
    if (!std::is_constant_evaluated() && std::endian::native == std::endian::little && count >= 4) {
        const std::uint64_t head = LoadBytes<std::uint32_t>(bytes.data());
        const std::uint64_t tail = LoadBytes<std::uint32_t>(bytes.data() + count - 4);
        // With 6 bytes, head holds bytes 0 to 3 and tail bytes 2 to 5, shifted by 16 bits. Bytes 2
        // and 3 fall on their own copies, so the OR leaves them unchanged.
        return head | tail << (8 * (count - 4));
    }
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < count; ++i) {
        word |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    }
    return word;
}

// Takes at most FoldedCapacity bytes, as LoadWord holds no more than 8. The length is kept because
// a token ending in zero bytes would otherwise fold like the shorter one.
constexpr Folded Fold(std::string_view token)
{
    if (token.size() <= 8) {
        return {UpperAsciiWord(LoadWord(token)), 0, token.size()};
    }
    return {UpperAsciiWord(LoadWord(token.substr(0, 8))), UpperAsciiWord(LoadWord(token.substr(8))),
            token.size()};
}

constexpr std::size_t SlotCount = 128;
// Cannot clash with an id, as ids stay below KnownKeywordCount.
constexpr std::uint8_t EmptySlot = 0xFF;

constexpr std::size_t SlotOf(const Folded& folded)
{
    const std::uint64_t mixed =
        folded.low * 0x9E3779B97F4A7C15u ^ folded.high * 0xC2B2AE3D27D4EB4Fu ^ folded.length;
    // The shift leaves the top 7 bits, 0 to 127, which is exactly the range of SlotCount; a larger
    // table would need a smaller shift.
    return static_cast<std::size_t>(mixed >> 57) % SlotCount;
}

struct KeywordTable
{
    std::array<Folded, KnownKeywordCount> folded{};
    std::array<std::uint8_t, SlotCount> ids{};
};

constexpr KeywordTable BuildTable()
{
    KeywordTable table;
    table.ids.fill(EmptySlot);
    for (std::size_t id = 0; id < KnownKeywordCount; ++id) {
        table.folded[id] = Fold(Known.names[id]);
        std::size_t slot = SlotOf(table.folded[id]);
        // Linear probing: a taken slot sends the keyword to the next one, wrapping at the end.
        // With 33 keywords in 128 slots, an empty slot always remains to end this loop and the one
        // in KeywordId.
        while (table.ids[slot] != EmptySlot) {
            slot = (slot + 1) % SlotCount;
        }
        table.ids[slot] = static_cast<std::uint8_t>(id);
    }
    return table;
}

constexpr KeywordTable Table = BuildTable();

constexpr bool KeywordsFitTheFold()
{
    for (std::size_t id = 0; id < KnownKeywordCount; ++id) {
        if (Known.names[id].size() > FoldedCapacity) {
            return false;
        }
    }
    return true;
}

static_assert(KeywordsFitTheFold());
static_assert(Fold("x.121address") == Fold("X.121ADDRESS"));
// Folding may change letters only: the control bytes here differ from the digits 1, 2, 1 just in
// the bit that separates upper from lower case.
static_assert(!(Fold("X.\x11\x12\x11"
                     "ADDRESS") == Fold("X.121ADDRESS")));
// The same check for a byte above 0x7F that equals a letter in its low 7 bits, and for the
// characters next to the letter ranges.
static_assert(!(Fold("\xE9p") == Fold("Ip")) && !(Fold("@[`{") == Fold("`{@[")));

} // namespace

// The extern declarations in the header give these arrays external linkage; without them a
// constexpr array would be local to this file.
constexpr std::array<std::uint8_t, SystemKeywords.size()> SystemKeywordIds = IdsOf(SystemKeywords);
constexpr std::array<std::uint8_t, ProfileKeywords.size()> ProfileKeywordIds =
    IdsOf(ProfileKeywords);
constexpr std::array<std::uint8_t, HostKeywords.size()> HostKeywordIds = IdsOf(HostKeywords);

std::size_t KeywordId(std::string_view token)
{
    // No keyword is longer, as asserted above, and Fold could not hold such a token.
    if (token.size() > FoldedCapacity) {
        return NoKeyword;
    }
    const Folded folded = Fold(token);
    // An empty slot proves the token unknown, since BuildTable would have placed the keyword there
    // at the latest.
    for (std::size_t slot = SlotOf(folded); Table.ids[slot] != EmptySlot;
         slot = (slot + 1) % SlotCount) {
        if (Table.folded[Table.ids[slot]] == folded) {
            return Table.ids[slot];
        }
    }
    return NoKeyword;
}

} // namespace ndis
