#pragma once

#include "config/format_limits.h"
#include "config/model.h"
#include "config/phone_number_index.h"
#include "config/warning_log.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace ndis {

enum class ValueType : std::uint8_t {
    PhoneNumber = 1, // every line of the keyword, through the converter
    Flag = 2,        // a BooleanWords value sets or clears the `minimum` mask bits
    Digit = 3,       // an integer in range, stored as the character '0' plus its value
    Integer16 = 4,
    Integer8 = 5,
    Text = 6,      // stored when shorter than `maximum`
    Converted = 7, // the converter checks and stores the value
};

// The field of the record that a keyword fills.
template <typename Record>
using KeywordTarget = std::variant<std::monostate, std::uint8_t Record::*, std::uint16_t Record::*,
                                   std::int16_t Record::*, char Record::*, RecordText Record::*,
                                   IpAddress Record::*, PhoneNumbers Record::*>;

// What the sections of one read share: the log, the merge index of the host being read, and how
// many more phone number values the read may convert (see format_limits.h).
struct ReadSession
{
    WarningLog& log;
    std::size_t phoneValueAllowance = static_cast<std::size_t>(-1);
    PhoneNumberIndex phoneIndex{};
};

template <typename Record> struct KeywordDescriptor;

// Converts and stores one value; true when it raised a warning.
template <typename Record>
using KeywordConverter = bool (*)(std::string_view section,
                                  const KeywordDescriptor<Record>& descriptor,
                                  std::string_view value, Record& record, ReadSession& session);

template <typename Record> struct KeywordDescriptor
{
    std::string_view keyword; // as written in the file, matched ignoring case
    ValueType valueType;
    std::uint16_t minimum; // lower bound, flag mask, direction bits or required length, by type
    std::uint16_t maximum; // upper bound or capacity including the terminator, by type
    KeywordConverter<Record> converter; // types 1 and 7
    KeywordTarget<Record> target;
};

// The values of one section's keywords. A value is a non-empty text without leading or trailing
// blanks from a single line of the file.
class ValueSource
{
public:
    // The first non-empty value of the keyword in the section, or none.
    virtual std::optional<std::string_view> FirstValue(std::string_view keyword) = 0;
    // The next non-empty value of the keyword after the one last returned, or none.
    virtual std::optional<std::string_view> NextValue(std::string_view keyword) = 0;
    // The same for a caller that knows the keyword's number (keyword_ids.h), or passes
    // NoKeyword, so that a source filing values by number need not match the text again.
    virtual std::optional<std::string_view> FirstValueOf(std::size_t /*keywordId*/,
                                                         std::string_view keyword)
    {
        return FirstValue(keyword);
    }
    virtual std::optional<std::string_view> NextValueOf(std::size_t /*keywordId*/,
                                                        std::string_view keyword)
    {
        return NextValue(keyword);
    }

protected:
    ~ValueSource() = default;
};

// Applies every descriptor of the table in order to the record; `section` is the text between
// the brackets, for the messages. Fields keep their contents where a keyword is absent or its
// value is refused. True when at least one warning arose, also when the log had no room left.
// `keywordIds`, when given, holds the number of each row's keyword.
template <typename Record>
bool ApplyKeywordTable(std::type_identity_t<std::span<const KeywordDescriptor<Record>>> table,
                       std::string_view section, ValueSource& source, Record& record,
                       ReadSession& session, std::span<const std::uint8_t> keywordIds = {});

// The converters; each true when it raised a warning.
bool ParsePhoneNumber(std::string_view section, const KeywordDescriptor<HostRecord>& descriptor,
                      std::string_view value, HostRecord& host, ReadSession& session);
template <typename Record>
bool ParseIpAddress(std::string_view section, const KeywordDescriptor<Record>& descriptor,
                    std::string_view value, Record& record, ReadSession& session);
bool ParseMacAddress(std::string_view section, const KeywordDescriptor<SystemSettings>& descriptor,
                     std::string_view value, SystemSettings& system, ReadSession& session);

// An optional sign, then 0x and hexadecimal digits, 0 and octal digits, or decimal digits, and
// nothing after; values beyond 32 bits saturate. None when the text is not such a number.
std::optional<std::int32_t> ParseInteger(std::string_view text);

struct BooleanWord
{
    std::string_view word;
    bool value;
};

inline constexpr std::array<BooleanWord, 8> BooleanWords = {{
    {"yes", true},
    {"true", true},
    {"1", true},
    {"on", true},
    {"no", false},
    {"false", false},
    {"0", false},
    {"off", false},
}};

// Text keywords take up to AddressCapacity characters; the descriptor counts the terminator.
inline constexpr std::uint16_t TextMaximum = AddressCapacity + 1;

namespace keyword_rows {

template <typename Record>
constexpr KeywordDescriptor<Record>
Row(std::string_view keyword, ValueType type, std::uint16_t minimum, std::uint16_t maximum,
    KeywordTarget<Record> target, KeywordConverter<Record> converter = nullptr)
{
    return {keyword, type, minimum, maximum, converter, target};
}

using S = SystemSettings;
using P = ProfileRecord;
using H = HostRecord;
using enum ValueType;

inline constexpr std::array<KeywordDescriptor<S>, 9> System = {{
    Row<S>("MTU", Integer16, 0, 32000, &S::mtu),
    Row<S>("NUMCHANNEL", Integer16, 0, 300, &S::numChannel),
    Row<S>("LOADHIGH", Flag, SysLoadHigh, 0, &S::flags),
    Row<S>("IP", Converted, 0, 0, &S::ipAddress, &ParseIpAddress<S>),
    Row<S>("X.121ADDRESS", Text, 0, TextMaximum, &S::x121Address),
    Row<S>("PPPID", Text, 0, TextMaximum, &S::pppId),
    Row<S>("NUI", Text, 0, TextMaximum, &S::nui),
    Row<S>("CONTROLLERMASK", Integer16, 0, 65535, &S::controllerMask),
    Row<S>("MACADDRESS", Converted, MacAddressLength, MacAddressLength, &S::macAddress,
           &ParseMacAddress),
}};

inline constexpr std::array<KeywordDescriptor<P>, 8> Profile = {{
    Row<P>("INTERVAL", Integer16, 0, 999, &P::interval),
    Row<P>("MINCONN", Integer8, 0, 32, &P::minConn),
    Row<P>("MAXCONN", Integer8, 0, 32, &P::maxConn),
    Row<P>("INITCONN", Integer8, 0, 32, &P::initConn),
    Row<P>("BLOCKTIME", Integer16, 0, 9999, &P::blockTime),
    Row<P>("MAXFAIL", Integer16, 0, 9999, &P::maxFail),
    Row<P>("MINTIME", Integer16, 0, 9999, &P::minTime),
    Row<P>("MAXTIME", Integer16, 0, 9999, &P::maxTime),
}};

inline constexpr std::array<KeywordDescriptor<H>, 17> Host = {{
    Row<H>("OUTGOINGTELNO", PhoneNumber, DirOutgoing, PhoneNumberCapacity, &H::phoneNumbers,
           &ParsePhoneNumber),
    Row<H>("INCOMINGTELNO", PhoneNumber, DirIncoming, PhoneNumberCapacity, &H::phoneNumbers,
           &ParsePhoneNumber),
    Row<H>("TELNO", PhoneNumber, 0, PhoneNumberCapacity, &H::phoneNumbers, &ParsePhoneNumber),
    Row<H>("IP", Converted, 0, 0, &H::ipAddress, &ParseIpAddress<H>),
    Row<H>("ISDNSERVICE", Integer8, 1, 16, &H::isdnService),
    Row<H>("ISDNADDINFO", Integer8, 0, 255, &H::isdnAddInfo),
    Row<H>("LOCALTELNO", Digit, 0, 9, &H::localTelno),
    Row<H>("X.121ADDRESS", Text, 0, TextMaximum, &H::partnerAddress),
    Row<H>("PPPID", Text, 0, TextMaximum, &H::partnerAddress),
    Row<H>("PPPPW", Text, 0, TextMaximum, &H::pppPassword),
    Row<H>("PPPPASSWD", Text, 0, TextMaximum, &H::pppPassword),
    Row<H>("PAP", Flag, HostPap, 0, &H::flags),
    Row<H>("CHAP", Flag, HostChap, 0, &H::flags),
    Row<H>("CALLBACK", Flag, HostCallBack, 0, &H::flags),
    Row<H>("INSECURE", Flag, HostInsecure, 0, &H::flags),
    Row<H>("IN", Flag, HostIn, 0, &H::flags),
    Row<H>("OUT", Flag, HostOut, 0, &H::flags),
}};

// Every descriptor names a field its value type can store, so the tables themselves never meet
// the unknown-argtype warning.
template <typename Record, std::size_t Size>
constexpr bool TargetsSuitTypes(const std::array<KeywordDescriptor<Record>, Size>& table)
{
    for (const KeywordDescriptor<Record>& row : table) {
        const auto& target = row.target;
        bool suits = false;
        switch (row.valueType) {
        case PhoneNumber:
            suits = std::holds_alternative<PhoneNumbers Record::*>(target);
            break;
        case Flag:
            suits = std::holds_alternative<std::uint16_t Record::*>(target);
            break;
        case Digit:
            suits = std::holds_alternative<char Record::*>(target);
            break;
        case Integer16:
            suits = std::holds_alternative<std::uint16_t Record::*>(target) ||
                    std::holds_alternative<std::int16_t Record::*>(target);
            break;
        case Integer8:
            suits = std::holds_alternative<std::uint8_t Record::*>(target);
            break;
        case Text:
            suits = std::holds_alternative<RecordText Record::*>(target);
            break;
        case Converted:
            suits = std::holds_alternative<IpAddress Record::*>(target) ||
                    std::holds_alternative<RecordText Record::*>(target);
            break;
        }
        if (!suits) {
            return false;
        }
    }
    return true;
}

static_assert(TargetsSuitTypes(System));
static_assert(TargetsSuitTypes(Profile));
static_assert(TargetsSuitTypes(Host));

} // namespace keyword_rows

// The keyword tables, each processed in order (of two keywords sharing a field, the later wins).
inline constexpr const auto& SystemKeywords = keyword_rows::System;
inline constexpr const auto& ProfileKeywords = keyword_rows::Profile;
inline constexpr const auto& HostKeywords = keyword_rows::Host;

} // namespace ndis
