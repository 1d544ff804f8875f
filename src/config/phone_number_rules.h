#pragma once

#include "config/entry_problem.h"
#include "config/model.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace ndis {

// The rules of the phone number dialog over a partner's working list. `entry` is the entry being
// changed (isCopy false) or copied (isCopy true), null for a new number.

// The dialog's one field that a check names.
enum class PhoneNumberField {
    Number,
};
using PhoneNumberProblem = EntryProblem<PhoneNumberField>;

// The OK checks on the number as typed, in their order: the first that fails (the number fills
// the message's %s), none when the number may be stored.
// - 57570: no character of the number survives the next read of the file (the field admits
//   "n" and "N", which the reader drops), so an empty one and one of only those letters alike.
// - 57571: another entry of the list holds the number as the next read of the file will see
//   them both (only their dial characters, ignoring case), since the reader would merge the two
//   into one entry; a changed entry may keep its own number, a copy may not.
std::optional<PhoneNumberProblem> CheckPhoneNumber(const PhoneNumbers& workingNumbers,
                                                   const PhoneNumberEntry* entry, bool isCopy,
                                                   std::string_view number);

// Stores the number, as typed, and the directions: into `entry` when it is changed, else into a
// new entry appended to the list. The entry stored into, or null when no memory was left for a
// new one (the list is then as it was).
PhoneNumberEntry* StorePhoneNumber(PhoneNumbers& workingNumbers, PhoneNumberEntry* entry,
                                   bool isCopy, std::string_view number, std::uint8_t direction);

} // namespace ndis
