/*
 * Feeds scripted driver answers to controller discovery and checks both the inventory it leaves
 * and the calls it made. A FakeCapi serves the answers of a ScriptedDriver through the
 * CapiFunctions interface and notes what was asked, while DiscoverControllers works on an
 * inventory filled with stale values. The expected order is the installed check, the manufacturer,
 * controller 0 for the count, then controllers 1 up to that count, at most 16. A refusal or
 * failure on the way ends the calls and leaves the default inventory.
 */
#include "capi/discovery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace ndis {
namespace {

// A driver whose answers come from a script. An empty answer leaves the buffer as it was.
struct ScriptedDriver
{
    std::int16_t installed = 1;
    std::optional<std::string> manufacturer = "Dravon";
    std::optional<std::int16_t> controllerCount;
    std::vector<std::optional<std::int16_t>> bChannels; // entry i for controller i + 1
    // The default of -1 matches no controller asked for here, so profile calls succeed unless a
    // case names one.
    std::int16_t failingController = -1;
    // Affects the return value only; a manufacturer text that is present is still written.
    bool manufacturerFails = false;
};

class FakeCapi final : public CapiFunctions
{
public:
    explicit FakeCapi(ScriptedDriver driver) : script(std::move(driver)) {}

    std::int16_t ApiInstalled() const override { return script.installed; }

    bool ApiGetManufacturer(CapiBuffer& buffer) const override
    {
        manufacturerAsked = true;
        if (script.manufacturer) {
            std::copy_n(script.manufacturer->begin(),
                        std::min(script.manufacturer->size() + 1, buffer.size()), buffer.begin());
        }
        return !script.manufacturerFails;
    }

    bool ApiGetProfile(CapiBuffer& buffer, std::int16_t controller) const override
    {
        profileControllers.push_back(controller);
        if (controller == 0) {
            // Checked before the answer goes in, so it tells whether discovery handed over a
            // cleared buffer. Otherwise, with the count left unwritten, stale bytes would be read
            // as a number of controllers.
            firstProfileBufferClear =
                std::all_of(buffer.begin(), buffer.end(), [](std::uint8_t b) { return b == 0; });
            Write(buffer, 0, script.controllerCount);
        } else if (static_cast<std::size_t>(controller) <= script.bChannels.size()) {
            // The channel count stands at bytes 2 and 3. The rest of the buffer stays untouched,
            // and a controller beyond the script's end writes nothing yet succeeds.
            Write(buffer, 2, script.bChannels[static_cast<std::size_t>(controller - 1)]);
        }
        // Reported after the answer was written, so a failing call leaves plausible numbers behind
        // that discovery must not use.
        return controller != script.failingController;
    }

    ScriptedDriver script;
    // The records are mutable because the interface declares its calls const.
    mutable bool manufacturerAsked = false;
    mutable bool firstProfileBufferClear = false;
    mutable std::vector<std::int16_t> profileControllers;

private:
    // Stores the low byte first, whatever the byte order of the machine. The unsigned cast keeps
    // the bit pattern of negative values: -5 becomes 0xfffb and is stored as fb ff.
    static void Write(CapiBuffer& buffer, std::size_t offset, std::optional<std::int16_t> value)
    {
        if (value) {
            const auto bits = static_cast<std::uint16_t>(*value);
            buffer[offset] = static_cast<std::uint8_t>(bits & 0xff);
            buffer[offset + 1] = static_cast<std::uint8_t>(bits >> 8);
        }
    }
};

// Entries beyond the given channels keep the default of two. The copy has no bound of its own, so
// channels must not be longer than BChannels.
ControllerInventory Inventory(std::int16_t count, std::vector<std::int16_t> channels)
{
    ControllerInventory inventory;
    inventory.ControllerCount = count;
    std::copy(channels.begin(), channels.end(), inventory.BChannels.begin());
    return inventory;
}

// Begins with 0, the request for the count, so ControllersUpTo(16) has 17 entries.
std::vector<std::int16_t> ControllersUpTo(std::int16_t last)
{
    std::vector<std::int16_t> controllers;
    for (std::int16_t c = 0; c <= last; ++c) {
        controllers.push_back(c);
    }
    return controllers;
}

struct DiscoveryCase
{
    const char* name;
    ScriptedDriver driver;
    ControllerInventory expected;
    bool manufacturerAsked;
    // The exact sequence of profile requests; empty means discovery stopped before the first.
    std::vector<std::int16_t> profileControllers;
};

void PrintTo(const DiscoveryCase& c, std::ostream* os)
{
    *os << c.name;
}

using Channels = std::vector<std::optional<std::int16_t>>;

ScriptedDriver Driver(std::optional<std::int16_t> count, Channels channels,
                      std::string manufacturer = "Dravon")
{
    ScriptedDriver driver;
    driver.manufacturer = std::move(manufacturer);
    driver.controllerCount = count;
    driver.bChannels = std::move(channels);
    return driver;
}

// Everything but the installed answer would pass, so only that answer can stop discovery.
ScriptedDriver NotInstalled()
{
    ScriptedDriver driver = Driver(1, {4});
    driver.installed = 0;
    return driver;
}

ScriptedDriver FailingAt(std::int16_t controller, ScriptedDriver driver)
{
    driver.failingController = controller;
    return driver;
}

ScriptedDriver WithoutManufacturer()
{
    ScriptedDriver driver = Driver(1, {4});
    driver.manufacturer.reset();
    driver.manufacturerFails = true;
    return driver;
}

// The channel counts run from 3 to 22, all different and above the minimum of two, so a shifted or
// raised entry would show.
ScriptedDriver TwentyControllers()
{
    Channels channels;
    for (std::int16_t c = 1; c <= 20; ++c) {
        channels.push_back(static_cast<std::int16_t>(c + 2));
    }
    return Driver(20, channels);
}

// Six letters replace six, so the length stays 80; a buffer shorter than that is filled to the end
// without a closing NUL.
const std::string LongName = std::string(80, 'D').replace(0, 6, "dravon");

// An expected {} is the default inventory, also for counts of 0 or -3. The manufacturer must begin
// with dravon in any case, so "dRaVoN xyz" passes and "Drav" does not. Channel counts of 1, 0 and
// -5 are raised to 2. Where controller 2 of 3 writes nothing, 30 is expected again, because the
// buffer still holds the answer of controller 1.
const DiscoveryCase Cases[] = {
    {"NoDriver", NotInstalled(), {}, false, {}},
    {"AnyCaseWithMoreText", Driver(1, {4}, "dRaVoN xyz"), Inventory(1, {4}), true, {0, 1}},
    {"ExactName", Driver(1, {3}, "DRAVON"), Inventory(1, {3}), true, {0, 1}},
    {"NameTooShort", Driver(1, {4}, "Drav"), {}, true, {}},
    {"EmptyName", Driver(1, {4}, ""), {}, true, {}},
    {"OtherManufacturer", Driver(1, {4}, "Dravox"), {}, true, {}},
    {"NameFillsBufferWithoutEnd", Driver(1, {5}, LongName), Inventory(1, {5}), true, {0, 1}},
    {"ManufacturerCallFails", WithoutManufacturer(), {}, true, {}},
    {"TwoControllersFewChannelsCountAsTwo",
     Driver(2, {30, 1}),
     Inventory(2, {30, 2}),
     true,
     {0, 1, 2}},
    {"ZeroAndNegativeChannelsCountAsTwo",
     Driver(2, {0, -5}),
     Inventory(2, {2, 2}),
     true,
     {0, 1, 2}},
    {"NoControllers", Driver(0, {30}), {}, true, {0}},
    {"NegativeControllerCount", Driver(-3, {30}), {}, true, {0}},
    {"CountLeftUnwrittenReadsClearedBuffer", Driver({}, {30}), {}, true, {0}},
    {"BufferNotClearedBetweenControllers",
     Driver(3, {30, {}, 1}),
     Inventory(3, {30, 30, 2}),
     true,
     {0, 1, 2, 3}},
    {"MoreThanSixteenControllersKeepSixteen", TwentyControllers(),
     Inventory(16, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}), true,
     ControllersUpTo(16)},
    {"CountCallFails", FailingAt(0, Driver(2, {30, 4})), {}, true, {0}},
    {"ControllerCallFailsDropsWhatWasLearnt",
     FailingAt(2, Driver(3, {30, 4, 5})),
     {},
     true,
     {0, 1, 2}},
};

class DiscoveryTest : public testing::TestWithParam<DiscoveryCase>
{
};

TEST_P(DiscoveryTest, FillsInventoryFromDriverOrRestoresDefaults)
{
    const DiscoveryCase& c = GetParam();
    FakeCapi capi(c.driver);
    // Left over from an earlier run, so that every case also shows what discovery overwrites.
    ControllerInventory inventory = Inventory(5, std::vector<std::int16_t>(16, 9));

    DiscoverControllers(inventory, capi);

    EXPECT_EQ(inventory.ControllerCount, c.expected.ControllerCount);
    // Compares the whole array, so a leftover 9 behind the last controller fails as well.
    EXPECT_EQ(inventory.BChannels, c.expected.BChannels);
    EXPECT_EQ(capi.manufacturerAsked, c.manufacturerAsked);
    EXPECT_EQ(capi.profileControllers, c.profileControllers);
    // The flag is set only by a request for controller 0 and would still be false in cases that
    // end earlier.
    if (!capi.profileControllers.empty()) {
        EXPECT_TRUE(capi.firstProfileBufferClear);
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, DiscoveryTest, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<DiscoveryCase>& param) {
                             return std::string(param.param.name);
                         });

// The table's {} entries rely on these defaults, so a change here alters what its failure cases
// expect.
TEST(ControllerInventoryTest, DefaultsToSixteenControllersWithTwoChannels)
{
    const ControllerInventory inventory;
    EXPECT_EQ(inventory.ControllerCount, 16);
    EXPECT_TRUE(std::all_of(inventory.BChannels.begin(), inventory.BChannels.end(),
                            [](std::int16_t channels) { return channels == 2; }));
}

} // namespace
} // namespace ndis
