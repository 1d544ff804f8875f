#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace ndis {

// A map from names, compared ignoring ASCII case, to numbers, kept in flat arrays. The reader
// looks up every section header in it; a map with a node per name would cost a cache miss and
// an allocation per header. The names are not copied: their bytes must outlive the table.
class NameTable
{
public:
    // The number stored for `name`, or `number` stored for it now; and whether it was stored now.
    std::pair<std::uint32_t, bool> FindOrInsert(std::string_view name, std::uint32_t number);
    std::optional<std::uint32_t> Find(std::string_view name) const;
    // Stores `number` for a name already in the table.
    void Replace(std::string_view name, std::uint32_t number);

private:
    struct Entry
    {
        std::string_view name;
        std::uint32_t number;
    };

    // A slot holds part of its name's hash, to pass over most other names without reading them,
    // and the entry's position plus one; 0 marks an empty slot.
    struct Slot
    {
        std::uint32_t hash = 0;
        std::uint32_t entry = 0;
    };

    // The slot holding `name`, or the empty slot where it belongs.
    std::size_t Probe(std::string_view name, std::uint32_t hash) const;
    void Grow();

    std::vector<Entry> entries;
    std::vector<Slot> slots;
};

} // namespace ndis
