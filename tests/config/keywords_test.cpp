/*
 * Feeds keyword and value pairs through the descriptor tables into system, host and profile
 * records, then checks the stored fields and the exact warning text. FakeSection supplies the
 * values; ReadSystem and ReadHost set a record to its defaults and hand it to Apply, which runs
 * ApplyKeywordTable with a fresh log. A refused value therefore shows as an untouched default plus
 * a warning. Other tests call the parsers, the keyword lookup and AppendWarning directly, or build
 * their own session to start with a small allowance or a full log.
 */
#include "config/keywords.h"

#include "config/keyword_ids.h"
#include "config/text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace ndis {
namespace {

using namespace std::string_view_literals;

// Values by keyword as a section would supply them, in line order.
class FakeSection final : public ValueSource
{
public:
    FakeSection(std::initializer_list<std::pair<std::string, std::string>> lines)
    {
        for (const auto& [keyword, value] : lines) {
            // Repeated keywords keep their line order among themselves, but the order between
            // different keywords is lost here; the table under test decides that one.
            values[keyword].push_back(value);
        }
    }

    // Rewinds the keyword's cursor before reading, so a second pass over the same keyword starts
    // again at its first line.
    std::optional<std::string_view> FirstValue(std::string_view keyword) override
    {
        next[std::string(keyword)] = 0;
        return NextValue(keyword);
    }

    // Hands out one value per call. With TELNO holding 1 and 2, FirstValue gives 1 and leaves the
    // cursor at 1, NextValue gives 2, and a further call gives nullopt. The views point into the
    // strings held by values, so they must not outlive this object.
    std::optional<std::string_view> NextValue(std::string_view keyword) override
    {
        const auto found = values.find(std::string(keyword));
        // A keyword without a cursor gets one at 0, so NextValue also works when FirstValue was
        // not called before.
        std::size_t& at = next[std::string(keyword)];
        // The test for a missing keyword has to come first, since found->second does not exist at
        // the end iterator.
        if (found == values.end() || at >= found->second.size()) {
            return std::nullopt;
        }
        return found->second[at++];
    }

private:
    std::map<std::string, std::vector<std::string>> values;
    // Index of the value to hand out next, by keyword.
    std::map<std::string, std::size_t> next;
};

// Outcome of one run: the result of ApplyKeywordTable and the text it logged.
struct Read
{
    bool warned;
    std::string log;
};

// Taking the source by value lets tests pass a braced list and gives the run cursors of its own.
// The record is taken by reference and must already hold its defaults, because Apply sets none.
template <typename Record, typename Table>
Read Apply(const Table& table, std::string_view section, FakeSection source, Record& record)
{
    WarningLog log;
    // The session writes to this log, which is why the warnings can be read from log.text after
    // the run.
    ReadSession session{log};
    const bool warned = ApplyKeywordTable(table, section, source, record, session);
    return {warned, log.text};
}

// Fields whose keyword is missing or refused keep the value from ResetSystemSettings, for example
// 2 for numChannel. Tests that expect warnings pass read; the others need the record alone.
SystemSettings ReadSystem(FakeSection source, Read* read = nullptr)
{
    SystemSettings system;
    ResetSystemSettings(system);
    const Read result = Apply(SystemKeywords, "System", std::move(source), system);
    if (read) {
        *read = result;
    }
    return system;
}

// The defaults from InitHostRecord matter to the expectations below: both HostIn and HostOut are
// set, and isdnService is 7.
HostRecord ReadHost(FakeSection source, Read* read = nullptr)
{
    HostRecord host;
    InitHostRecord(host);
    const Read result = Apply(HostKeywords, "Host A", std::move(source), host);
    if (read) {
        *read = result;
    }
    return host;
}

// The prefix picks the base: 0x or 0X means 16, another leading 0 means 8, the rest is decimal. So
// 0x10 is 16 and 010 is 8, while 08 fails because 8 is no octal digit. One sign may come first, a
// digit must follow the sign or prefix, and a leftover character refuses the whole text.
TEST(ParseInteger, AcceptsTheThreeBasesAndNothingElse)
{
    const struct
    {
        const char* text;
        // Here nullopt stands for text that is no integer. A number too large for 32 bits is not
        // refused but saturates, which leaves it to the range check of the keyword to turn it
        // down.
        std::optional<std::int32_t> number;
    } cases[] = {
        {"0x10", 16},
        {"0X1f", 31},
        {"010", 8},
        {"0", 0},
        {"-0", 0},
        {"+12", 12},
        {"-0x10", -16},
        {"2147483647", 2147483647},
        {"99999999999", 2147483647},    // saturates
        {"-99999999999", INT32_MIN},    // saturates
        {"0xFFFFFFFFFFFF", 2147483647}, // saturates in hexadecimal too
        {"08", std::nullopt},
        {"0x", std::nullopt},
        {"0xg", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"+ 5", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseInteger(c.text), c.number) << c.text;
    }
}

// An id below KnownKeywordCount means found, NoKeyword means not found. The loops walk the rows of
// all three tables, so a keyword added to a table but unknown to the lookup fails here.
TEST(KeywordId, EveryTableKeywordIgnoringCaseAndNothingNear)
{
    const auto expectFound = [](std::string_view keyword) {
        std::string lower(keyword);
        for (char& c : lower) {
            c = LowerAscii(c);
        }
        const std::size_t id = KeywordId(keyword);
        EXPECT_LT(id, KnownKeywordCount) << keyword;
        EXPECT_EQ(KeywordId(lower), id) << keyword;
    };
    for (const auto& row : SystemKeywords) {
        expectFound(row.keyword);
    }
    for (const auto& row : ProfileKeywords) {
        expectFound(row.keyword);
    }
    for (const auto& row : HostKeywords) {
        expectFound(row.keyword);
    }
    expectFound("Protocol");
    EXPECT_EQ(KeywordId("TELNO"), 2u); // phone number keywords come first
    // These are prefixes, extensions and slight changes of keywords, so a lookup that compares
    // just a part of the text would be caught. 0xC9 is the letter I (0x49) with the top bit set,
    // and the sv suffix makes the NUL count as a third character after IP.
    const std::string_view nearMisses[] = {"",
                                           "I",
                                           "IPP",
                                           "MTU5",
                                           "X.121ADDRES",
                                           "X.121ADDRESSS",
                                           "OUTGOINGTELNO1",
                                           "TEL NO",
                                           "\xC9P",
                                           "IP\0"sv,
                                           "CONTROLLERMASKS",
                                           "CONTROLLERMASK__"};
    for (const std::string_view near : nearMisses) {
        EXPECT_EQ(KeywordId(near), NoKeyword) << near;
    }
}

// A value can be accepted, be no integer, or lie outside the range. The bounds are inclusive: 300
// passes for NUMCHANNEL, and 65536 is refused against 65535.
TEST(ApplyKeywordTable, IntegersAreCheckedAgainstTheirRange)
{
    const struct
    {
        const char* keyword;
        const char* value;
        const char* warning; // empty: accepted
    } cases[] = {
        {"NUMCHANNEL", "0x10", ""},
        {"NUMCHANNEL", "08", "Warning:\t[System] keyword NUMCHANNEL\n\tvalue 08 is not integer\n"},
        {"NUMCHANNEL", "-1",
         "Warning:\t[System] keyword NUMCHANNEL\n\texceeds permitted range (0..300)\n"},
        {"NUMCHANNEL", "70000",
         "Warning:\t[System] keyword NUMCHANNEL\n\texceeds permitted range (0..300)\n"},
        {"NUMCHANNEL", "300", ""},
        {"CONTROLLERMASK", "65536",
         "Warning:\t[System] keyword CONTROLLERMASK\n\texceeds permitted range (0..65535)\n"},
    };
    for (const auto& c : cases) {
        Read read;
        ReadSystem({{c.keyword, c.value}}, &read);
        EXPECT_EQ(read.log, c.warning) << c.keyword << " = " << c.value;
        // An accepted row has an empty warning, so its first character is the terminator and no
        // warning is expected.
        EXPECT_EQ(read.warned, *c.warning != '\0');
    }
    EXPECT_EQ(ReadSystem({{"NUMCHANNEL", "0x10"}}).numChannel, 16);
    EXPECT_EQ(ReadSystem({{"NUMCHANNEL", "010"}}).numChannel, 8);
    // A refused value is not clamped to 300; the default of 2 stays.
    EXPECT_EQ(ReadSystem({{"NUMCHANNEL", "70000"}}).numChannel, 2);
    EXPECT_EQ(ReadSystem({{"CONTROLLERMASK", "0x0003"}}).controllerMask, 3);
    // The top of the range must survive the narrow field; read back as a signed 16-bit number it
    // would be -1.
    EXPECT_EQ(ReadSystem({{"CONTROLLERMASK", "0xFFFF"}}).controllerMask, 0xFFFF);
}

// LOCALTELNO stores the digit as a character, so 7 becomes '7' and not the number 7. A refused 10
// leaves the '\0' of the default, just as a refused ISDNSERVICE leaves 7.
TEST(ApplyKeywordTable, DigitsAndEightBitIntegers)
{
    EXPECT_EQ(ReadHost({{"LOCALTELNO", "7"}}).localTelno, '7');
    EXPECT_EQ(ReadHost({{"ISDNADDINFO", "255"}}).isdnAddInfo, 255);
    Read read;
    const HostRecord host = ReadHost({{"LOCALTELNO", "10"}, {"ISDNSERVICE", "0"}}, &read);
    EXPECT_EQ(host.localTelno, '\0');
    EXPECT_EQ(host.isdnService, 7);
    // Warnings come in the order of the table rows: ISDNSERVICE is reported first although its
    // line is the second one.
    EXPECT_EQ(read.log,
              "Warning:\t[Host A] keyword ISDNSERVICE\n\texceeds permitted range (1..16)\n"
              "Warning:\t[Host A] keyword LOCALTELNO\n\texceeds permitted range (0..9)\n");

    // No helper prepares profiles, so the defaults are set here before Apply runs.
    ProfileRecord profile;
    InitProfileRecord(profile);
    EXPECT_FALSE(
        Apply(ProfileKeywords, "Profile Fast", {{"MAXCONN", "32"}, {"INTERVAL", "999"}}, profile)
            .warned);
    EXPECT_EQ(profile.maxConn, 32);
    EXPECT_EQ(profile.interval, 999);
}

// A boolean word sets or clears the bit of its own keyword and leaves the other bits as they were.
// An unknown word changes nothing, so LOADHIGH with maybe keeps the default SysLoadHigh and logs a
// warning.
TEST(ApplyKeywordTable, FlagsTakeTheBooleanWords)
{
    EXPECT_EQ(ReadSystem({{"LOADHIGH", "Off"}}).flags, 0);
    EXPECT_EQ(ReadSystem({{"LOADHIGH", "TRUE"}}).flags, SysLoadHigh);
    Read read;
    EXPECT_EQ(ReadSystem({{"LOADHIGH", "maybe"}}, &read).flags, SysLoadHigh);
    EXPECT_EQ(read.log, "Warning:\t[System] keyword LOADHIGH\n\tunknown value maybe\n");

    const HostRecord host =
        ReadHost({{"IN", "no"}, {"PAP", "1"}, {"CHAP", "on"}, {"CALLBACK", "yes"}, {"OUT", "0"}});
    // HostIn and HostOut start set and are cleared by no and 0; the other three words each add a
    // bit.
    EXPECT_EQ(host.flags, HostPap | HostChap | HostCallBack);
    // HostOut remains from the defaults because no line mentions OUT.
    EXPECT_EQ(ReadHost({{"INSECURE", "yes"}, {"IN", "false"}}).flags, HostOut | HostInsecure);
}

// The limit is inclusive: 16 characters are stored, while 17 leave the field empty instead of
// being cut to fit.
TEST(ApplyKeywordTable, TextsAreRefusedWholeWhenTooLong)
{
    EXPECT_EQ(ReadSystem({{"PPPID", "1234567890123456"}}).pppId, "1234567890123456");
    Read read;
    EXPECT_EQ(ReadSystem({{"PPPID", "12345678901234567"}}, &read).pppId, "");
    EXPECT_EQ(read.log, "Warning:\t[System] keyword PPPID\n\tentry too long (max 16 chars)\n");

    // Two keywords share a field: the later row of the table wins.
    const HostRecord host = ReadHost(
        {{"PPPID", "id"}, {"X.121ADDRESS", "4711"}, {"PPPPASSWD", "second"}, {"PPPPW", "first"}});
    // Both winners stand ahead of their rivals in the lines. If the last line won, the results
    // would be 4711 and first.
    EXPECT_EQ(host.partnerAddress, "id");
    EXPECT_EQ(host.pppPassword, "second");
}

// The keyword gives the direction and a leading sign can change it: < on OUTGOINGTELNO adds
// incoming, > on TELNO leaves outgoing alone, and neither sign enters the number. Characters that
// cannot be dialled are dropped, so none becomes an empty number. Unlike the texts above, a long
// number is cut: 30 digits become 25.
TEST(ParsePhoneNumber, DirectionsAndDialCharacters)
{
    const struct
    {
        const char* keyword;
        const char* value;
        const char* number;
        std::uint8_t direction;
    } cases[] = {
        {"TELNO", "0 30-123 45", "030-12345", DirIncoming | DirOutgoing},
        {"OUTGOINGTELNO", "<0301", "0301", DirIncoming | DirOutgoing},
        {"OUTGOINGTELNO", ">>0301", "0301", DirOutgoing},
        {"TELNO", ">0301", "0301", DirOutgoing},
        {"INCOMINGTELNO", "0301", "0301", DirIncoming},
        {"TELNO", "x(#*sS@-/)", "#*sS@-/", DirIncoming | DirOutgoing},
        {"TELNO", "none", "", DirIncoming | DirOutgoing}, // kept although empty
        {"TELNO", "123456789012345678901234567890", "1234567890123456789012345",
         DirIncoming | DirOutgoing},
    };
    for (const auto& c : cases) {
        const HostRecord host = ReadHost({{c.keyword, c.value}});
        // Stops the test when no entry was made, because front() on an empty list is undefined.
        ASSERT_EQ(host.phoneNumbers.size(), 1u) << c.value;
        EXPECT_EQ(host.phoneNumbers.front().number, c.number);
        EXPECT_EQ(host.phoneNumbers.front().direction, c.direction) << c.value;
    }
}

TEST(ParsePhoneNumber, OrderAndMergingOfRepeatedNumbers)
{
    const HostRecord host = ReadHost({{"TELNO", "9"},
                                      {"INCOMINGTELNO", "0301"},
                                      {"OUTGOINGTELNO", "0301"},
                                      {"OUTGOINGTELNO", "12s"},
                                      {"INCOMINGTELNO", "12S"},
                                      {"TELNO", "8"}});
    // The table reads OUTGOINGTELNO, INCOMINGTELNO and then TELNO, so 0301 and 12s come first and
    // 9 follows them although it is the first line. The incoming 12S merges into the outgoing 12s,
    // which keeps its spelling and place. Direction 3 is both bits together.
    const std::vector<std::pair<std::string, std::uint8_t>> expected = {
        {"0301", 3}, {"12s", 3}, {"9", 3}, {"8", 3}};
    std::vector<std::pair<std::string, std::uint8_t>> actual;
    for (const PhoneNumberEntry& entry : host.phoneNumbers) {
        actual.emplace_back(entry.number, entry.direction);
    }
    EXPECT_EQ(actual, expected);
}

// Adds 200 outgoing numbers in rising order, then the same ones as incoming in falling order and
// with a capital S. Each must be found again and gain the second direction without moving, so the
// list still runs from 0s to 199s.
TEST(ParsePhoneNumber, MergesInLongListsAsInShortOnes)
{
    HostRecord host;
    InitHostRecord(host);
    WarningLog log;
    ReadSession session{log};
    // Both descriptors are picked by their row, so moving the first rows of HostKeywords changes
    // what is exercised here.
    const KeywordDescriptor<HostRecord>& incoming = HostKeywords[1];
    const KeywordDescriptor<HostRecord>& outgoing = HostKeywords[0];
    for (int i = 0; i < 200; ++i) {
        ParsePhoneNumber("Host A", outgoing, std::to_string(i) + "s", host, session);
    }
    for (int i = 199; i >= 0; --i) {
        ParsePhoneNumber("Host A", incoming, std::to_string(i) + "S", host, session);
    }
    ASSERT_EQ(host.phoneNumbers.size(), 200u);
    int i = 0;
    for (const PhoneNumberEntry& entry : host.phoneNumbers) {
        EXPECT_EQ(entry.number, std::to_string(i++) + "s");
        EXPECT_EQ(entry.direction, DirIncoming | DirOutgoing);
    }
    // A spent allowance would have left a message, so the default one covers this many numbers.
    EXPECT_TRUE(log.text.empty());
}

// An allowance of 2 covers two new numbers. The next one ends the reading of its keyword with a
// single message and makes the run return true, while the numbers already stored stay in the
// record.
TEST(ParsePhoneNumber, StopsWhenTheReadsAllowanceIsSpent)
{
    HostRecord host;
    InitHostRecord(host);
    WarningLog log;
    ReadSession session{log, 2};
    FakeSection source{{"TELNO", "1"}, {"TELNO", "2"}, {"TELNO", "3"}, {"INCOMINGTELNO", "4"}};
    EXPECT_TRUE(ApplyKeywordTable(HostKeywords, "Host A", source, host, session));
    // INCOMINGTELNO comes first in the table, then TELNO runs out after its first value.
    ASSERT_EQ(host.phoneNumbers.size(), 2u);
    EXPECT_EQ(host.phoneNumbers.front().number, "4");
    EXPECT_EQ(host.phoneNumbers.back().number, "1");
    EXPECT_EQ(log.text, "Error allocating buffer memory\n");
}

// A component that ends with a dot may be empty and counts as 0, so 10..0.1 is accepted and four
// dots give four zeros. The fourth component may not be empty at the end of the text, which
// refuses 10.0.0. with its trailing dot. Text after a fourth dot is ignored. Size is judged by
// value and not by length: twenty digits with leading zeros pass, while twenty nines must not
// overflow into the range.
TEST(ParseIpAddress, FourComponents)
{
    const struct
    {
        const char* value;
        std::optional<std::array<std::uint8_t, 4>> octets;
    } cases[] = {
        {"10.0.0.1", {{10, 0, 0, 1}}},
        {"10..0.1", {{10, 0, 0, 1}}},
        {"10.0.0.1.99", {{10, 0, 0, 1}}},
        {"255.255.255.255", {{255, 255, 255, 255}}},
        {"....", {{0, 0, 0, 0}}},
        {"10.0.0", std::nullopt},
        {"10.0.0.", std::nullopt},
        {"10.0.0.256", std::nullopt},
        {"10.0.0.1x", std::nullopt},
        {"10.0.0.00000000000000000001", {{10, 0, 0, 1}}},
        {"10.0.0.99999999999999999999", std::nullopt},
        {"10 .0.0.1", std::nullopt},
    };
    for (const auto& c : cases) {
        Read read;
        const HostRecord host = ReadHost({{"IP", c.value}}, &read);
        if (c.octets) {
            EXPECT_EQ(host.ipAddress.octets, *c.octets) << c.value;
            EXPECT_FALSE(read.warned) << c.value;
        } else {
            EXPECT_TRUE(host.ipAddress.IsZero()) << c.value;
            EXPECT_EQ(read.log, "Warning:\t[Host A] keyword IP\n\tparameter format is invalid!\n");
        }
    }
    // The added parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(ReadSystem({{"IP", "192.168.1.2"}}).ipAddress.octets,
              (std::array<std::uint8_t, 4>{192, 168, 1, 2}));
}

// The address is stored as text in the case it was written. Size and digits have separate
// warnings: 0a0b0c0dGe0x has its 12 characters and is refused for G, the first wrong digit,
// without mention of the later x; the last value has 11 characters.
TEST(ParseMacAddress, TwelveHexadecimalDigitsKeptAsWritten)
{
    EXPECT_EQ(ReadSystem({{"MACADDRESS", "0a0b0c0d0e0f"}}).macAddress, "0a0b0c0d0e0f");
    Read read;
    EXPECT_EQ(ReadSystem({{"MACADDRESS", "0a0b0c0dGe0x"}}, &read).macAddress, "");
    EXPECT_EQ(read.log, "Warning:\t[System] keyword MACADDRESS\n\tentry wrong digit 'G'\n");
    ReadSystem({{"MACADDRESS", "0a0b0c0d0e0"}}, &read);
    EXPECT_EQ(read.log, "Warning:\t[System] keyword MACADDRESS\n\tentry wrong size (12 chars)\n");
}

// The rows are built to be unusable: a type number the reader does not know, Integer16 aimed at
// the text field nui, and Converted with a null pointer. All three must end in a warning rather
// than a write or a call through null.
TEST(ApplyKeywordTable, DescriptorsThatCannotStoreWarnAboutTheType)
{
    using enum ValueType;
    const std::array<KeywordDescriptor<SystemSettings>, 3> table = {{
        {"MTU", static_cast<ValueType>(9), 0, 10, nullptr, &SystemSettings::mtu},
        {"NUI", Integer16, 0, 10, nullptr, &SystemSettings::nui},
        {"IP", Converted, 0, 0, nullptr, &SystemSettings::ipAddress},
    }};
    SystemSettings system;
    const Read read =
        Apply(table, "System", {{"MTU", "1"}, {"NUI", "2"}, {"IP", "1.2.3.4"}}, system);
    EXPECT_TRUE(read.warned);
    EXPECT_EQ(read.log, "Warning:\t[System] keyword MTU\n\tunknown argtype\n"
                        "Warning:\t[System] keyword NUI\n\tunknown argtype\n"
                        "Warning:\t[System] keyword IP\n\tunknown argtype\n");
    EXPECT_EQ(system.mtu, 0);
}

// The log starts at its limit, so the warning about NUMCHANNEL adds no text. The result must still
// be true, and MTU must still be read.
TEST(ApplyKeywordTable, AFullLogStillCountsTheWarning)
{
    WarningLog log{std::string(WarningLogLimit, 'x')};
    ReadSession session{log};
    SystemSettings system;
    ResetSystemSettings(system);
    FakeSection source{{"NUMCHANNEL", "-1"}, {"MTU", "1500"}};
    EXPECT_TRUE(ApplyKeywordTable(SystemKeywords, "System", source, system, session));
    EXPECT_EQ(log.text.size(), WarningLogLimit);
    EXPECT_EQ(system.mtu, 1500);
}

// The limit decides whether a message may still be added, and the capacity is where an added
// message is cut. One character below the limit, the message of 1007 characters is taken and fills
// the log to its capacity; at the limit nothing is added.
TEST(AppendWarning, AppendsWholeMessagesBelowTheLimitAndNeverPassesTheCapacity)
{
    const std::string value(1000, 'v');
    const struct
    {
        std::size_t before;
        std::size_t after;
    } cases[] = {
        {0, WarningLogCapacity}, // a single message longer than the log
        {WarningLogLimit - 1, WarningLogCapacity},
        {WarningLogLimit, WarningLogLimit},
        {WarningLogCapacity + 5, WarningLogCapacity + 5}, // the caller's text is left alone
    };
    for (const auto& c : cases) {
        WarningLog log{std::string(c.before, 'x')};
        AppendWarning(log, "value %s\n", value.c_str());
        EXPECT_EQ(log.text.size(), c.after) << c.before;
    }
    WarningLog log{std::string(WarningLogLimit - 1, 'x')};
    AppendWarning(log, "%s", "short\n");
    // The log held one character less than the limit and gained the six of the message, which
    // gives the limit plus 5.
    EXPECT_EQ(log.text.size(), WarningLogLimit + 5); // whole, beyond the limit
}

} // namespace
} // namespace ndis
