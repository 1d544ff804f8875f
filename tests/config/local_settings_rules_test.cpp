#include "config/local_settings_rules.h"

#include "config/field_table.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>

namespace ndis {
namespace {

// The count is set apart from the channel list, so a test can claim more controllers than it
// describes, or a negative number. Controllers without a listed value count with 2 channels in the
// rows below. The list must fit the BChannels array, as the index is not checked.
ControllerInventory Inventory(int count, std::initializer_list<std::int16_t> bChannels)
{
    ControllerInventory inventory;
    inventory.ControllerCount = static_cast<std::int16_t>(count);
    std::size_t i = 0;
    for (const std::int16_t channels : bChannels) {
        inventory.BChannels[i++] = channels;
    }
    return inventory;
}

struct BoundCase
{
    const char* name;
    ControllerInventory inventory;
    std::uint16_t checked;
    int bound;
};

void PrintTo(const BoundCase& row, std::ostream* out)
{
    *out << row.name;
}

// Bit n of the mask stands for the controller at index n, so 0x0002 with channels 2 and 3 gives 3.
// The sum is capped: eight controllers of 2 make 16 and yield 15. Bits at or above the count add
// nothing, and the count itself is held between 0 and 16, which is why bit 15 still counts when 20
// are claimed.
const BoundCase BoundCases[] = {
    {"TwoOfTwo", Inventory(2, {2, 2}), 0x0003, 4},
    {"OnlyCheckedCount", Inventory(2, {2, 3}), 0x0002, 3},
    {"EightOfTwoCapped", Inventory(8, {}), 0x00FF, 15},
    {"OneLargeControllerCapped", Inventory(2, {30, 2}), 0x0001, 15},
    {"BitsAboveTheCountIgnored", Inventory(3, {}), 0xFFF8, 0},
    {"MoreThanSixteenCountAsSixteen", Inventory(20, {}), 0x8000, 2},
    {"NegativeCountOffersNone", Inventory(-1, {}), 0xFFFF, 0},
};

class ChannelBoundRows : public testing::TestWithParam<BoundCase>
{
};

TEST_P(ChannelBoundRows, AddsTheCheckedControllers)
{
    EXPECT_EQ(ChannelBound(GetParam().inventory, GetParam().checked), GetParam().bound);
}

INSTANTIATE_TEST_SUITE_P(Rows, ChannelBoundRows, testing::ValuesIn(BoundCases),
                         [](const auto& row) { return std::string(row.param.name); });

// An address of blanks and zeros alone counts as not entered. Otherwise the first octet must not
// be 0 and none may be blank. A blank address is also invalid at index 0, so NoAddressEntered is
// what tells an omission from a mistake.
TEST(LocalSettingsRules, OctetsMakeAnAddressOrNameTheFieldToCorrect)
{
    struct Row
    {
        OctetEntries octets;
        bool none;
        // Index from 0 of the first octet to correct, or nullopt when the address can be used.
        std::optional<std::size_t> invalid;
    };
    const Row rows[] = {
        {{}, true, 0},
        {{0, 0, std::nullopt, 0}, true, 0},
        {{10, 0, 0, 1}, false, std::nullopt},
        {{10, std::nullopt, 0, 1}, false, 1},
        {{0, 1, 2, 3}, false, 0},
        {{10, 1, 2, std::nullopt}, false, 3},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(NoAddressEntered(row.octets), row.none);
        EXPECT_EQ(FirstInvalidOctet(row.octets), row.invalid);
    }
}

TEST(LocalSettingsRules, ChecksComeInTheirOrder)
{
    const ControllerInventory two = Inventory(2, {2, 2});
    LocalSettingsEntry entry{.checkedControllers = 0,
                             .channelCount = 0,
                             .ipOctets = {10, std::nullopt, 0, 1},
                             .ethernetAddress = "1"};
    const LocalSettingsProblem expected[] = {
        {FormatMessage(TextNoControllerSelected), LocalSettingsField::Controllers},
        {FormatMessage(TextChannelCountInvalid, 1, 4), LocalSettingsField::ChannelCount},
        {FormatMessage(TextIpAddressInvalid), LocalSettingsField::IpOctet2},
        {FormatMessage(TextEthernetAddressInvalid), LocalSettingsField::EthernetAddress},
    };
    // Mending each problem in turn brings up the next.
    const std::function<void()> mend[] = {
        [&] { entry.checkedControllers = 0x0003; },
        [&] { entry.channelCount = 4; },
        [&] { entry.ipOctets[1] = 0; },
        [&] { entry.ethernetAddress = "00A0C9123456"; },
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(CheckLocalSettings(entry, two), expected[i]) << i;
        mend[i]();
    }
    EXPECT_EQ(CheckLocalSettings(entry, two), std::nullopt);
    entry.ethernetAddress.clear();
    EXPECT_EQ(CheckLocalSettings(entry, two), std::nullopt);
}

TEST(LocalSettingsRules, StoreKeepsTheMaskOfControllersNotOfferedAndTrimsTexts)
{
    Configuration config;
    config.system.controllerMask = 0xA5A5;
    config.system.macAddress = "020000000001";
    const LocalSettingsEntry entry{.checkedControllers = 0xFFFA,
                                   .channelCount = 3,
                                   .ipOctets = {192, 168, std::nullopt, 7},
                                   .x121Address = "4589",
                                   .nui = " \tnui 1 ",
                                   .pppId = " 0123456789abcdefXYZ",
                                   .ethernetAddress = "00a0c9123456"};
    StoreLocalSettings(config, entry, Inventory(3, {}));

    const SystemSettings& system = config.system;
    // Three controllers are offered, so the low three bits come from the entry (0xFFFA gives 2)
    // and the rest stays from the old mask (0xA5A0), together 0xA5A2.
    EXPECT_EQ(system.controllerMask, 0xA5A2);
    EXPECT_EQ(system.numChannel, 3);
    // The blank third octet is stored as 0.
    EXPECT_EQ(system.ipAddress, (IpAddress{{192, 168, 0, 7}}));
    EXPECT_EQ(system.x121Address, "4589");
    EXPECT_EQ(system.nui, "nui 1");
    EXPECT_EQ(system.pppId, "0123456789abcde"); // the field's 16 characters, then trimmed
    EXPECT_EQ(system.macAddress, "00a0c9123456");
    EXPECT_TRUE(config.changed);

    // With 20 controllers claimed, all 16 bits are on offer and the entry replaces the whole mask.
    StoreLocalSettings(config, entry, Inventory(20, {}));
    EXPECT_EQ(config.system.controllerMask, 0xFFFA);
}

// Storing a shown entry without edits must leave the settings as they were, apart from the
// Ethernet address: none was set, so the default shown in the entry is stored.
TEST(LocalSettingsRules, EntryOfTheSettingsStoresBackWithTheDefaultEthernetAddress)
{
    Configuration config;
    SystemSettings& system = config.system;
    system.controllerMask = 0x0006;
    system.numChannel = 2;
    system.ipAddress = IpAddress{{10, 1, 2, 3}};
    system.x121Address = "4589";
    system.pppId = "me";
    const LocalSettingsEntry shown = LocalSettingsEntryOf(system, Inventory(2, {2, 2}));
    EXPECT_EQ(shown.checkedControllers, 0x0002); // the boxes of the offered controllers only
    EXPECT_EQ(shown.ipOctets, (OctetEntries{10, 1, 2, 3}));
    EXPECT_EQ(shown.ethernetAddress, "020000000001");

    const SystemSettings before = system;
    StoreLocalSettings(config, shown, Inventory(2, {2, 2}));
    // Bit 2 belongs to a controller that is not offered. It was hidden in the entry, yet storing
    // brings 0x0006 back.
    EXPECT_EQ(system.controllerMask, before.controllerMask);
    EXPECT_EQ(system.ipAddress, before.ipAddress);
    EXPECT_EQ(system.x121Address, "4589");
    EXPECT_EQ(system.pppId, "me");
    EXPECT_EQ(system.macAddress, "020000000001");

    system.ipAddress = IpAddress{};
    // A zero address is shown as four blank fields and not as four zeros.
    EXPECT_EQ(LocalSettingsEntryOf(system, Inventory(2, {2, 2})).ipOctets, OctetEntries{});
}

// The first call fills the empty field; the second finds an address and must leave it alone.
TEST(LocalSettingsRules, DefaultEthernetAddressOnlyWhereNoneIsSet)
{
    SystemSettings system;
    FillDefaultEthernetAddress(system);
    EXPECT_EQ(system.macAddress, "020000000001");
    system.macAddress = "00A0C9123456";
    FillDefaultEthernetAddress(system);
    EXPECT_EQ(system.macAddress, "00A0C9123456");
}

// A field the checks name goes by a member of the local settings' table, and that name finds
// the field again (an octet, the first one: the command line has one option for the address).
TEST(LocalSettingsRules, FieldsTheChecksNameGoByTheirMembers)
{
    using F = LocalSettingsField;
    const std::pair<F, F> rows[] = {
        {F::Controllers, F::Controllers},
        {F::ChannelCount, F::ChannelCount},
        {F::IpOctet1, F::IpOctet1},
        {F::IpOctet4, F::IpOctet1},
        {F::X121Address, F::X121Address},
        {F::PppId, F::PppId},
        {F::EthernetAddress, F::EthernetAddress},
    };
    for (const auto& [field, found] : rows) {
        const std::string_view name = LocalSettingsFieldName(field);
        EXPECT_TRUE(FieldNamed(LocalFields(), name)) << name;
        EXPECT_EQ(LocalSettingsFieldNamed(name), found) << name;
    }
    EXPECT_EQ(LocalSettingsFieldNamed("nui"), std::nullopt);
}

} // namespace
} // namespace ndis
