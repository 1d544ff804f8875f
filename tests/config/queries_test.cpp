/*
 * Tests loading a configuration file and the lookups that run on the loaded data. The fixture
 * writes small files into a temporary directory of its own and loads them into a configuration
 * that already holds leftovers, so a test can see what a load clears, keeps or replaces. The other
 * tests mostly build their configurations in memory and query hosts, service names, protocols,
 * address needs and channel limits. Where several records fit, they expect the first one in list
 * order. One test loads the example configuration from the source tree and runs the checks made
 * before saving on it.
 */
#include "config/queries.h"

#include "config/model.h"
#include "config/save_checks.h"
#include "config/tables.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "support/records.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace ndis {
namespace {

namespace fs = std::filesystem;

IpAddress Ip(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d)
{
    return IpAddress{{a, b, c, d}};
}

// Local overload that also sets the protocol; the call inside takes the one with two arguments.
HostRecord& AddHost(Configuration& config, const std::string& name, const std::string& protocol)
{
    HostRecord& host = AddHost(config, name);
    host.protocol = protocol;
    return host;
}

ProfileRecord& AddProfile(Configuration& config, const std::string& name, std::uint8_t maxConn)
{
    ProfileRecord& profile = AddProfile(config, name);
    profile.maxConn = maxConn;
    return profile;
}

// Each test gets a fresh directory and a configuration with a stale host, a changed flag and a
// marked channel number. Load copies the outcome into report and reportTextId, so that tests can
// look at it after the call.
class LoadConfigurationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X in place, so it needs this writable string, which afterwards
        // holds the path of the new directory.
        std::string pattern = (fs::temp_directory_path() / "ndiscfg-load-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        directory = pattern;
        // Whatever a load must clear or keep.
        ResetSystemSettings(config.system);
        // A value to recognise: a refused file must leave the 77 alone, while a file that is read
        // must replace it even if its own value is bad.
        config.system.numChannel = 77;
        AddHost(config, "Stale");
        config.changed = true;
    }

    void TearDown() override { fs::remove_all(directory); }

    std::string Fixture(const std::string& name, const std::string& content)
    {
        const fs::path path = directory / name;
        // Binary mode keeps the line ends exactly as given. The temporary stream is closed at the
        // end of this statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    bool Load(const std::string& path)
    {
        config.filePath = path;
        const LoadResult loaded = LoadConfiguration(config);
        report = loaded.report.text;
        reportTextId = loaded.report.id;
        // False means that there is something to report, not that nothing was loaded: a file with
        // one bad value still fills the configuration.
        return loaded.Clean();
    }

    fs::path directory;
    Configuration config;
    std::string report;
    // Starts at -1, so the 0 expected after a clean load must have come from the load.
    int reportTextId = -1;
};

TEST_F(LoadConfigurationTest, ReadsACleanFileWithoutReport)
{
    const std::string path = Fixture("Clean.cfg", "[System]\r\nNumChannel = 4\r\n"
                                                  "[Host Berlin]\r\nIP = 10.0.0.2\r\n"
                                                  "[Profile Fast]\r\nMaxConn = 2\r\n");
    EXPECT_TRUE(Load(path));
    EXPECT_EQ(report, "");
    EXPECT_EQ(reportTextId, 0);
    EXPECT_EQ(config.filePath, path);
    EXPECT_FALSE(config.changed);
    EXPECT_EQ(config.system.numChannel, 4);
    // Exactly one host, so the stale one from SetUp is gone.
    ASSERT_EQ(config.hosts.size(), 1u);
    EXPECT_EQ(config.hosts.front().name, "Berlin");
    ASSERT_EQ(config.profiles.size(), 1u);
    EXPECT_EQ(config.profiles.front().maxConn, 2);
}

TEST_F(LoadConfigurationTest, RefusesWhatIsNoReadableRegularFile)
{
    const std::string fifo = (directory / "pipe.cfg").string();
    // Nobody opens the other end of this pipe, so a plain blocking open for reading would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string paths[] = {
        (directory / "Missing" / "ndis.cfg").string(),
        directory.string(),
        "/dev/zero",      // would never end
        fifo,             // would wait for a writer
        "/proc/self/mem", // a regular file whose read fails at once
        "",
    };
    // The same configuration goes through all the paths, so the 77 has to survive every refusal in
    // turn.
    for (const std::string& path : paths) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(Load(path)) << path;
        // Catches a load that does come back, but only after reading or waiting for too long.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << path;
        EXPECT_EQ(report, FormatString(TextCannotOpen, path.c_str())) << path;
        EXPECT_EQ(reportTextId, TextCannotOpen) << path;
        EXPECT_EQ(config.filePath, path) << "the path is kept as given";
        EXPECT_TRUE(config.hosts.empty()) << path;
        EXPECT_FALSE(config.changed) << path;
        EXPECT_EQ(config.system.numChannel, 77) << "system settings stay as they were";
    }
}

TEST_F(LoadConfigurationTest, LoadsEverythingElseAndReportsABadValue)
{
    const std::string path = Fixture("Bad.cfg", "[System]\r\nNumChannel = 999\r\nMtu = 1500\r\n"
                                                "[Host Berlin]\r\nIP = 10.0.0.2\r\n");
    EXPECT_FALSE(Load(path));
    // Formatting with an empty log gives the fixed beginning of the report. This works because the
    // log stands at the end of that text.
    const std::string head = FormatString(TextNotInRightFormat, path.c_str(), "");
    EXPECT_EQ(report.compare(0, head.size(), head), 0) << report;
    EXPECT_EQ(reportTextId, TextNotInRightFormat);
    // The search starts behind the head, so nothing in the file's path can satisfy it.
    EXPECT_NE(report.find("NUMCHANNEL", head.size()), std::string::npos) << report;
    EXPECT_NE(report.find("(0..300)", head.size()), std::string::npos) << report;
    // Neither the 999 of the file, nor its limit of 300, nor the old 77: the rejected value leaves
    // the setting that the load itself put in place.
    EXPECT_EQ(config.system.numChannel, 2);
    EXPECT_EQ(config.system.mtu, 1500);
    EXPECT_EQ(config.hosts.size(), 1u);
    EXPECT_FALSE(config.changed);
}

TEST_F(LoadConfigurationTest, MarksAWarningLogThatReachedItsLimit)
{
    const std::string ellipsis = ". . .\n";
    // Two bad hosts keep the log below its limit, and forty take it beyond.
    for (const int badHosts : {2, 40}) {
        std::string content = "[System]\r\n";
        for (int i = 0; i < badHosts; ++i) {
            content += "[Host h" + std::to_string(i) + "]\r\nIN = maybe\r\n";
        }
        const std::string path = Fixture("Log" + std::to_string(badHosts) + ".cfg", content);
        EXPECT_FALSE(Load(path));
        const std::string head = FormatString(TextNotInRightFormat, path.c_str(), "");
        // Leaves only the warnings, so that the length of the path has no part in the count below.
        const std::string log = report.substr(head.size());
        const bool marked =
            log.size() >= ellipsis.size() &&
            log.compare(log.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0;
        EXPECT_EQ(marked, badHosts == 40) << log;
        // The mark appears exactly when the log without it has at least 600 characters. The mark
        // is 6 characters long, so a marked log of 606 just meets this.
        EXPECT_EQ(marked, log.size() - (marked ? ellipsis.size() : 0) >= 600) << log;
        // The limit applies to the warnings only; every host is still loaded after the log is
        // full.
        EXPECT_EQ(config.hosts.size(), static_cast<std::size_t>(badHosts));
    }
}

TEST(Example, ReadsCleanlyAndPassesTheChecksBeforeSaving)
{
    Configuration config;
    // The macro must expand to a string literal, since it is joined with the path by literal
    // concatenation.
    config.filePath = NDISCFG_SOURCE_DIR "/examples/ndis.cfg";
    const LoadResult loaded = LoadConfiguration(config);
    EXPECT_TRUE(loaded.Clean()) << loaded.report.text;
    EXPECT_TRUE(FailedSaveChecks(config).empty());
    EXPECT_TRUE(AnyHostNeeds(config, ProtoX25));
    EXPECT_TRUE(AnyHostNeeds(config, ProtoPpp));
    EXPECT_NE(FindHostByName(config, "m\xFCnchen"), nullptr);
    EXPECT_GE(config.profiles.size(), 2u);
}

TEST(HostLookup, FindsTheFirstHostByNameIgnoringAsciiCase)
{
    Configuration config;
    HostRecord& berlin = AddHost(config, "Berlin");
    AddHost(config, "BERLIN");
    HostRecord& munich = AddHost(config, "M\xDCnchen");
    EXPECT_EQ(FindHostByName(config, "berlin"), &berlin);
    // The byte \xDC is the same on both sides, and only the ASCII letters differ in case.
    EXPECT_EQ(FindHostByName(config, "m\xDCNCHEN"), &munich);
    EXPECT_EQ(FindHostByName(config, "M\xFCnchen"),
              nullptr); // letters beyond ASCII compare exactly
    EXPECT_EQ(FindHostByName(config, "Berli"), nullptr);
    EXPECT_EQ(FindHostByName(config, ""), nullptr);
    // Even a host whose name is empty is not found by an empty name.
    AddHost(config, "");
    EXPECT_EQ(FindHostByName(config, ""), nullptr);
}

TEST(HostLookup, FindsTheFirstHostByAddressButNeverTheZeroAddress)
{
    Configuration config;
    // Its address is left unset, so the last lookup has a host it could wrongly return.
    AddHost(config, "Zero");
    HostRecord& first = AddHost(config, "First");
    first.ipAddress = Ip(10, 0, 0, 2);
    AddHost(config, "Second").ipAddress = Ip(10, 0, 0, 2);
    EXPECT_EQ(FindHostByIp(config, Ip(10, 0, 0, 2)), &first);
    // The same bytes in reverse order must not match.
    EXPECT_EQ(FindHostByIp(config, Ip(2, 0, 0, 10)), nullptr);
    EXPECT_EQ(FindHostByIp(config, Ip(0, 0, 0, 0)), nullptr);
}

TEST(IsdnService, NamesAPairByTheFirstRowThatCoversIt)
{
    // For indicator 7 the rows mark the edges of the ranges: 160 to 191 is synchronous and 192 to
    // 255 asynchronous, while 159 lies just outside and is forbidden.
    const struct
    {
        std::uint8_t indicator;
        int addInfo;
        bool valid;
        StringId textId;
    } cases[] = {
        {7, 0, true, TextServiceDataTransfer},
        {7, 170, true, TextServiceSyncBitrateAdaption},
        {7, 160, true, TextServiceSyncBitrateAdaption},
        {7, 191, true, TextServiceSyncBitrateAdaption},
        {7, 192, true, TextServiceAsyncBitrateAdaption},
        {7, 255, true, TextServiceAsyncBitrateAdaption},
        {7, 159, false, TextForbiddenCombination},
        {9, 0, true, TextServiceUnknown9},
        {15, 0, true, TextServiceUnknown15},
        {9, 5, false, TextForbiddenCombination},
        {8, 135, true, TextServiceX25PacketMode},
        {1, 2, true, TextServiceAnalogTelephony},
        {0, 0, false, TextForbiddenCombination},
        {3, 0, false, TextForbiddenCombination},
    };
    for (const auto& c : cases) {
        // A pair that no row covers must still replace this text, with the one for a forbidden
        // combination.
        std::string text = "previous";
        EXPECT_EQ(IsdnServiceText(c.indicator, c.addInfo, text), c.valid)
            << int{c.indicator} << "/" << c.addInfo;
        EXPECT_EQ(text, StringText(c.textId)) << int{c.indicator} << "/" << c.addInfo;
    }
}

TEST(IsdnService, TakesAPairOnlyFromARowWithASingleValue)
{
    // The way back from text to numbers. A name that stands for a range gives no single pair, so
    // it is not found, although the test above accepts its pairs. Case is ignored, but a trailing
    // space is not.
    const struct
    {
        std::string text;
        bool found;
        std::uint8_t indicator;
        std::uint8_t addInfo;
    } cases[] = {
        {"data transfer", true, 7, 0},
        {StringText(TextServiceX25PacketMode), true, 8, 135},
        {"FACSIMILIE GROUP 4", true, 4, 0},
        {StringText(TextServiceAsyncBitrateAdaption), false, 99, 99}, // a range
        {StringText(TextServiceSyncBitrateAdaption), false, 99, 99},
        {StringText(TextServiceUnknown9), false, 99, 99}, // "Unknown service" covers -1 to 0
        {StringText(TextForbiddenCombination), false, 99, 99},
        {std::string(StringText(TextServiceDataTransfer)) + " ", false, 99, 99},
        {"", false, 99, 99},
    };
    for (const auto& c : cases) {
        // A failed lookup must leave both outputs untouched, which the 99 makes visible.
        std::uint8_t indicator = 99;
        std::uint8_t addInfo = 99;
        EXPECT_EQ(IsdnServiceFromText(c.text, indicator, addInfo), c.found) << c.text;
        EXPECT_EQ(indicator, c.indicator) << c.text;
        EXPECT_EQ(addInfo, c.addInfo) << c.text;
    }
}

TEST(ProtocolByText, TellsTheSpeedVariantsApartByTheirFlag)
{
    // One display text can stand for two protocols, and the flag decides: the X.25 text gives 3
    // without it and 11 with it. Asynchronous rows give the same number either way.
    const struct
    {
        std::string text;
        bool at56k;
        int number;
    } cases[] = {
        {StringText(TextProtocolX75), false, 0},
        {"x.75 slp (lap-b)", true, 8},
        {StringText(TextProtocolX25), false, 3},
        {StringText(TextProtocolX25), true, 11},
        {StringText(TextProtocolPppAsync9600), false, 20}, // asynchronous rows at either speed
        {StringText(TextProtocolPppAsync9600), true, 20},
        {StringText(TextProtocolPppModem), true, 16},
        {StringText(TextProtocolX31), false, -1}, // "X.31": in the string table, in no row
        {"X.75", false, -1},                      // a keyword is no display text
        {"", false, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindProtocolByText(c.text, c.at56k), c.number) << c.text << " " << c.at56k;
    }
}

TEST(AnyHostNeeds, AsksForALocalAddressOnlyWhereTheProtocolUsesIt)
{
    // X.25 needs its address whatever the flags and partner address are. PPP needs the PPP ID only
    // with PAP or CHAP set and a partner address present, so each of the two "PPP" rows that
    // expect false lacks one of these.
    const struct
    {
        const char* protocol;
        std::uint16_t flags;
        const char* partner;
        bool needsX121;
        bool needsPppId;
    } cases[] = {
        {"X.25", 0, "", true, false},
        {"x.25_56", HostPap, "4711", true, false},
        {"PPP", HostPap, "peer", false, true},
        {"pppasync_1200", HostChap, "peer", false, true},
        {"PPP", HostPap | HostChap, "", false, false}, // no partner PPP ID
        {"PPP", HostIn, "peer", false, false},         // neither PAP nor CHAP
        {"X.75", HostPap, "peer", false, false},
        {"X.26", HostPap, "peer", false, false}, // in no row
    };
    for (const auto& c : cases) {
        Configuration config;
        HostRecord& host = AddHost(config, "h", c.protocol);
        host.flags = c.flags;
        host.partnerAddress = c.partner;
        EXPECT_EQ(AnyHostNeeds(config, ProtoX25), c.needsX121) << c.protocol;
        EXPECT_EQ(AnyHostNeeds(config, ProtoPpp), c.needsPppId) << c.protocol;
    }
    // One matching host is enough, even behind one that does not match.
    Configuration mixed;
    AddHost(mixed, "a", "X.75");
    AddHost(mixed, "b", "X.25");
    EXPECT_TRUE(AnyHostNeeds(mixed, ProtoX25));
    EXPECT_FALSE(AnyHostNeeds(Configuration{}, ProtoX25));
}

TEST(ChannelLimit, FindsTheFirstUsedProfileAboveTheLimitAndItsFirstHost)
{
    Configuration config;
    config.system.numChannel = 1;
    ProfileRecord& wide = AddProfile(config, "Wide", 2);
    AddProfile(config, "Wider", 3);
    // The only host uses another profile, so "Wide" with 2 and "Wider" with 3 may exceed the limit
    // of 1.
    AddHost(config, "a").profile = "Default";
    EXPECT_FALSE(FindChannelLimitViolation(config).has_value()) << "unused profiles pass";

    HostRecord& b = AddHost(config, "b");
    b.profile = "WIDER";
    HostRecord& c = AddHost(config, "c");
    c.profile = "wide";
    AddHost(config, "d").profile = "Wide";
    // Host b comes before c and also breaks the limit, but "Wide" stands before "Wider" in the
    // profile list, so "Wide" and its first host c are reported.
    auto found = FindChannelLimitViolation(config);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->profile, &wide) << "profiles are checked in their order";
    EXPECT_EQ(found->host, &c);

    // "Wide" now just fits, since 2 is not above 2, and the search moves on to "Wider" and its
    // host b.
    config.system.numChannel = 2;
    found = FindChannelLimitViolation(config);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->host, &b);
    config.system.numChannel = 3;
    EXPECT_FALSE(FindChannelLimitViolation(config).has_value());
    // Taken as unsigned, -1 would be a huge limit and let every profile pass.
    config.system.numChannel = -1; // compared as signed numbers
    EXPECT_TRUE(FindChannelLimitViolation(config).has_value());
}

TEST(ChannelLimit, NeverChecksTheBuiltInDefault)
{
    Configuration config;
    config.system.numChannel = 0;
    AddHost(config, "a"); // uses "Default", which has no record: maxConn 1 would exceed 0
    EXPECT_FALSE(FindChannelLimitViolation(config).has_value());
    // Once a record with that name exists it is checked like any other, and the host's "Default"
    // matches it despite the case: 1 channel is above the limit of 0.
    ProfileRecord& record = AddProfile(config, "default", 1);
    const auto found = FindChannelLimitViolation(config);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->profile, &record);
}

} // namespace
} // namespace ndis
