#pragma once

#include "config/text.h"

#include <absl/container/flat_hash_map.h>
#include <absl/container/flat_hash_set.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>

namespace ndis {

// Eight bytes at a time: every section header of a file is hashed. Folded to 32 bits, so that a
// HashedName can keep it in little room; the low bits alone are weak for names that differ only
// at the end.
inline std::uint32_t HashName(std::string_view name)
{
    std::uint64_t hash = name.size() * 0x9E3779B97F4A7C15u;
    const auto mix = [&hash](std::uint64_t word) {
        hash = (hash ^ UpperAsciiWord(word)) * 0xBF58476D1CE4E5B9u;
        hash ^= hash >> 31;
    };
    for (; name.size() >= 8; name.remove_prefix(8)) {
        std::uint64_t word;
        std::memcpy(&word, name.data(), sizeof word);
        mix(word);
    }
    if (!name.empty()) {
        std::uint64_t word = 0;
        for (std::size_t i = 0; i < name.size(); ++i) {
            word |= std::uint64_t{static_cast<unsigned char>(name[i])} << (8 * i);
        }
        mix(word);
    }
    return static_cast<std::uint32_t>(hash ^ hash >> 32);
}

// A name kept with its hash, as the key of a map that holds very many names: a map that grows
// reads none of them again, and passes over the other names of its hash by the hash alone. The
// bytes are the caller's, as a view's are. Throws std::bad_alloc for a name of 4 GiB or more.
class HashedName
{
public:
    explicit HashedName(std::string_view name)
        : data(name.data()), size(static_cast<std::uint32_t>(name.size())), hash(HashName(name))
    {
        if (name.size() > std::numeric_limits<std::uint32_t>::max()) {
            throw std::bad_alloc();
        }
    }

    operator std::string_view() const { return {data, size}; }
    std::uint32_t Hash() const { return hash; }

private:
    const char* data;
    std::uint32_t size;
    std::uint32_t hash;
};

// The name a record holds, read whenever the map asks: an edit stores a new text even for the
// same name, so a map of records keeps no view of a name that may be gone.
struct HeldName
{
    template <typename Record> std::string_view operator()(const Record* record) const
    {
        return record->name;
    }
};

// Hash and equality of keys by their names, ignoring ASCII case. A key is a text, or what `Name`
// reads a name from (a record, a place in a list of names); such a map is looked up by a text as
// well. A name kept with its hash is hashed by it.
template <typename Name> struct NameKeys
{
    using is_transparent = void;

    [[no_unique_address]] Name name{};

    template <typename Key> decltype(auto) Of(const Key& key) const
    {
        if constexpr (std::is_same_v<Key, HashedName>) {
            return key;
        } else if constexpr (std::is_convertible_v<const Key&, std::string_view>) {
            return std::string_view(key);
        } else {
            return name(key);
        }
    }

    // Spread over 64 bits again: the table picks a slot by the high bits.
    template <typename Key> std::size_t operator()(const Key& key) const
    {
        const auto& named = Of(key);
        std::uint64_t hash;
        if constexpr (std::is_same_v<std::decay_t<decltype(named)>, HashedName>) {
            hash = named.Hash();
        } else {
            hash = HashName(named);
        }
        return static_cast<std::size_t>(hash * 0x9E3779B97F4A7C15u);
    }

    template <typename A, typename B> bool operator()(const A& a, const B& b) const
    {
        const auto& first = Of(a);
        const auto& second = Of(b);
        if constexpr (std::is_same_v<std::decay_t<decltype(first)>, HashedName> &&
                      std::is_same_v<std::decay_t<decltype(second)>, HashedName>) {
            if (first.Hash() != second.Hash()) {
                return false;
            }
        }
        return EqualsIgnoringCase(first, second);
    }
};

// An Abseil table that grows into a new table of its own. Abseil's tables take their new size
// before they allocate, so a growth that runs out of memory would leave a broken table behind,
// and the std::bad_alloc that the program answers with "Memory low!" would end in a crash. Here
// a table grows before an insertion would make it grow, into a new table that is swapped in
// once it holds every entry. Entries are copied. An erased entry may leave its slot marked
// taken until the table is built anew, so it counts as held until the next growth.
template <typename Table> class SafeGrowth : private Table
{
public:
    using Table::Table;

    using Table::begin;
    using Table::capacity;
    using Table::contains;
    using Table::count;
    using Table::empty;
    using Table::end;
    using Table::find;
    using Table::size;

    void reserve(std::size_t entries)
    {
        if (entries + erased <= Room()) {
            return;
        }
        // The least capacity whose seven eighths hold them all.
        Table grown(entries + entries / 7 + 1, Table::hash_function(), Table::key_eq(),
                    Table::get_allocator());
        for (const auto& entry : static_cast<const Table&>(*this)) {
            grown.insert(entry);
        }
        Table::swap(grown);
        erased = 0;
    }

    template <typename Position> void erase(Position position)
    {
        Table::erase(position);
        ++erased;
    }

    void clear()
    {
        Table::clear();
        erased = 0;
    }

    template <typename Entry> auto insert(Entry&& entry)
    {
        MakeRoom();
        return Table::insert(std::forward<Entry>(entry));
    }

    template <typename... Arguments> auto emplace(Arguments&&... arguments)
    {
        MakeRoom();
        return Table::emplace(std::forward<Arguments>(arguments)...);
    }

    template <typename Key, typename... Arguments>
    auto try_emplace(Key&& key, Arguments&&... arguments)
    {
        MakeRoom();
        return Table::try_emplace(std::forward<Key>(key), std::forward<Arguments>(arguments)...);
    }

    template <typename Key, typename Make> auto lazy_emplace(const Key& key, Make&& make)
    {
        MakeRoom();
        return Table::lazy_emplace(key, std::forward<Make>(make));
    }

private:
    // What the table holds before it grows by itself, at seven eighths full; rounded down, so
    // that it never does.
    std::size_t Room() const { return capacity() / 8 * 7 + capacity() % 8 * 7 / 8; }

    void MakeRoom()
    {
        if (size() + erased >= Room()) {
            reserve(std::max<std::size_t>(2 * size(), 8));
        }
    }

    std::size_t erased = 0; // since the table was last built
};

// The map from names ignoring ASCII case, and its set: flat tables, with no node per name, so
// that the reader can hold every section header of a file and the checks over all records stay
// linear. A text key is a view: its bytes must outlive the map.
template <typename Value, typename Key = std::string_view, typename Name = std::identity>
using NameMap = SafeGrowth<absl::flat_hash_map<Key, Value, NameKeys<Name>, NameKeys<Name>>>;
template <typename Key = std::string_view, typename Name = std::identity>
using NameSet = SafeGrowth<absl::flat_hash_set<Key, NameKeys<Name>, NameKeys<Name>>>;

} // namespace ndis
