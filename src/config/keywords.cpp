#include "config/keywords.h"

#include "config/keyword_ids.h"
#include "config/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <new>
#include <string>

namespace ndis {
namespace {

// The field a descriptor names, if it is of the kind its value type stores.
template <typename Field, typename Record>
Field* TargetField(const KeywordDescriptor<Record>& descriptor, Record& record)
{
    // The target is a variant of member pointers. get_if yields null when it holds another kind,
    // which callers report as an unknown argtype rather than writing to a field of the wrong type.
    const auto* member = std::get_if<Field Record::*>(&descriptor.target);
    return member ? &(record.**member) : nullptr;
}

// The precision of "%.*s" must be an int. It also bounds the read, as a string_view need not end
// in a zero byte.
int Length(std::string_view text)
{
    return static_cast<int>(text.size());
}

bool WarnArgType(std::string_view section, std::string_view keyword, ReadSession& session)
{
    Warn(session.log, {ReadWarningId::UnknownArgType, section, keyword},
         "Warning:\t[%.*s] keyword %.*s\n\tunknown argtype\n", Length(section), section.data(),
         Length(keyword), keyword.data());
    return true;
}

template <typename Record>
bool StoreFlag(std::string_view section, const KeywordDescriptor<Record>& descriptor,
               std::string_view value, Record& record, ReadSession& session)
{
    std::uint16_t* flags = TargetField<std::uint16_t>(descriptor, record);
    if (!flags) {
        return WarnArgType(section, descriptor.keyword, session);
    }
    for (const BooleanWord& word : BooleanWords) {
        if (EqualsIgnoringCase(value, word.word)) {
            *flags = word.value ? static_cast<std::uint16_t>(*flags | descriptor.minimum)
                                : static_cast<std::uint16_t>(*flags & ~descriptor.minimum);
            return false;
        }
    }
    Warn(session.log, {ReadWarningId::UnknownValue, section, descriptor.keyword, value.data()},
         "Warning:\t[%.*s] keyword %.*s\n\tunknown value %.*s\n", Length(section), section.data(),
         Length(descriptor.keyword), descriptor.keyword.data(), Length(value), value.data());
    return true;
}

// Stores an in-range number into the field the value type calls for; false when the target does
// not suit the type.
template <typename Record>
bool StoreNumber(const KeywordDescriptor<Record>& descriptor, std::uint16_t number, Record& record)
{
    switch (descriptor.valueType) {
    // Stored as a character, 7 becoming '7', so the row's maximum must not exceed 9 for the result
    // to be a digit.
    case ValueType::Digit:
        if (char* digit = TargetField<char>(descriptor, record)) {
            *digit = static_cast<char>('0' + number);
            return true;
        }
        return false;
    case ValueType::Integer16:
        if (std::uint16_t* field = TargetField<std::uint16_t>(descriptor, record)) {
            *field = number;
            return true;
        }
        // The record's field decides the signedness. A signed field needs a row maximum of at most
        // 32767, as 40000 would be stored as -25536.
        if (std::int16_t* field = TargetField<std::int16_t>(descriptor, record)) {
            *field = static_cast<std::int16_t>(number);
            return true;
        }
        return false;
    // StoreInteger is called for three value types, so this branch serves Integer8. The cast keeps
    // the low byte; the row's maximum has to hold the number to 255.
    default:
        if (std::uint8_t* field = TargetField<std::uint8_t>(descriptor, record)) {
            *field = static_cast<std::uint8_t>(number);
            return true;
        }
        return false;
    }
}

template <typename Record>
bool StoreInteger(std::string_view section, const KeywordDescriptor<Record>& descriptor,
                  std::string_view value, Record& record, ReadSession& session)
{
    const std::optional<std::int32_t> number = ParseInteger(value);
    if (!number) {
        Warn(session.log, {ReadWarningId::NotInteger, section, descriptor.keyword, value.data()},
             "Warning:\t[%.*s] keyword %.*s\n\tvalue %.*s is not integer\n", Length(section),
             section.data(), Length(descriptor.keyword), descriptor.keyword.data(), Length(value),
             value.data());
        return true;
    }
    if (*number < 0 || static_cast<std::uint32_t>(*number) < descriptor.minimum ||
        static_cast<std::uint32_t>(*number) > descriptor.maximum) {
        Warn(session.log, {ReadWarningId::OutOfRange, section, descriptor.keyword, value.data()},
             "Warning:\t[%.*s] keyword %.*s\n\texceeds permitted range (%u..%u)\n", Length(section),
             section.data(), Length(descriptor.keyword), descriptor.keyword.data(),
             unsigned{descriptor.minimum}, unsigned{descriptor.maximum});
        return true;
    }
    if (!StoreNumber(descriptor, static_cast<std::uint16_t>(*number), record)) {
        return WarnArgType(section, descriptor.keyword, session);
    }
    return false;
}

template <typename Record>
bool StoreText(std::string_view section, const KeywordDescriptor<Record>& descriptor,
               std::string_view value, Record& record, ReadSession& session)
{
    RecordText* text = TargetField<RecordText>(descriptor, record);
    if (!text) {
        return WarnArgType(section, descriptor.keyword, session);
    }
    if (value.size() >= descriptor.maximum) { // refused whole, never cut
        Warn(session.log, {ReadWarningId::TooLong, section, descriptor.keyword, value.data()},
             "Warning:\t[%.*s] keyword %.*s\n\tentry too long (max %d chars)\n", Length(section),
             section.data(), Length(descriptor.keyword), descriptor.keyword.data(),
             descriptor.maximum - 1);
        return true;
    }
    *text = value;
    return false;
}

template <typename Record>
bool Convert(std::string_view section, const KeywordDescriptor<Record>& descriptor,
             std::string_view value, Record& record, ReadSession& session)
{
    if (!descriptor.converter) {
        return WarnArgType(section, descriptor.keyword, session);
    }
    return descriptor.converter(section, descriptor, value, record, session);
}

// Converts the values in the order the source gives them. Numbers stored before a refused one stay
// in the record.
template <typename Record>
bool ApplyPhoneNumbers(std::string_view section, const KeywordDescriptor<Record>& descriptor,
                       std::size_t keywordId, ValueSource& source, Record& record,
                       ReadSession& session)
{
    for (auto value = source.FirstValueOf(keywordId, descriptor.keyword); value;
         value = source.NextValueOf(keywordId, descriptor.keyword)) {
        if (Convert(section, descriptor, *value, record, session)) {
            return true; // no further values of this keyword
        }
    }
    return false;
}

template <typename Record>
bool ApplyDescriptor(std::string_view section, const KeywordDescriptor<Record>& descriptor,
                     std::size_t keywordId, ValueSource& source, Record& record,
                     ReadSession& session)
{
    // Branches off before the single fetch below, because a phone number keyword takes all its
    // values and not just the first.
    if (descriptor.valueType == ValueType::PhoneNumber) {
        return ApplyPhoneNumbers(section, descriptor, keywordId, source, record, session);
    }
    const std::optional<std::string_view> value =
        source.FirstValueOf(keywordId, descriptor.keyword);
    // An absent keyword is no fault: the field keeps what the record held before, such as a
    // default.
    if (!value) {
        return false;
    }
    switch (descriptor.valueType) {
    case ValueType::Flag:
        return StoreFlag(section, descriptor, *value, record, session);
    case ValueType::Digit:
    case ValueType::Integer16:
    case ValueType::Integer8:
        return StoreInteger(section, descriptor, *value, record, session);
    case ValueType::Text:
        return StoreText(section, descriptor, *value, record, session);
    case ValueType::Converted:
        return Convert(section, descriptor, *value, record, session);
    default:
        return WarnArgType(section, descriptor.keyword, session);
    }
}

bool WarnPhoneMemory(std::string_view section, std::string_view keyword, std::string_view value,
                     ReadSession& session)
{
    session.log.outOfMemory = true;
    Warn(session.log, {ReadWarningId::NoMemory, section, keyword, value.data()},
         "Error allocating buffer memory\n");
    return true;
}

// One octet of an address: digits up to the next '.' or the end, empty counting 0.
std::optional<std::uint8_t> ReadOctet(std::string_view& rest)
{
    unsigned value = 0;
    while (!rest.empty() && rest.front() != '.') {
        const char c = rest.front();
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<unsigned>(c - '0');
        // Tested after each digit, so the value never passes 2559 however long the digits run.
        // Leading zeros do no harm: 007 reads as 7, in decimal.
        if (value > 255) {
            return std::nullopt;
        }
        rest.remove_prefix(1);
    }
    return static_cast<std::uint8_t>(value);
}

std::optional<IpAddress> ReadIpAddress(std::string_view rest)
{
    IpAddress address;
    for (std::uint8_t& octet : address.octets) {
        if (rest.empty()) {
            return std::nullopt;
        }
        const std::optional<std::uint8_t> value = ReadOctet(rest);
        if (!value) {
            return std::nullopt;
        }
        octet = *value;
        if (!rest.empty()) {
            rest.remove_prefix(1); // the '.'; what follows the fourth octet is not looked at
        }
    }
    return address;
}

bool IsHexDigit(char c)
{
    const char upper = UpperAscii(c);
    return (c >= '0' && c <= '9') || (upper >= 'A' && upper <= 'F');
}

// 99 lies above every base in use, so a single comparison with the base rejects both foreign
// characters and digits too large for it.
int DigitValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char upper = UpperAscii(c);
    return (upper >= 'A' && upper <= 'F') ? upper - 'A' + 10 : 99;
}

} // namespace

// Reads an optional sign, then hexadecimal after 0x, octal after a leading 0, or else decimal:
// "0x1F" is 31, "010" is 8 and "08" is no number. The whole text must belong to the number, blanks
// included. Values beyond the 32-bit range are clamped to its ends.
std::optional<std::int32_t> ParseInteger(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // The prefix counts only with a hexadecimal digit behind it. A bare "0x" is taken as octal and
    // fails at the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') &&
        IsHexDigit(text[2])) {
        base = 16;
        text.remove_prefix(2);
    } else if (!text.empty() && text[0] == '0') {
        // The 0 stays in the text, so that "0" alone still has a digit to read.
        base = 8;
    }
    // Catches an empty text and a lone sign, which the loop below would otherwise pass as 0.
    if (text.empty() || DigitValue(text.front()) >= base) {
        return std::nullopt;
    }
    constexpr std::uint64_t Saturated = std::uint64_t{1} << 31;
    std::uint64_t magnitude = 0;
    for (const char c : text) {
        const int digit = DigitValue(c);
        if (digit >= base) {
            return std::nullopt; // something remains after the number
        }
        // Clamping at every step keeps the product far below the 64-bit limit, however many digits
        // follow. The loop still runs to the end, so a stray character after a huge number is
        // found.
        magnitude = std::min(magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(digit),
                             Saturated);
    }
    if (negative) {
        // The clamp is 2^31 and not one less so that -2147483648 can be reached; the negation is
        // done in 64 bits, where it fits.
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude));
    }
    return static_cast<std::int32_t>(
        std::min<std::uint64_t>(magnitude, std::numeric_limits<std::int32_t>::max()));
}

// type_identity_t keeps the table out of template deduction: Record comes from `record`, and an
// array of descriptors converts to the span. `keywordIds` is either empty or holds one id per
// table row, in the same order.
template <typename Record>
bool ApplyKeywordTable(std::type_identity_t<std::span<const KeywordDescriptor<Record>>> table,
                       std::string_view section, ValueSource& source, Record& record,
                       ReadSession& session, std::span<const std::uint8_t> keywordIds)
{
    session.phoneIndex.Forget(); // it belongs to the record read before
    bool warned = false;
    for (std::size_t row = 0; row < table.size(); ++row) {
        const std::size_t keywordId = keywordIds.empty() ? NoKeyword : keywordIds[row];
        // The call must stand left of the ||. With the operands swapped, the first warning would
        // short-circuit the remaining rows and leave their fields unread.
        warned = ApplyDescriptor(section, table[row], keywordId, source, record, session) || warned;
    }
    return warned;
}

bool ParsePhoneNumber(std::string_view section, const KeywordDescriptor<HostRecord>& descriptor,
                      std::string_view value, HostRecord& host, ReadSession& session)
{
    PhoneNumbers* list = TargetField<PhoneNumbers>(descriptor, host);
    if (!list) {
        return WarnArgType(section, descriptor.keyword, session);
    }
    if (session.phoneValueAllowance == 0) {
        return WarnPhoneMemory(section, descriptor.keyword, value, session);
    }
    --session.phoneValueAllowance;

    auto direction = static_cast<std::uint8_t>(descriptor.minimum);
    for (; !value.empty() && (value.front() == '>' || value.front() == '<');
         value.remove_prefix(1)) {
        direction |= value.front() == '>' ? DirOutgoing : DirIncoming;
    }
    if (direction == 0) {
        direction = DirIncoming | DirOutgoing;
    }
    std::array<char, PhoneNumberCapacity> kept;
    const std::size_t capacity = std::min<std::size_t>(descriptor.maximum, kept.size());
    std::size_t length = 0;
    for (auto c = value.begin(); c != value.end() && length < capacity; ++c) {
        if (IsDialCharacter(*c)) {
            kept[length++] = *c;
        }
    }
    const std::string_view number(kept.data(), length);
    if (number != value) {
        NoteAlteration(session.log, section, descriptor.keyword, value, number);
    }

    try {
        if (PhoneNumberEntry* existing = session.phoneIndex.Find(*list, number)) {
            existing->direction |= direction;
            return false;
        }
        PhoneNumberEntry* entry = NewPhoneNumber(*list);
        if (!entry) {
            return WarnPhoneMemory(section, descriptor.keyword, value, session);
        }
        entry->direction = direction;
        entry->number = number;
        session.phoneIndex.Added(*list, *entry);
        return false;
    } catch (const std::bad_alloc&) {
        return WarnPhoneMemory(section, descriptor.keyword, value, session);
    }
}

template <typename Record>
bool ParseIpAddress(std::string_view section, const KeywordDescriptor<Record>& descriptor,
                    std::string_view value, Record& record, ReadSession& session)
{
    IpAddress* target = TargetField<IpAddress>(descriptor, record);
    if (!target) {
        return WarnArgType(section, descriptor.keyword, session);
    }
    const std::optional<IpAddress> address = ReadIpAddress(value);
    if (!address) {
        Warn(session.log, {ReadWarningId::InvalidFormat, section, descriptor.keyword, value.data()},
             "Warning:\t[%.*s] keyword %.*s\n\tparameter format is invalid!\n", Length(section),
             section.data(), Length(descriptor.keyword), descriptor.keyword.data());
        return true;
    }
    *target = *address;
    if (session.log.observer) {
        // Formatted in place: every partner's address comes here.
        std::array<char, sizeof "255.255.255.255"> taken;
        char* end = taken.data();
        for (const auto octet : address->octets) {
            if (end != taken.data()) {
                *end++ = '.';
            }
            end = std::to_chars(end, taken.data() + taken.size(), octet).ptr;
        }
        const std::string_view text(taken.data(), static_cast<std::size_t>(end - taken.data()));
        if (text != value) {
            NoteAlteration(session.log, section, descriptor.keyword, value, text);
        }
    }
    return false;
}

bool ParseMacAddress(std::string_view section, const KeywordDescriptor<SystemSettings>& descriptor,
                     std::string_view value, SystemSettings& system, ReadSession& session)
{
    RecordText* target = TargetField<RecordText>(descriptor, system);
    if (!target) {
        return WarnArgType(section, descriptor.keyword, session);
    }
    if (value.size() != descriptor.minimum) {
        Warn(session.log, {ReadWarningId::WrongSize, section, descriptor.keyword, value.data()},
             "Warning:\t[%.*s] keyword %.*s\n\tentry wrong size (%d chars)\n", Length(section),
             section.data(), Length(descriptor.keyword), descriptor.keyword.data(),
             int{descriptor.minimum});
        return true;
    }
    for (const char c : value) {
        if (!IsHexDigit(c)) {
            Warn(session.log,
                 {ReadWarningId::WrongDigit, section, descriptor.keyword, value.data()},
                 "Warning:\t[%.*s] keyword %.*s\n\tentry wrong digit '%c'\n", Length(section),
                 section.data(), Length(descriptor.keyword), descriptor.keyword.data(), c);
            return true;
        }
    }
    *target = value; // as written: lower-case letters stay lower-case
    return false;
}

// The template bodies are in this file, so every record type that other files use needs its
// instantiation here; a missing one shows up as a link error.
template bool ApplyKeywordTable<SystemSettings>(std::span<const KeywordDescriptor<SystemSettings>>,
                                                std::string_view, ValueSource&, SystemSettings&,
                                                ReadSession&, std::span<const std::uint8_t>);
template bool ApplyKeywordTable<ProfileRecord>(std::span<const KeywordDescriptor<ProfileRecord>>,
                                               std::string_view, ValueSource&, ProfileRecord&,
                                               ReadSession&, std::span<const std::uint8_t>);
template bool ApplyKeywordTable<HostRecord>(std::span<const KeywordDescriptor<HostRecord>>,
                                            std::string_view, ValueSource&, HostRecord&,
                                            ReadSession&, std::span<const std::uint8_t>);
// Addresses are instantiated for system and host records; using the converter in a profile table
// would take another line.
template bool ParseIpAddress<SystemSettings>(std::string_view,
                                             const KeywordDescriptor<SystemSettings>&,
                                             std::string_view, SystemSettings&, ReadSession&);
template bool ParseIpAddress<HostRecord>(std::string_view, const KeywordDescriptor<HostRecord>&,
                                         std::string_view, HostRecord&, ReadSession&);

} // namespace ndis
