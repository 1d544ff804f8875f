/*
 * Pins down the configuration model: text comparison and trimming, the defaults of records, the
 * lists of hosts, profiles and phone numbers, and the constant tables. List elements are held by
 * pointer across additions and deletions, so the tests check addresses as well as contents. A
 * failed lookup has a value of its own, such as nullptr or -1. The table tests address rows by
 * index, which makes the order of those rows part of what is checked.
 */
#include "config/model.h"

#include "config/tables.h"
#include "config/text.h"
#include "resources/string_ids.h"
#include "support/records.h"

#include <gtest/gtest.h>

namespace ndis {
namespace {

TEST(Text, ComparesIgnoringAsciiCaseOnly)
{
    EXPECT_TRUE(EqualsIgnoringCase("Default", "dEFAULT"));
    EXPECT_FALSE(EqualsIgnoringCase("Default", "Defaul"));
    EXPECT_FALSE(EqualsIgnoringCase("\xE4", "\xC4")); // ä and Ä are not ASCII letters
    // The codes 0x40 and 0x60 differ by 0x20 just as A and a do, so a comparison that merely masks
    // that bit would wrongly call them equal.
    EXPECT_FALSE(EqualsIgnoringCase("@", "`"));       // neighbours of the letter ranges
    EXPECT_TRUE(StartsWithIgnoringCase("Hostname", "HOST"));
    // The second argument is the prefix; a text shorter than it cannot match.
    EXPECT_FALSE(StartsWithIgnoringCase("Hos", "Host"));
}

// Some fields are changed beforehand to show that the functions clear a used record and do not
// rely on a new one.
TEST(Model, RecordDefaults)
{
    SystemSettings system;
    system.mtu = 1500;
    system.nui = "x";
    ResetSystemSettings(system);
    EXPECT_EQ(system.flags, SysLoadHigh);
    EXPECT_EQ(system.numChannel, 2);
    EXPECT_EQ(system.controllerMask, 0xFFFF);
    EXPECT_EQ(system.mtu, 0);
    EXPECT_TRUE(system.nui.empty());

    HostRecord host;
    host.name = "old";
    NewPhoneNumber(host.phoneNumbers);
    InitHostRecord(host);
    EXPECT_TRUE(host.name.empty());
    EXPECT_TRUE(host.phoneNumbers.empty());
    EXPECT_EQ(host.flags, HostIn | HostOut);
    EXPECT_EQ(host.isdnService, 7);
    EXPECT_EQ(host.profile, "Default");
    EXPECT_EQ(host.protocol, "X.75");
    EXPECT_EQ(host.localTelno, '\0');

    ProfileRecord profile;
    profile.interval = 5;
    InitProfileRecord(profile);
    EXPECT_EQ(profile.initConn, 1);
    EXPECT_EQ(profile.minConn, 0);
    EXPECT_EQ(profile.maxConn, 1);
    EXPECT_EQ(profile.blockTime, 300);
    EXPECT_EQ(profile.maxFail, 5);
    EXPECT_EQ(profile.minTime, 20);
    EXPECT_EQ(profile.maxTime, 0);
    EXPECT_EQ(profile.interval, 0);
}

// The pointers to the first and third entries are used again after other entries were added or
// deleted. A container that moves its elements would leave them dangling.
TEST(Model, PhoneListOperationsKeepOrderAndAddresses)
{
    PhoneNumbers list;
    PhoneNumberEntry* first = NewPhoneNumber(list);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->direction, 0);
    EXPECT_TRUE(first->number.empty());
    first->number = "0301";
    PhoneNumberEntry* second = NewPhoneNumber(list);
    second->number = "12s4";
    PhoneNumberEntry* third = NewPhoneNumber(list);
    third->number = "12S4";

    // The entry 12s4 was added earlier and wins over the later one with the exact spelling.
    EXPECT_EQ(FindPhoneNumber(list, "12S4"), second); // first match, ignoring case
    EXPECT_EQ(FindPhoneNumber(list, "999"), nullptr);

    PhoneNumbers copy;
    ASSERT_TRUE(CopyPhoneList(list, copy));
    ASSERT_EQ(copy.size(), 3u);
    // The copy must own its entries: they lie at other addresses, and changing one does not reach
    // the source.
    EXPECT_NE(&copy.front(), first);
    EXPECT_EQ(copy.front().number, "0301");
    copy.front().number = "changed";
    EXPECT_EQ(first->number, "0301");

    // From here on second points to a deleted entry and must not be used.
    DeletePhoneNumber(list, second);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(&list.front(), first);
    EXPECT_EQ(&list.back(), third);
    DeletePhoneNumber(list, &copy.front()); // not in this list: nothing happens
    EXPECT_EQ(list.size(), 2u);
    DeletePhoneList(list);
    EXPECT_TRUE(list.empty());
}

TEST(Model, DeletingHostsAndProfilesKeepsTheRest)
{
    Configuration config;
    ResetSystemSettings(config.system);
    config.system.mtu = 1500;
    for (const char* name : {"A", "B", "C"}) {
        // A phone number is added so that the deleted host has a list of its own to take along.
        NewPhoneNumber(AddHost(config, name).phoneNumbers);
        config.profiles.emplace_back().name = name;
    }
    // Taken before the deletions, to show that the last host stays at its address when one before
    // it goes.
    HostRecord* c = &config.hosts.back();
    DeleteHost(config, &*std::next(config.hosts.begin()));
    DeleteProfile(config, &config.profiles.front());
    ASSERT_EQ(config.hosts.size(), 2u);
    EXPECT_EQ(config.hosts.front().name, "A");
    EXPECT_EQ(&config.hosts.back(), c);
    ASSERT_EQ(config.profiles.size(), 2u);
    EXPECT_EQ(config.profiles.front().name, "B");

    ClearConfiguration(config);
    EXPECT_TRUE(config.hosts.empty());
    EXPECT_TRUE(config.profiles.empty());
    // Clearing drops hosts and profiles but leaves the system settings, which need their own
    // reset.
    EXPECT_EQ(config.system.mtu, 1500);
}

// A lookup has three outcomes: a record, the built-in default, or unknown. The name Default leads
// to the built-in one until a record of that name exists, which then takes precedence. Names are
// compared without regard to case.
TEST(Model, FindProfileKnowsTheBuiltInDefault)
{
    Configuration config;
    config.profiles.emplace_back().name = "Fast";
    EXPECT_TRUE(std::holds_alternative<BuiltInDefaultProfile>(FindProfile(config, "DEFAULT")));
    EXPECT_FALSE(HasDefaultProfileRecord(config));
    // std::get throws when the variant holds another alternative, so a wrong outcome fails the
    // test as well.
    EXPECT_EQ(std::get<ProfileRecord*>(FindProfile(config, "fast")), &config.profiles.front());
    EXPECT_FALSE(IsKnownProfile(FindProfile(config, "Slow")));

    ProfileRecord& record = config.profiles.emplace_back();
    record.name = "Default";
    EXPECT_EQ(std::get<ProfileRecord*>(FindProfile(config, "default")), &record);
    EXPECT_TRUE(HasDefaultProfileRecord(config));
}

// Case is ignored but the whole text must match, so a trailing blank is a miss. Since 0 is a valid
// result, a miss has to be tested against -1.
TEST(Model, FindProtocolByKeyword)
{
    EXPECT_EQ(FindProtocol("x.75"), 0);
    EXPECT_EQ(FindProtocol("pppasync_1200"), 23);
    EXPECT_EQ(FindProtocol("X.31"), -1);
    EXPECT_EQ(FindProtocol("X.75 "), -1);
    EXPECT_EQ(FindProtocol(""), -1);
}

// Blanks inside the text stay. High bytes need care: 0xA0 can be negative as a plain char, for
// which isspace is undefined, and its answer also depends on the locale.
TEST(Model, TrimWhitespaceRemovesTheSixBlanksOnly)
{
    const struct
    {
        std::string in;
        std::string out;
    } cases[] = {
        {" \t\n\v\f\r", ""},
        {"  Berlin Mitte \r\n", "Berlin Mitte"},
        {"\xE4rger\xE4", "\xE4rger\xE4"}, // ä at either end stays
        {"\xA0x\xA0", "\xA0x\xA0"},       // no-break space is not a blank
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.in;
        TrimWhitespace(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

// Rows 8 to 15 repeat rows 0 to 7 in the same order, with the same text, Proto56k added to the
// flags and _56 appended to the keyword. A row inserted in one half alone breaks the pairing.
TEST(Tables, ProtocolRowsPairTheirSpeedVariants)
{
    for (int row = 0; row < 8; ++row) {
        const ProtocolEntry& slow = ProtocolTable[static_cast<std::size_t>(row + 8)];
        const ProtocolEntry& fast = ProtocolTable[static_cast<std::size_t>(row)];
        EXPECT_EQ(slow.textId, fast.textId);
        EXPECT_EQ(slow.flags, fast.flags | Proto56k) << slow.keyword;
        EXPECT_EQ(slow.keyword, std::string(fast.keyword) + "_56");
    }
    for (const ProtocolEntry& entry : ProtocolTable) {
        EXPECT_EQ(entry.flags & 0x84, 0) << entry.keyword;
        EXPECT_EQ(entry.linkParameters[0], 0) << entry.keyword;
    }
}

TEST(Tables, LinkParametersOfX25)
{
    // The groups hold 3, 10, 2, 14 and 2 bytes, 31 in all. Too few values would compile and be
    // filled up with zeros, so the count needs checking after a change.
    const std::array<std::uint8_t, 31> expected = {
        0x00, 0x01, 0x00,                                           // layer-2 code 1
        0x08, 0x03, 0x08, 0x03, 0x01, 0x08, 0x07, 0x00, 0x00, 0x00, // L2-A
        0x02, 0x00,                                                 // layer-3 code 2
        0x0D, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, // L3-X
        0x02, 0x00, // final word
    };
    EXPECT_EQ(ProtocolTable[3].linkParameters, expected);
    EXPECT_EQ(ProtocolTable[16].linkParameters[1], 0xF0); // the modem's layer 2
    // The L2 group starts at index 3 after the three leading bytes, so index 10 below is its
    // eighth byte.
    EXPECT_EQ(ProtocolTable[14].linkParameters[3], 9);    // L2-C on the 56k rows
    EXPECT_EQ(ProtocolTable[14].linkParameters[10], 0xAA);
}

TEST(Tables, IsdnServiceRows)
{
    EXPECT_EQ(IsdnServiceTable.front().textId, TextServiceIsdnTelephony);
    EXPECT_EQ(IsdnServiceTable.back().textId, TextServiceUnknown15);
    for (std::size_t row = 0; row < IsdnServiceTable.size(); ++row) {
        // The text ids must rise by one from row to row, so a new service needs its string id at
        // the same place in the sequence as its row.
        EXPECT_EQ(IsdnServiceTable[row].textId, TextServiceIsdnTelephony + static_cast<int>(row));
        EXPECT_LE(IsdnServiceTable[row].addInfoLow, IsdnServiceTable[row].addInfoHigh);
    }
    EXPECT_EQ(IsdnServiceTable[7].addInfoLow, 160);
    EXPECT_EQ(IsdnServiceTable[8].addInfoHigh, 255);
    EXPECT_EQ(IsdnServiceTable[14].serviceIndicator, 8);
    EXPECT_EQ(IsdnServiceTable[14].addInfoLow, 135);
}

} // namespace
} // namespace ndis
