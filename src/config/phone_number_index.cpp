#include "config/phone_number_index.h"

#include "config/name_keys.h"

namespace ndis {
namespace {

// Below this many entries a plain scan is cheaper than keeping the table.
constexpr std::size_t IndexThreshold = 16;

} // namespace

PhoneNumberEntry* PhoneNumberIndex::Find(PhoneNumbers& list, std::string_view number)
{
    if (indexedList != &list) {
        Forget();
        indexedList = &list;
        count = list.size(); // a walk of the list, once
    }
    if (count < IndexThreshold) {
        return FindPhoneNumber(list, number);
    }
    if (slots.empty()) {
        slots.assign(4 * IndexThreshold, nullptr);
        for (PhoneNumberEntry& entry : list) {
            Insert(entry);
        }
    }
    return slots[Probe(number)];
}

void PhoneNumberIndex::Added(const PhoneNumbers& list, PhoneNumberEntry& entry)
{
    if (indexedList != &list) {
        return; // the next Find counts the list afresh
    }
    ++count;
    if (!slots.empty()) {
        Insert(entry);
    }
}

void PhoneNumberIndex::Forget()
{
    indexedList = nullptr;
    count = 0;
    slots.clear();
    slots.shrink_to_fit();
    filled = 0;
}

void PhoneNumberIndex::Insert(PhoneNumberEntry& entry)
{
    if (4 * (filled + 1) > 3 * slots.size()) {
        // The table holds one entry of a number at most, so the order of reinsertion is free.
        const std::vector<PhoneNumberEntry*> held = std::move(slots);
        slots.assign(2 * held.size(), nullptr);
        filled = 0;
        for (PhoneNumberEntry* kept : held) {
            if (kept) {
                slots[Probe(kept->number)] = kept;
                ++filled;
            }
        }
    }
    PhoneNumberEntry*& slot = slots[Probe(entry.number)];
    if (!slot) { // keeps the first of equal numbers
        slot = &entry;
        ++filled;
    }
}

std::size_t PhoneNumberIndex::Probe(std::string_view number) const
{
    const std::size_t mask = slots.size() - 1;
    for (std::size_t at = NameHash{}(number)&mask;; at = (at + 1) & mask) {
        if (!slots[at] || NameEqual{}(slots[at]->number, number)) {
            return at;
        }
    }
}

} // namespace ndis
