#include "config/phone_number_index.h"

namespace ndis {
namespace {

// Below this many entries a plain scan is cheaper than keeping the set.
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
    if (entries.empty()) {
        for (PhoneNumberEntry& entry : list) {
            entries.insert(&entry); // keeps the first of equal numbers
        }
    }
    const auto found = entries.find(number);
    return found != entries.end() ? *found : nullptr;
}

void PhoneNumberIndex::Added(const PhoneNumbers& list, PhoneNumberEntry& entry)
{
    if (indexedList != &list) {
        return; // the next Find counts the list afresh
    }
    ++count;
    if (!entries.empty()) {
        entries.insert(&entry);
    }
}

void PhoneNumberIndex::Forget()
{
    indexedList = nullptr;
    count = 0;
    entries = {}; // its memory too, as a file may have one long list among many short ones
}

} // namespace ndis
