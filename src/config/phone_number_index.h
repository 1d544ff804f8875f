#pragma once

#include "config/model.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace ndis {

// FindPhoneNumber for the reader: the same first match ignoring case, but in constant time once
// a host's list is long, so that a section with very many numbers still reads in linear time.
// The list grows only through the reader, which tells the index of each entry it appends.
class PhoneNumberIndex
{
public:
    PhoneNumberEntry* Find(PhoneNumbers& list, std::string_view number);
    // Tells the index that `entry` was just appended to `list`.
    void Added(const PhoneNumbers& list, PhoneNumberEntry& entry);
    void Forget();

private:
    void Insert(PhoneNumberEntry& entry);
    // The slot holding the first entry with that number, or the empty slot where it belongs.
    std::size_t Probe(std::string_view number) const;

    const PhoneNumbers* indexedList = nullptr;
    std::size_t count = 0; // of the list's entries; counted once, then told
    // The entries, in a table at most three quarters full once the list is long; empty before.
    std::vector<PhoneNumberEntry*> slots;
    std::size_t filled = 0;
};

} // namespace ndis
