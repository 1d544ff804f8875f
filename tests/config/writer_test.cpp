#include "config/writer.h"

#include "config/line_diff.h"
#include "config/model.h"
#include "support/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace ndis {
namespace {

using testing::FirstDifference;
using testing::SplitLines;

IpAddress Ip(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d)
{
    return IpAddress{{a, b, c, d}};
}

Configuration DefaultConfiguration()
{
    Configuration config;
    ResetSystemSettings(config.system);
    return config;
}

// Needs at least three arguments, so the two-argument call inside goes to the other AddHost and
// does not recurse. The tests finish with each returned reference before adding the next host.
HostRecord& AddHost(Configuration& config, const std::string& name, IpAddress address,
                    const std::string& protocol = "X.75")
{
    HostRecord& host = AddHost(config, name);
    host.ipAddress = address;
    host.protocol = protocol;
    return host;
}

void AddNumber(HostRecord& host, const std::string& number, std::uint8_t direction)
{
    host.phoneNumbers.push_back(PhoneNumberEntry{direction, number});
}

// Takes a non-const reference because writing updates system.flags. The check is an EXPECT, since
// an ASSERT would not compile in a function that returns a value; after a failed write the caller
// gets whatever text was collected.
std::string Written(Configuration& config)
{
    StringSink sink;
    EXPECT_TRUE(WriteConfiguration(config, sink));
    return sink.Text();
}

// The lines of the section with that header, up to the empty line that ends it.
std::vector<std::string> Section(const std::string& text, const std::string& header)
{
    const std::vector<std::string> lines = SplitLines(text);
    auto at = std::find(lines.begin(), lines.end(), header);
    // A missing header and a section without lines both come back as an empty list.
    if (at == lines.end()) {
        return {};
    }
    const auto end = std::find(at, lines.end(), std::string());
    return {at + 1, end};
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The match is anchored at the start of the line and includes the blank after the keyword, so
// Telno does not match IncomingTelno or any longer word that begins with Telno. On a shorter line
// compare cuts the range, and the line simply does not match.
bool HasKeyword(const std::vector<std::string>& lines, const std::string& keyword)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.compare(0, keyword.size() + 1, keyword + " ") == 0;
    });
}

TEST(Writer, WritesTheDocumentedExampleByteForByte)
{
    Configuration config = DefaultConfiguration();
    config.system.ipAddress = Ip(192, 168, 1, 1);
    HostRecord& office = AddHost(config, "Office", Ip(192, 168, 1, 2));
    AddNumber(office, "0301234", DirIncoming | DirOutgoing);
    AddProfile(config, "Default");

    // The output starts with an empty line, and each section, the last one too, ends with one.
    // Keywords are padded so that the equals signs line up, and an empty value leaves no blank
    // after the sign, as LocalTelno shows. Values not set above, such as ISDNService 7 or MinTime
    // 20, come from AddHost and AddProfile.
    const std::string expected = "\r\n"
                                 "[System]\r\n"
                                 "NumHost                   = 1\r\n"
                                 "NumTelno                  = 1\r\n"
                                 "NumProfile                = 1\r\n"
                                 "NumProtocol               = 1\r\n"
                                 "NumChannel                = 2\r\n"
                                 "PktAssembly               = No\r\n"
                                 "LoadHigh                  = Yes\r\n"
                                 "ControllerMask            = 0xffff\r\n"
                                 "IP                        = 192.168.1.1\r\n"
                                 "\r\n"
                                 "[Host Office]\r\n"
                                 "IP                        = 192.168.1.2\r\n"
                                 "Telno                     = 0301234\r\n"
                                 "Protocol                  = X.75\r\n"
                                 "Profile                   = Default\r\n"
                                 "ISDNService               = 7\r\n"
                                 "ISDNAddinfo               = 0\r\n"
                                 "LocalTelno                =\r\n"
                                 "IN                        = Yes\r\n"
                                 "OUT                       = Yes\r\n"
                                 "CallBack                  = No\r\n"
                                 "\r\n"
                                 "[Profile Default]\r\n"
                                 "Interval                  = 0\r\n"
                                 "MinConn                   = 0\r\n"
                                 "MaxConn                   = 1\r\n"
                                 "InitConn                  = 1\r\n"
                                 "MinTime                   = 20\r\n"
                                 "MaxTime                   = 0\r\n"
                                 "MaxFail                   = 5\r\n"
                                 "BlockTime                 = 300\r\n"
                                 "\r\n";
    const std::string actual = Written(config);
    EXPECT_TRUE(actual == expected) << FirstDifference(expected, actual);
}

TEST(Writer, WritesEverySystemValueInOrderWithOptionalLinesOnlyWhenSet)
{
    Configuration config = DefaultConfiguration();
    // Comparing the whole section also proves that Mtu, IP, PPPid, X.121address, NUI and
    // MACaddress are absent while unset.
    EXPECT_EQ(Section(Written(config), "[System]"),
              (std::vector<std::string>{
                  "NumHost                   = 0", "NumTelno                  = 0",
                  "NumProfile                = 0", "NumProtocol               = 0",
                  "NumChannel                = 2", "PktAssembly               = No",
                  "LoadHigh                  = Yes", "ControllerMask            = 0xffff"}));

    // Clearing the flags turns LoadHigh to No, while PktAssembly was No already because there are
    // no hosts. 300 does not fit in eight bits, and the semicolon and the mixed case of the texts
    // must come through unchanged.
    config.system.flags = 0;
    config.system.numChannel = 300;
    config.system.mtu = 1500;
    config.system.controllerMask = 3;
    config.system.ipAddress = Ip(10, 0, 255, 1);
    config.system.pppId = "me";
    config.system.x121Address = "45890001";
    config.system.nui = "nui;1";
    config.system.macAddress = "0a0B0c0D0e0F";
    EXPECT_EQ(
        Section(Written(config), "[System]"),
        (std::vector<std::string>{
            "NumHost                   = 0", "NumTelno                  = 0",
            "NumProfile                = 0", "NumProtocol               = 0",
            "NumChannel                = 300", "Mtu                       = 1500",
            "PktAssembly               = No", "LoadHigh                  = No",
            "ControllerMask            = 0x0003", "IP                        = 10.0.255.1",
            "PPPid                     = me", "X.121address              = 45890001",
            "NUI                       = nui;1", "MACaddress                = 0a0B0c0D0e0F"}));
}

// The mask is filled with zeros to four digits: 0xABC becomes 0x0abc, and 0 still prints as
// 0x0000.
TEST(Writer, WritesControllerMaskWithAtLeastFourLowerCaseDigits)
{
    const struct
    {
        std::uint16_t mask;
        const char* line;
    } cases[] = {
        {0, "ControllerMask            = 0x0000"},
        {3, "ControllerMask            = 0x0003"},
        {0xABC, "ControllerMask            = 0x0abc"},
        {0xFFFF, "ControllerMask            = 0xffff"},
    };
    for (const auto& c : cases) {
        Configuration config = DefaultConfiguration();
        config.system.controllerMask = c.mask;
        EXPECT_TRUE(HasLine(Section(Written(config), "[System]"), c.line)) << c.line;
    }
}

TEST(Writer, SkipsHostsWithoutAddressButCountsThemAndTheirNumbers)
{
    Configuration config = DefaultConfiguration();
    HostRecord& nowhere = AddHost(config, "Nowhere", Ip(0, 0, 0, 0));
    AddNumber(nowhere, "111", DirIncoming | DirOutgoing);
    AddNumber(nowhere, "222", DirOutgoing);
    HostRecord& there = AddHost(config, "There", Ip(10, 0, 0, 2));
    AddNumber(there, "", DirIncoming | DirOutgoing);
    AddNumber(there, "333", 0);

    const std::string text = Written(config);
    const auto system = Section(text, "[System]");
    EXPECT_TRUE(HasLine(system, "NumHost                   = 2"));
    EXPECT_TRUE(HasLine(system, "NumTelno                  = 4"));
    EXPECT_EQ(text.find("Nowhere"), std::string::npos);
    const auto written = Section(text, "[Host There]");
    EXPECT_FALSE(HasKeyword(written, "Telno"));
    EXPECT_EQ(text.find("333"), std::string::npos);
}

TEST(Writer, NamesEachPhoneNumberByItsDirectionsInListOrder)
{
    Configuration config = DefaultConfiguration();
    HostRecord& host = AddHost(config, "Calls", Ip(10, 0, 0, 2));
    AddNumber(host, "1", DirIncoming);
    AddNumber(host, "2", DirIncoming | DirOutgoing);
    AddNumber(host, "3", DirOutgoing);
    AddNumber(host, "0 30-12#*sS@/", DirIncoming | DirOutgoing);
    const auto lines = Section(Written(config), "[Host Calls]");
    // Index 0 is the IP line and the numbers follow it. The size is asserted first, since reading
    // past the end of the vector would be undefined.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[1], "IncomingTelno             = 1");
    EXPECT_EQ(lines[2], "Telno                     = 2");
    EXPECT_EQ(lines[3], "OutgoingTelno             = 3");
    EXPECT_EQ(lines[4], "Telno                     = 0 30-12#*sS@/");
}

TEST(Writer, CountsUsedProfilesIncludingTheBuiltInDefault)
{
    const struct
    {
        std::vector<std::string> hostProfiles;
        std::vector<std::string> records;
        int count;
    } cases[] = {
        {{"Fast", "fast", "Default"}, {"Fast", "Slow"}, 2}, // built-in default counted
        {{"Fast", "DEFAULT"}, {"Fast", "Slow", "default"}, 2},
        {{"Default"}, {}, 1},
        {{}, {"Fast", "Slow"}, 0},
        {{"Fast"}, {"Fast", "FAST"}, 2}, // both records carry the name
        {{"Gone"}, {"Fast"}, 0},
    };
    for (const auto& c : cases) {
        Configuration config = DefaultConfiguration();
        for (const std::string& profile : c.hostProfiles) {
            AddHost(config, "h" + std::to_string(config.hosts.size()), Ip(10, 0, 0, 1)).profile =
                profile;
        }
        for (const std::string& name : c.records) {
            AddProfile(config, name);
        }
        EXPECT_EQ(CountForSystem(config).usedProfiles, c.count)
            << ::testing::PrintToString(c.hostProfiles);
        const std::string text = Written(config);
        for (const std::string& name : c.records) {
            EXPECT_NE(text.find("\r\n[Profile " + name + "]\r\n"), std::string::npos) << name;
        }
    }
}

// Spellings that differ only in case count once, so X.75, x.75 and HDLC make 2, and a name without
// a protocol row adds nothing. One host on X.25 or T.70, with or without the _56 ending, is enough
// to turn packet assembly on.
TEST(Writer, CountsUsedProtocolsAndDerivesPacketAssembly)
{
    const struct
    {
        std::vector<std::string> protocols;
        int count;
        bool packetAssembly;
    } cases[] = {
        {{"X.75", "X.25_56"}, 2, true},
        {{"X.75", "x.75", "HDLC"}, 2, false},
        {{"t.70"}, 1, true},
        {{"X.25"}, 1, true},
        {{"T.70_56", "PPP"}, 2, true},
        {{"X.26"}, 0, false}, // names no row
        {{}, 0, false},
    };
    for (const auto& c : cases) {
        Configuration config = DefaultConfiguration();
        config.system.flags |= SysPktAssembly; // a stale value must not survive
        for (const std::string& protocol : c.protocols) {
            // The hosts have no address, so no section is written for them, yet their protocols
            // must still count.
            AddHost(config, protocol, Ip(0, 0, 0, 0), protocol);
        }
        const auto system = Section(Written(config), "[System]");
        EXPECT_TRUE(HasLine(system, "NumProtocol               = " + std::to_string(c.count)))
            << ::testing::PrintToString(c.protocols);
        EXPECT_TRUE(HasLine(system, std::string("PktAssembly               = ") +
                                        (c.packetAssembly ? "Yes" : "No")))
            << ::testing::PrintToString(c.protocols);
        EXPECT_EQ((config.system.flags & SysPktAssembly) != 0, c.packetAssembly);
    }
}

// The protocol row decides which lines follow CallBack. The PPP rows get PAP, CHAP and INSECURE;
// PPPid and PPPpasswd come before them in the two cases with PAP or CHAP on, but not in the first,
// although partner and password are set there too. X.25 writes the same partnerAddress as
// X.121address, and T.70 adds nothing.
TEST(Writer, WritesProtocolLinesByTheHostsProtocolRow)
{
    const struct
    {
        const char* protocol;
        std::uint16_t flags;
        std::vector<std::string> tail; // the lines after CallBack
    } cases[] = {
        {"PPP",
         HostIn,
         {"PAP                       = No", "CHAP                      = No",
          "INSECURE                  = No"}},
        {"pppasync_9600",
         HostPap | HostInsecure,
         {"PPPid                     = partner", "PPPpasswd                 = secret",
          "PAP                       = Yes", "CHAP                      = No",
          "INSECURE                  = Yes"}},
        {"PPP_56",
         HostChap,
         {"PPPid                     = partner", "PPPpasswd                 = secret",
          "PAP                       = No", "CHAP                      = Yes",
          "INSECURE                  = No"}},
        {"X.25", HostPap, {"X.121address              = partner"}},
        {"T.70", HostPap | HostChap, {}},
        {"X.26", HostPap, {}}, // no row: nothing protocol-specific
    };
    for (const auto& c : cases) {
        Configuration config = DefaultConfiguration();
        HostRecord& host = AddHost(config, "P", Ip(10, 0, 0, 1), c.protocol);
        host.flags = c.flags;
        host.partnerAddress = "partner";
        host.pppPassword = "secret";
        const auto lines = Section(Written(config), "[Host P]");
        // No case sets HostCallBack, so this exact line marks where the protocol part begins. It
        // must be found before callBack + 1 is formed, which would be invalid at the end iterator.
        const auto callBack =
            std::find(lines.begin(), lines.end(), "CallBack                  = No");
        ASSERT_NE(callBack, lines.end()) << c.protocol;
        EXPECT_EQ(std::vector<std::string>(callBack + 1, lines.end()), c.tail) << c.protocol;
    }
}

TEST(Writer, WritesEveryHostValueInOrder)
{
    Configuration config = DefaultConfiguration();
    // The byte outside ASCII, the blank, the semicolon and the bracket all go into the header as
    // they are. Protocol and profile are also written as the host spells them, fAST and not Fast
    // as in the record.
    HostRecord& host = AddHost(config, "M\xFCnchen ;]x", Ip(1, 2, 3, 254), "x.75");
    host.profile = "fAST";
    host.isdnService = 16;
    host.isdnAddInfo = 255;
    host.localTelno = '5';
    host.flags = HostOut | HostCallBack;
    AddProfile(config, "Fast");
    EXPECT_EQ(Section(Written(config), "[Host M\xFCnchen ;]x]"),
              (std::vector<std::string>{
                  "IP                        = 1.2.3.254", "Protocol                  = x.75",
                  "Profile                   = fAST", "ISDNService               = 16",
                  "ISDNAddinfo               = 255", "LocalTelno                = 5",
                  "IN                        = No", "OUT                       = Yes",
                  "CallBack                  = Yes"}));
}

TEST(Writer, WritesEveryProfileRecordUsedOrNot)
{
    Configuration config = DefaultConfiguration();
    ProfileRecord& slow = AddProfile(config, "Slow");
    slow.interval = 999;
    slow.minConn = 2;
    slow.maxConn = 32;
    slow.initConn = 3;
    slow.minTime = 9999;
    slow.maxTime = 1;
    slow.maxFail = 0;
    slow.blockTime = 7;
    AddProfile(config, "Unused");
    const std::string text = Written(config);
    EXPECT_EQ(Section(text, "[Profile Slow]"),
              (std::vector<std::string>{
                  "Interval                  = 999", "MinConn                   = 2",
                  "MaxConn                   = 32", "InitConn                  = 3",
                  "MinTime                   = 9999", "MaxTime                   = 1",
                  "MaxFail                   = 0", "BlockTime                 = 7"}));
    EXPECT_EQ(Section(text, "[Profile Unused]").size(), 8u);
    EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
}

// Accepts a number of writes, then fails every call; records what it was given.
class FailingSink : public OutputSink
{
public:
    explicit FailingSink(int writesToAccept, bool failFlush = false)
        : acceptedWrites(writesToAccept), flushFails(failFlush)
    {
    }

    // The call is counted before the check, so a sink that accepts 3 writes ends with writeCalls
    // at 4 if the writer stops at the failure. Refused bytes are not added, so received holds just
    // what was accepted.
    bool Write(std::string_view bytes) override
    {
        ++writeCalls;
        if (writeCalls > acceptedWrites) {
            return false;
        }
        received += bytes;
        return true;
    }

    bool Flush() override
    {
        ++flushCalls;
        return !flushFails;
    }

    int acceptedWrites;
    bool flushFails;
    int writeCalls = 0;
    int flushCalls = 0;
    std::string received;
};

// A host takes roughly 350 bytes of output, so 5000 of them give well over a megabyte. The writer
// then has to hand over several blocks, which the test that fails after three accepted writes
// relies on.
Configuration LargeConfiguration()
{
    Configuration config = DefaultConfiguration();
    for (int i = 0; i < 5000; ++i) {
        HostRecord& host = AddHost(config, "Host" + std::to_string(i), Ip(10, 1, 2, 3));
        AddNumber(host, std::to_string(100000 + i), DirIncoming | DirOutgoing);
    }
    return config;
}

TEST(Writer, StopsAtTheFirstFailedWrite)
{
    Configuration config = LargeConfiguration();
    const std::string whole = Written(config);
    // With 0 the very first write fails; with 1 and 3 the failure comes in the middle of the
    // output. One call beyond the accepted ones is expected, and no flush after a failed write.
    for (const int accepted : {0, 1, 3}) {
        FailingSink sink(accepted);
        EXPECT_FALSE(WriteConfiguration(config, sink)) << accepted;
        EXPECT_EQ(sink.writeCalls, accepted + 1) << "wrote on after a failure";
        EXPECT_EQ(sink.flushCalls, 0);
        EXPECT_LT(sink.received.size(), whole.size());
        EXPECT_EQ(whole.compare(0, sink.received.size(), sink.received), 0) << "not a prefix";
    }
}

TEST(Writer, HandsTheOutputOverInLargeBlocksAndFlushesOnce)
{
    Configuration config = LargeConfiguration();
    FailingSink sink(1000);
    EXPECT_TRUE(WriteConfiguration(config, sink));
    EXPECT_EQ(sink.received, Written(config));
    // The limit is the number of whole 32768-byte blocks plus one write for the rest, so 1000000
    // bytes would allow 30 + 1 writes.
    EXPECT_LE(sink.writeCalls, static_cast<int>(sink.received.size() / 32768) + 1);
    EXPECT_EQ(sink.flushCalls, 1);
}

TEST(Writer, ReportsAFailedFlushAsAFailedWrite)
{
    Configuration config = DefaultConfiguration();
    FailingSink sink(1000, true);
    EXPECT_FALSE(WriteConfiguration(config, sink));
}

TEST(Writer, FileSinkReportsAStreamThatCannotTakeTheBytes)
{
    Configuration config = LargeConfiguration();
    // Opening the Linux device /dev/full works, but writing to it fails for lack of space. As
    // stdio buffers, the error may surface only at the flush.
    std::FILE* full = std::fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    FileSink sink(full);
    EXPECT_FALSE(WriteConfiguration(config, sink));
    // The test closes both streams itself while the sinks are still in scope, so ownership stays
    // here and not with FileSink.
    std::fclose(full);

    std::FILE* memory = std::tmpfile();
    ASSERT_NE(memory, nullptr);
    FileSink good(memory);
    EXPECT_TRUE(WriteConfiguration(config, good));
    // After the write the stream position equals the number of bytes written, which gives the
    // buffer its size. The rewind is required between writing and reading on one stream.
    std::string back(static_cast<std::size_t>(std::ftell(memory)), '\0');
    std::rewind(memory);
    EXPECT_EQ(std::fread(back.data(), 1, back.size(), memory), back.size());
    std::fclose(memory);
    EXPECT_TRUE(back == Written(config));
}

} // namespace
} // namespace ndis
