#pragma once

#include "config/model.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ndis {

// FindPhoneNumber for the reader: the same first match ignoring case, but in constant time once
// a host's list is long, so that a section with very many numbers still reads in linear time.
class PhoneNumberIndex
{
public:
    PhoneNumberEntry* Find(PhoneNumbers& list, std::string_view number);
    // Tells the index that `entry` was just appended to `list`.
    void Added(const PhoneNumbers& list, PhoneNumberEntry& entry);
    void Forget();

private:
    void Rebuild(PhoneNumbers& list);

    std::unordered_map<std::string, PhoneNumberEntry*> byNumber;
    const PhoneNumbers* indexedList = nullptr;
    std::size_t indexedCount = 0;
};

} // namespace ndis
