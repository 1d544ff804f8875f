#include "config/partner_rules.h"

#include "config/tables.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "support/records.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace ndis {
namespace {

// The octet has no default, so the two-argument call below cannot come back here and reaches the
// shared helper. Tests keep the returned reference while adding more hosts, which needs a
// container that leaves its elements in place.
HostRecord& AddHost(Configuration& config, const std::string& name, std::uint8_t lastOctet,
                    int phoneNumbers = 0)
{
    HostRecord& host = AddHost(config, name);
    host.ipAddress = IpAddress{{10, 0, 0, lastOctet}};
    for (int i = 0; i < phoneNumbers; ++i) {
        host.phoneNumbers.push_back({DirIncoming, std::to_string(i)});
    }
    return host;
}

// Two partners, a profile of their own, and entries for a third partner that pass every check.
struct PartnerRulesFixture
{
    // Fast is the only profile record. The rules know "Default" without one, which is why the
    // valid entries may name it.
    PartnerRulesFixture()
    {
        AddHost(config, "Berlin", 1, 1);
        AddHost(config, "Hamburg", 2, 1);
        ProfileRecord& fast = config.profiles.emplace_back();
        InitProfileRecord(fast);
        fast.name = "Fast";

        valid.name = "Munich";
        valid.octets = {10, 0, 0, 3};
        valid.serviceIndicator = 7;
        valid.profile = "Default";
        valid.localTelno = 2;
        valid.protocolText = StringText(TextProtocolX75);
        // X.75 needs no id even with both on. A row that switches to PPP has to supply pppId or
        // turn these off to pass.
        valid.chap = true;
        valid.pap = true;
        valid.phoneNumberCount = 1;
    }

    // Compares case exactly and returns the record inside the configuration, so its address can
    // serve as the edited partner. An unknown name throws and so ends the test.
    HostRecord& Host(const std::string& name)
    {
        for (HostRecord& host : config.hosts) {
            if (host.name == name) {
                return host;
            }
        }
        throw std::logic_error(name);
    }

    Configuration config;
    PartnerEntries valid;
};

struct CheckCase
{
    const char* name;
    std::function<void(PartnerEntries&)> enter;
    const char* edited; // the partner being changed, null for a new one
    StringId textId;    // NoTableText: every check passes
    PartnerField field;
    const char* text = nullptr; // the message exactly, when it is filled in
};

// GoogleTest finds this by argument type and prints the row's name in failures; without it the row
// would appear as raw bytes.
void PrintTo(const CheckCase& row, std::ostream* out)
{
    *out << row.name;
}

const CheckCase CheckCases[] = {
    {"AllValid", [](PartnerEntries&) {}, nullptr, NoTableText, PartnerField::Name},
    {"BlankName", [](PartnerEntries& e) { e.name = " \t "; }, nullptr, TextNoPartnerName,
     PartnerField::Name},
    {"FirstFailureWins",
     [](PartnerEntries& e) {
         e.name.clear();
         e.protocolText = "X.31";
     },
     nullptr, TextNoPartnerName, PartnerField::Name},
    {"NameOfAnotherInOtherCase", [](PartnerEntries& e) { e.name = " berlin "; }, nullptr,
     TextPartnerExists, PartnerField::Name,
     "Partner berlin already exists!\n\nPlease enter a new partner name."},
    {"OwnNameInOtherCase",
     [](PartnerEntries& e) {
         e.name = "BERLIN";
         e.octets = {10, 0, 0, 1};
     },
     "Berlin", NoTableText, PartnerField::Name},
    {"ThirdOctetEmpty", [](PartnerEntries& e) { e.octets[2].reset(); }, nullptr,
     TextIpAddressInvalid, PartnerField::IpOctet3},
    {"FirstOctetZero", [](PartnerEntries& e) { e.octets[0] = 0; }, nullptr, TextIpAddressInvalid,
     PartnerField::IpOctet1},
    {"AllOctetsEmpty", [](PartnerEntries& e) { e.octets = {}; }, nullptr, TextIpAddressInvalid,
     PartnerField::IpOctet1},
    {"ZerosAfterTheFirstOctet",
     [](PartnerEntries& e) {
         e.octets = {10, 0, 0, 0};
     },
     nullptr, NoTableText, PartnerField::Name},
    {"AddressOfAnother",
     [](PartnerEntries& e) {
         e.octets = {10, 0, 0, 2};
     },
     nullptr, TextIpAddressExists, PartnerField::IpOctet1,
     "IP address 10.0.0.2 already exists for partner Hamburg!\n\nPlease enter a new IP address."},
    {"OwnAddress",
     [](PartnerEntries& e) {
         e.name = "Berlin";
         e.octets = {10, 0, 0, 1};
     },
     "Berlin", NoTableText, PartnerField::Name},
    {"UnknownProfile", [](PartnerEntries& e) { e.profile = " Slow "; }, nullptr, TextUnknownProfile,
     PartnerField::Profile,
     "Unknown profile:  Slow!\n\nPlease choose a profile from profile select box;\nuse 'new' to "
     "add profiles."},
    {"DefaultInAnyCase", [](PartnerEntries& e) { e.profile = "dEfAuLt"; }, nullptr, NoTableText,
     PartnerField::Name},
    {"ProfileInOtherCase", [](PartnerEntries& e) { e.profile = "FAST"; }, nullptr, NoTableText,
     PartnerField::Name},
    {"ForbiddenService", [](PartnerEntries& e) { e.addInfo = 100; }, nullptr,
     TextIsdnSettingsIncorrect, PartnerField::Service},
    {"ServiceIndicatorZero", [](PartnerEntries& e) { e.serviceIndicator = 0; }, nullptr,
     TextIsdnSettingsIncorrect, PartnerField::Service},
    {"BitrateAdaptionRange", [](PartnerEntries& e) { e.addInfo = 170; }, nullptr, NoTableText,
     PartnerField::Name},
    {"UnknownServiceRow", [](PartnerEntries& e) { e.serviceIndicator = 9; }, nullptr, NoTableText,
     PartnerField::Name},
    {"UnknownProtocol", [](PartnerEntries& e) { e.protocolText = "  X.31 "; }, nullptr,
     TextUnknownProtocol, PartnerField::Protocol,
     "Unknown protocol:  X.31!\n\nPlease choose a protocol from protocol select box."},
    {"ProtocolInOtherCase", [](PartnerEntries& e) { e.protocolText = "x.75 slp (lap-b)"; }, nullptr,
     NoTableText, PartnerField::Name},
    {"ModemAt56k",
     [](PartnerEntries& e) {
         e.protocolText = StringText(TextProtocolPppModem);
         e.lineSpeed56k = true;
         e.pppId = "me";
     },
     nullptr, NoTableText, PartnerField::Name},
    {"X25WithoutAddress",
     [](PartnerEntries& e) {
         e.protocolText = StringText(TextProtocolX25);
         e.x121Address = "  ";
     },
     nullptr, TextNoX121Address, PartnerField::X121Address},
    {"PppChapWithoutId",
     [](PartnerEntries& e) {
         e.protocolText = StringText(TextProtocolPpp);
         e.pap = false;
         e.pppId = " ";
     },
     nullptr, TextNoPppId, PartnerField::PppId},
    {"PppWithoutAuthenticationNeedsNoId",
     [](PartnerEntries& e) {
         e.protocolText = StringText(TextProtocolPpp);
         e.chap = e.pap = false;
     },
     nullptr, NoTableText, PartnerField::Name},
    {"PppWithoutPhoneNumber",
     [](PartnerEntries& e) {
         e.protocolText = StringText(TextProtocolPppAsync);
         e.pppId = "me";
         e.phoneNumberCount = 0;
     },
     nullptr, NoTableText, PartnerField::Name},
    {"X75WithoutPhoneNumber", [](PartnerEntries& e) { e.phoneNumberCount = 0; }, nullptr,
     TextNoPhoneNumberForPartner, PartnerField::PhoneNumberList},
};

class PartnerChecks : public testing::TestWithParam<CheckCase>
{
};

TEST_P(PartnerChecks, FirstFailingCheckNamesItsMessageAndField)
{
    const CheckCase& row = GetParam();
    PartnerRulesFixture fixture;
    PartnerEntries entries = fixture.valid;
    row.enter(entries);
    const HostRecord* edited = row.edited ? &fixture.Host(row.edited) : nullptr;

    const auto problem = CheckPartnerEntries(fixture.config, edited, entries);

    if (row.textId == NoTableText) {
        EXPECT_FALSE(problem) << problem->message.id;
        return;
    }
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->message.id, row.textId);
    EXPECT_EQ(problem->field, row.field);
    EXPECT_EQ(problem->message.text, row.text ? std::string(row.text) : StringText(row.textId));
}

INSTANTIATE_TEST_SUITE_P(Rows, PartnerChecks, testing::ValuesIn(CheckCases),
                         [](const auto& row) { return std::string(row.param.name); });

// A null record makes StorePartnerEntries append one. chap and pap are on in the valid entries,
// yet under X.75 the stored flags hold the direction alone.
TEST(PartnerStore, NewPartnerIsAppendedWithTrimmedTextsAndTakesTheWorkingNumbers)
{
    PartnerRulesFixture fixture;
    PartnerEntries entries = fixture.valid;
    entries.name = "  Munich ";
    entries.profile = " default ";
    entries.directions = {true, false};
    entries.callback = true;
    entries.serviceIndicator = 8;
    entries.addInfo = 135;
    // With the X.75 text this selects "X.75_56": the protocol text is the same at both speeds, and
    // this switch picks the stored name.
    entries.lineSpeed56k = true;
    PhoneNumbers working{{DirOutgoing, "2"}, {DirIncoming, "1"}};
    // Only a list whose elements are handed over, not copied, still has this address afterwards.
    const PhoneNumberEntry* first = &working.front();

    HostRecord* host = StorePartnerEntries(fixture.config, nullptr, entries, working);

    ASSERT_EQ(host, &fixture.config.hosts.back());
    EXPECT_EQ(host->name, "Munich");
    EXPECT_EQ(host->ipAddress, (IpAddress{{10, 0, 0, 3}}));
    // Calling back needs calls both ways, so the callback asked for is not stored.
    EXPECT_EQ(host->flags, HostOut);
    EXPECT_EQ(host->isdnService, 8);
    EXPECT_EQ(host->isdnAddInfo, 135);
    EXPECT_EQ(host->profile, "default");
    EXPECT_EQ(host->localTelno, '2');
    EXPECT_EQ(host->protocol, "X.75_56");
    ASSERT_EQ(host->phoneNumbers.size(), 2u);
    EXPECT_EQ(&host->phoneNumbers.front(), first);
    EXPECT_EQ(host->phoneNumbers.back().number, "1");
    EXPECT_TRUE(working.empty());
    EXPECT_TRUE(fixture.config.changed);
}

TEST(PartnerStore, LocalNumberZeroOrEmptyIsNone)
{
    for (const std::optional<std::int32_t> telno :
         {std::optional<std::int32_t>(0), std::optional<std::int32_t>()}) {
        PartnerRulesFixture fixture;
        HostRecord& berlin = fixture.Host("Berlin");
        berlin.localTelno = '5';
        PartnerEntries entries = fixture.valid;
        entries.localTelno = telno;
        PhoneNumbers working;
        StorePartnerEntries(fixture.config, &berlin, entries, working);
        EXPECT_EQ(berlin.localTelno, '\0');
    }
}

// partnerAddress holds the X.121 address under X.25 and the id under PPP. One record goes from
// X.25 to PPP, HDLC and X.25 again, and each step builds on what the last one left.
TEST(PartnerStore, PartnerAddressFollowsTheProtocol)
{
    PartnerRulesFixture fixture;
    HostRecord& berlin = fixture.Host("Berlin");
    berlin.protocol = "X.25";
    berlin.partnerAddress = "4711";
    // HostInsecure is on so that the PPP store can be seen to clear it, as the entries do not ask
    // for noLineIdCheck.
    berlin.flags = HostIn | HostOut | HostInsecure;
    PartnerEntries entries = fixture.valid;
    entries.name = "Berlin";
    entries.octets = {10, 0, 0, 1};
    entries.protocolText = StringText(TextProtocolPpp);
    entries.pppId = " peer ";
    entries.pppPassword = " se;cret ";
    entries.pap = false;
    PhoneNumbers working;

    StorePartnerEntries(fixture.config, &berlin, entries, working);
    EXPECT_EQ(berlin.protocol, "PPP");
    EXPECT_EQ(berlin.partnerAddress, "peer");
    EXPECT_EQ(berlin.pppPassword, "se;cret");
    EXPECT_EQ(berlin.flags, HostIn | HostOut | HostChap);
    // The working list replaces Berlin's one number instead of adding to it, so an empty list
    // leaves none.
    EXPECT_TRUE(berlin.phoneNumbers.empty());

    // A protocol without settings of its own keeps the PPP ones, flags included.
    entries.protocolText = StringText(TextProtocolHdlc);
    // Both would count under PPP. HDLC has to ignore them, so "peer" and HostChap stay.
    entries.pppId.clear();
    entries.chap = false;
    StorePartnerEntries(fixture.config, &berlin, entries, working);
    EXPECT_EQ(berlin.protocol, "HDLC");
    EXPECT_EQ(berlin.partnerAddress, "peer");
    EXPECT_EQ(berlin.flags, HostIn | HostOut | HostChap);

    entries.protocolText = StringText(TextProtocolX25);
    // Overwrites the PPP id in the shared field; the password has a field of its own and stays.
    entries.x121Address = "0815";
    StorePartnerEntries(fixture.config, &berlin, entries, working);
    EXPECT_EQ(berlin.partnerAddress, "0815");
    EXPECT_EQ(berlin.pppPassword, "se;cret");
}

TEST(PartnerEntriesOf, NewPartnerDefaults)
{
    const PartnerEntries fresh = PartnerEntriesOf(nullptr);
    EXPECT_EQ(fresh.name, "");
    EXPECT_EQ(fresh.octets, OctetEntries{});
    EXPECT_TRUE(fresh.directions.establish && fresh.directions.accept);
    EXPECT_FALSE(fresh.callback);
    EXPECT_EQ(fresh.serviceIndicator, 7);
    EXPECT_EQ(fresh.addInfo, 0);
    EXPECT_EQ(fresh.localTelno, 2);
    EXPECT_EQ(fresh.profile, "Default");
    EXPECT_EQ(fresh.protocolText, StringText(TextProtocolX75));
    EXPECT_FALSE(fresh.lineSpeed56k);
    EXPECT_TRUE(fresh.chap && fresh.pap && !fresh.noLineIdCheck);
}

// What the dialog shows for a stored partner is what storing it again keeps.
TEST(PartnerEntriesOf, StoredPartnerStoresBackUnchanged)
{
    struct Row
    {
        const char* protocol;
        std::uint16_t flags;
    };
    // PPP takes "4711" as its id and X.25 as its X.121 address, while HDLC has no use for it; it
    // must come back in all three cases.
    for (const Row row : {Row{"PPP_56", HostIn | HostOut | HostCallBack | HostPap | HostInsecure},
                          Row{"X.25", HostOut}, Row{"HDLC", HostIn}}) {
        PartnerRulesFixture fixture;
        HostRecord& berlin = fixture.Host("Berlin");
        berlin.protocol = row.protocol;
        berlin.flags = row.flags;
        berlin.partnerAddress = "4711";
        berlin.pppPassword = "pw";
        berlin.isdnService = 8;
        berlin.isdnAddInfo = 135;
        berlin.localTelno = '5';
        berlin.profile = "Fast";
        const HostRecord before = berlin;

        PhoneNumbers working;
        // Storing takes the numbers from the working list, so without this copy Berlin would lose
        // its one number.
        ASSERT_TRUE(CopyPhoneList(berlin.phoneNumbers, working));
        const PartnerEntries shown = PartnerEntriesOf(&berlin);
        EXPECT_EQ(CheckPartnerEntries(fixture.config, &berlin, shown), std::nullopt)
            << row.protocol;
        StorePartnerEntries(fixture.config, &berlin, shown, working);
        EXPECT_EQ(berlin.protocol, before.protocol);
        EXPECT_EQ(berlin.flags, before.flags) << row.protocol;
        EXPECT_EQ(berlin.partnerAddress, before.partnerAddress);
        EXPECT_EQ(berlin.pppPassword, before.pppPassword);
        EXPECT_EQ(berlin.isdnAddInfo, 135);
        EXPECT_EQ(berlin.localTelno, '5');
        EXPECT_EQ(berlin.profile, "Fast");
        EXPECT_EQ(berlin.phoneNumbers.size(), 1u);
    }
}

// No direction at all is shown as both, which lets callback appear too, and the unknown "V.42" is
// shown as X.75. With incoming calls alone, callback is left out although its flag is set.
TEST(PartnerEntriesOf, WhatTheBoxesCannotShow)
{
    PartnerRulesFixture fixture;
    HostRecord& berlin = fixture.Host("Berlin");
    berlin.flags = HostCallBack | HostInsecure;
    berlin.protocol = "V.42";
    const PartnerEntries shown = PartnerEntriesOf(&berlin);
    EXPECT_TRUE(shown.directions.establish && shown.directions.accept);
    EXPECT_TRUE(shown.callback);
    EXPECT_EQ(shown.protocolText, StringText(TextProtocolX75));

    berlin.flags = HostIn | HostCallBack;
    berlin.protocol = "PPP";
    const PartnerEntries oneWay = PartnerEntriesOf(&berlin);
    EXPECT_FALSE(oneWay.callback);
    EXPECT_FALSE(oneWay.chap || oneWay.pap);
    EXPECT_FALSE(oneWay.noLineIdCheck);
}

// The rule sees the directions after the click was applied. If the click cleared the last one, the
// other is turned on: {false, false} after a click on establish becomes {false, true}. In the rows
// with a direction left, nothing changes.
TEST(PartnerRules, DirectionClickNeverClearsTheLastDirection)
{
    struct Row
    {
        CallDirections now; // after the toggle
        bool establishClicked;
        CallDirections after;
    };
    const Row rows[] = {
        {{false, false}, true, {false, true}},
        {{false, false}, false, {true, false}},
        {{false, true}, true, {false, true}},
        {{true, true}, false, {true, true}},
    };
    for (const Row& row : rows) {
        const CallDirections after = AfterDirectionClick(row.now, row.establishClicked);
        EXPECT_EQ(after.establish, row.after.establish);
        EXPECT_EQ(after.accept, row.after.accept);
    }
    EXPECT_TRUE(CallbackAllowed({true, true}));
    EXPECT_FALSE(CallbackAllowed({true, false}));
}

TEST(PartnerRules, ServicesChosenByNameAreTheSinglePairRows)
{
    EXPECT_EQ(ListedIsdnServices(),
              (std::vector<StringId>{TextServiceIsdnTelephony, TextServiceAnalogTelephony,
                                     TextServiceAbServices, TextServiceFax23, TextServiceFax4,
                                     TextServiceBtx, TextServiceDataTransfer, TextServiceX25Uc8,
                                     TextServiceX25Uc9, TextServiceX25Uc10, TextServiceX25Uc11,
                                     TextServiceX25Uc13, TextServiceX25PacketMode}));
}

TEST(PartnerRules, ProtocolsOfferedPerSpeedWithTheAsynchronousRowsAtBoth)
{
    std::vector<int> at64k{0, 1, 2, 3, 4, 5, 6, 7};
    std::vector<int> at56k{8, 9, 10, 11, 12, 13, 14, 15};
    // Rows 0 to 7 belong to 64k and 8 to 15 to 56k; these eight follow at both speeds.
    for (int async = 16; async < 24; ++async) {
        at64k.push_back(async);
        at56k.push_back(async);
    }
    EXPECT_EQ(ProtocolsOfferedAt(false), at64k);
    EXPECT_EQ(ProtocolsOfferedAt(true), at56k);
    EXPECT_EQ(ProtocolSettingsGroup(11), ProtoX25);
    EXPECT_EQ(ProtocolSettingsGroup(16), ProtoPpp);
    EXPECT_EQ(ProtocolSettingsGroup(5), 0);
}

// The limit is 300 for the whole configuration, and the count passed in replaces the edited
// partner's stored numbers. Editing Big leaves Small's 50, so 249 makes 299 and one more fits,
// while 250 makes 300. A new partner adds to all 250, so 49 is the last count that allows another.
TEST(PartnerRules, PhoneNumberLimitCountsEveryPartnerButTheEditedOne)
{
    Configuration config;
    HostRecord& big = AddHost(config, "Big", 1, 200);
    AddHost(config, "Small", 2, 50);
    EXPECT_TRUE(MayAddPhoneNumber(config, &big, 249));
    EXPECT_FALSE(MayAddPhoneNumber(config, &big, 250));
    EXPECT_FALSE(MayAddPhoneNumber(config, nullptr, 50));
    EXPECT_TRUE(MayAddPhoneNumber(config, nullptr, 49));
}

TEST(PartnerRules, ProfileButtonsForTheTypedName)
{
    PartnerRulesFixture fixture;
    struct Row
    {
        const char* name;
        bool known;
        bool deletable;
    };
    // Names match whole and in any case: "fast" is known, "Fas" is not. "Default" is known without
    // a record but cannot be deleted.
    const Row rows[] = {
        {"fast", true, true}, {"DEFAULT", true, false}, {"Fas", false, false}, {"", false, false}};
    for (const Row& row : rows) {
        const ProfileButtonStates states = ProfileButtonsFor(fixture.config, row.name);
        EXPECT_EQ(states.known, row.known) << row.name;
        EXPECT_EQ(states.deletable, row.deletable) << row.name;
    }
    // A record of the default profile is modified, never deleted, from here.
    AppendDefaultProfileRecord(fixture.config);
    EXPECT_FALSE(ProfileButtonsFor(fixture.config, "default").deletable);
}

TEST(PartnerRules, DeletionQuestionListsTenOtherUsers)
{
    Configuration config;
    ProfileRecord& shared = config.profiles.emplace_back();
    shared.name = "Shared";
    HostRecord& edited = AddHost(config, "Edited", 99);
    edited.profile = "Shared";
    std::string names;
    for (int i = 0; i < 12; ++i) {
        HostRecord& host = AddHost(config, "P" + std::to_string(i), static_cast<std::uint8_t>(i));
        host.profile = i % 2 ? "SHARED" : "shared";
        if (i < 10) {
            names += host.name + "\n";
        }
    }
    EXPECT_EQ(ProfileDeletionQuestion(config, shared, &edited).text,
              FormatString(TextDeleteProfileQuestion, "Shared") +
                  StringText(TextPartnersUsingProfile) + names + "...");

    Configuration alone;
    ProfileRecord& unused = alone.profiles.emplace_back();
    unused.name = "Shared";
    HostRecord& only = AddHost(alone, "Edited", 99);
    only.profile = "Shared";
    EXPECT_EQ(ProfileDeletionQuestion(alone, unused, &only).text,
              FormatString(TextDeleteProfileQuestion, "Shared") +
                  StringText(TextNoOtherPartnerUsesProfile));
}

// Partners refer to a profile by name, so deleting the record must also rewrite them. "FAST"
// matches "Fast" and becomes "Default"; "Other" is a different name and stays, although it has no
// record.
TEST(PartnerRules, DeletedProfileGivesWayToDefaultEverywhere)
{
    PartnerRulesFixture fixture;
    fixture.Host("Berlin").profile = "FAST";
    fixture.Host("Hamburg").profile = "Other";
    DeleteProfileForEveryPartner(fixture.config, &fixture.config.profiles.front());
    EXPECT_TRUE(fixture.config.profiles.empty());
    EXPECT_EQ(fixture.Host("Berlin").profile, "Default");
    EXPECT_EQ(fixture.Host("Hamburg").profile, "Other");
    EXPECT_TRUE(fixture.config.changed);
}

} // namespace
} // namespace ndis
