/*
 * Maps names to numbers by open addressing. Probe starts at the slot that the name's folded hash
 * picks and walks on to the name or to an empty slot; a used slot leads to the entry with the
 * number. Nothing is ever removed, so the first empty slot ends a search, and Grow keeps enough of
 * them.
 */
#include "config/name_table.h"

#include "config/name_keys.h"

#include <limits>
#include <new>

namespace ndis {
namespace {

constexpr std::size_t InitialSlots = 64;

// The hash's low bits alone are weak for names that differ only at the end.
std::uint32_t FoldedHash(std::string_view name)
{
    const std::size_t hash = NameHash{}(name);
    return static_cast<std::uint32_t>(hash ^ hash >> 32);
}

} // namespace

std::pair<std::uint32_t, bool> NameTable::FindOrInsert(std::string_view name, std::uint32_t number)
{
    // At most half full, so that a probe ends after a few slots.
    if (2 * (entries.size() + 1) > slots.size()) {
        Grow();
    }
    const std::uint32_t hash = FoldedHash(name);
    Slot& slot = slots[Probe(name, hash)];
    if (slot.entry != 0) {
        return {entries[slot.entry - 1].number, false};
    }
    // The entry goes in first: if push_back throws, the slot is still empty, and afterwards the
    // size is the position plus one.
    entries.push_back({name, number});
    slot = {hash, static_cast<std::uint32_t>(entries.size())};
    return {number, true};
}

std::optional<std::uint32_t> NameTable::Find(std::string_view name) const
{
    if (slots.empty()) {
        return std::nullopt;
    }
    const Slot& slot = slots[Probe(name, FoldedHash(name))];
    return slot.entry != 0 ? std::optional(entries[slot.entry - 1].number) : std::nullopt;
}

void NameTable::Replace(std::string_view name, std::uint32_t number)
{
    const Slot& slot = slots[Probe(name, FoldedHash(name))];
    entries[slot.entry - 1].number = number;
}

std::size_t NameTable::Probe(std::string_view name, std::uint32_t hash) const
{
    // The slot count is a power of two, so the mask wraps the walk back to slot 0.
    const std::size_t mask = slots.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots[at];
        if (slot.entry == 0 ||
            (slot.hash == hash && NameEqual{}(entries[slot.entry - 1].name, name))) {
            return at;
        }
    }
}

void NameTable::Grow()
{
    if (slots.size() >= std::numeric_limits<std::uint32_t>::max()) {
        throw std::bad_alloc();
    }
    std::vector<Slot> old(slots.empty() ? InitialSlots : 2 * slots.size());
    old.swap(slots);
    const std::size_t mask = slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.entry == 0) {
            continue;
        }
        // The stored hashes are enough, as no two slots hold the same name: hash 70 starts at slot
        // 6 of 64, but at slot 70 of 128.
        std::size_t at = slot.hash & mask;
        while (slots[at].entry != 0) {
            at = (at + 1) & mask;
        }
        slots[at] = slot;
    }
}

} // namespace ndis
