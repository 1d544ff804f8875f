#include "config/phone_number_rules.h"

#include "config/text.h"
#include "resources/message.h"
#include "resources/string_ids.h"

#include <algorithm>
#include <string>

namespace ndis {

namespace {

// Whether the next read of the file gives both numbers as one entry: the reader keeps only the
// dial characters of a number and finds an entry of that number ignoring case.
bool ReadAsOneNumber(std::string_view a, std::string_view b)
{
    auto left = a.begin();
    auto right = b.begin();
    for (;;) {
        left = std::find_if(left, a.end(), IsDialCharacter);
        right = std::find_if(right, b.end(), IsDialCharacter);
        if (left == a.end() || right == b.end()) {
            return left == a.end() && right == b.end();
        }
        if (LowerAscii(*left++) != LowerAscii(*right++)) {
            return false;
        }
    }
}

// The message of the first check that fails, NoTableText for none.
StringId ProblemTextId(const PhoneNumbers& workingNumbers, const PhoneNumberEntry* entry,
                       bool isCopy, std::string_view number)
{
    if (std::none_of(number.begin(), number.end(), IsDialCharacter)) {
        return TextNoPhoneNumber;
    }
    const PhoneNumberEntry* changed = isCopy ? nullptr : entry;
    const bool taken = std::any_of(
        workingNumbers.begin(), workingNumbers.end(), [&](const PhoneNumberEntry& other) {
            return &other != changed && ReadAsOneNumber(other.number, number);
        });
    return taken ? TextPhoneNumberExists : NoTableText;
}

} // namespace

std::optional<PhoneNumberProblem> CheckPhoneNumber(const PhoneNumbers& workingNumbers,
                                                   const PhoneNumberEntry* entry, bool isCopy,
                                                   std::string_view number)
{
    const StringId textId = ProblemTextId(workingNumbers, entry, isCopy, number);
    if (textId == NoTableText) {
        return std::nullopt;
    }
    return PhoneNumberProblem{FormatMessage(textId, std::string(number).c_str()),
                              PhoneNumberField::Number};
}

PhoneNumberEntry* StorePhoneNumber(PhoneNumbers& workingNumbers, PhoneNumberEntry* entry,
                                   bool isCopy, std::string_view number, std::uint8_t direction)
{
    PhoneNumberEntry* target = (entry && !isCopy) ? entry : NewPhoneNumber(workingNumbers);
    if (target) {
        target->number = number;
        target->direction = direction;
    }
    return target;
}

} // namespace ndis
