#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace ndis {

// A map from names, compared ignoring ASCII case, to numbers, kept in one flat array. The reader
// looks up every section header in it; a map with a node per name would cost a cache miss and
// an allocation per header. The names are not copied: their bytes must outlive the table.
class NameTable
{
public:
    // The number stored for `name`, or `number` stored for it now; and whether it was stored now.
    std::pair<std::uint32_t, bool> FindOrInsert(std::string_view name, std::uint32_t number);
    std::optional<std::uint32_t> Find(std::string_view name) const;

private:
    struct Slot
    {
        std::string_view name;
        std::size_t hash = 0;
        std::uint32_t number = 0;
        bool used = false;
    };

    // The slot holding `name`, or the empty slot where it belongs.
    std::size_t Probe(std::string_view name, std::size_t hash) const;
    void Grow();

    std::vector<Slot> slots;
    std::size_t count = 0;
};

} // namespace ndis
