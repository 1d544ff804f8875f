/*
 * Finds a host's phone number through a hash table of lower-case keys that serves one list at a
 * time. Find rebuilds it when the list's address or size differs from what was indexed; a change
 * that alters neither goes unnoticed, so Forget must follow it.
 */
#include "config/phone_number_index.h"

#include "config/text.h"

namespace ndis {
namespace {

// Below this many entries a plain scan is cheaper than keeping the hash table.
constexpr std::size_t IndexThreshold = 16;

std::string Key(std::string_view number)
{
    std::string key(number);
    for (char& c : key) {
        c = LowerAscii(c);
    }
    return key;
}

} // namespace

PhoneNumberEntry* PhoneNumberIndex::Find(PhoneNumbers& list, std::string_view number)
{
    if (list.size() < IndexThreshold) {
        return FindPhoneNumber(list, number);
    }
    if (indexedList != &list || indexedCount != list.size()) {
        Rebuild(list);
    }
    const auto found = byNumber.find(Key(number));
    return found == byNumber.end() ? nullptr : found->second;
}

void PhoneNumberIndex::Added(const PhoneNumbers& list, PhoneNumberEntry& entry)
{
    // Extends the index only when it lacks just this entry, as with 20 indexed and 21 in the list.
    if (indexedList == &list && indexedCount + 1 == list.size()) {
        byNumber.emplace(Key(entry.number), &entry);
        ++indexedCount;
    }
}

void PhoneNumberIndex::Forget()
{
    byNumber.clear();
    indexedList = nullptr;
    indexedCount = 0;
}

void PhoneNumberIndex::Rebuild(PhoneNumbers& list)
{
    Forget();
    for (PhoneNumberEntry& entry : list) {
        byNumber.emplace(Key(entry.number), &entry); // keeps the first of equal numbers
    }
    indexedList = &list;
    indexedCount = list.size();
}

} // namespace ndis
