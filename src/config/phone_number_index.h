#pragma once

#include "config/model.h"
#include "config/name_keys.h"

#include <cstddef>
#include <string_view>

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
    struct HeldNumber
    {
        std::string_view operator()(const PhoneNumberEntry* entry) const { return entry->number; }
    };

    const PhoneNumbers* indexedList = nullptr;
    std::size_t count = 0; // of the list's entries; counted once, then told
    // The first entry of each number once the list is long; empty before.
    NameSet<PhoneNumberEntry*, HeldNumber> entries;
};

} // namespace ndis
