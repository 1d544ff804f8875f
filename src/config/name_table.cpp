#include "config/name_table.h"

#include "config/name_keys.h"

namespace ndis {
namespace {

constexpr std::size_t InitialSlots = 64;

} // namespace

std::pair<std::uint32_t, bool> NameTable::FindOrInsert(std::string_view name, std::uint32_t number)
{
    // At most half full, so that a probe ends after a few slots.
    if (2 * (count + 1) > slots.size()) {
        Grow();
    }
    const std::size_t hash = NameHash{}(name);
    Slot& slot = slots[Probe(name, hash)];
    if (slot.used) {
        return {slot.number, false};
    }
    slot = {name, hash, number, true};
    ++count;
    return {number, true};
}

std::optional<std::uint32_t> NameTable::Find(std::string_view name) const
{
    if (slots.empty()) {
        return std::nullopt;
    }
    const Slot& slot = slots[Probe(name, NameHash{}(name))];
    return slot.used ? std::optional(slot.number) : std::nullopt;
}

std::size_t NameTable::Probe(std::string_view name, std::size_t hash) const
{
    const std::size_t mask = slots.size() - 1;
    // The hash's low bits alone are weak for names that differ only at the end.
    for (std::size_t at = (hash ^ hash >> 32) & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots[at];
        if (!slot.used || (slot.hash == hash && NameEqual{}(slot.name, name))) {
            return at;
        }
    }
}

void NameTable::Grow()
{
    std::vector<Slot> old(slots.empty() ? InitialSlots : 2 * slots.size());
    old.swap(slots);
    for (const Slot& slot : old) {
        if (slot.used) {
            slots[Probe(slot.name, slot.hash)] = slot;
        }
    }
}

} // namespace ndis
