#include "config/phone_number_rules.h"

#include "config/text.h"
#include "resources/string_ids.h"

#include <algorithm>

namespace ndis {

int PhoneNumberProblem(const PhoneNumbers& workingNumbers, const PhoneNumberEntry* entry,
                       bool isCopy, std::string_view number)
{
    if (std::none_of(number.begin(), number.end(), IsDialCharacter)) {
        return TextNoPhoneNumber;
    }
    const PhoneNumberEntry* changed = isCopy ? nullptr : entry;
    const bool taken = std::any_of(
        workingNumbers.begin(), workingNumbers.end(), [&](const PhoneNumberEntry& other) {
            return &other != changed && EqualsIgnoringCase(other.number, number);
        });
    return taken ? TextPhoneNumberExists : 0;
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
