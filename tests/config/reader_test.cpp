/*
 * Pins down how ReadConfigurationFile turns the text of a configuration into records and warnings,
 * including the wording of many warnings. Apart from one test that needs earlier contents, the
 * tests go through Load, which reads into a fresh Configuration and returns it with the log and
 * the warned flag. Headers create the host and profile records, while a record's values come from
 * the first section whose text matches its header; many cases turn on that difference. Others
 * cover the splitting of long lines into pieces, NUL bytes, and the limits on the log and on
 * repeated phone numbers.
 */
#include "config/reader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace ndis {
namespace {

using namespace std::string_literals;

// Holds what one read produced. Host and Profile step from the start of the list without checking
// the index, so i has to be below the number of records.
struct Loaded
{
    Configuration config;
    bool warned = false;
    std::string log;

    const HostRecord& Host(std::size_t i) const
    {
        return *std::next(config.hosts.begin(), Diff(i));
    }
    const ProfileRecord& Profile(std::size_t i) const
    {
        return *std::next(config.profiles.begin(), Diff(i));
    }
    std::vector<std::string> HostNames() const
    {
        std::vector<std::string> names;
        for (const HostRecord& host : config.hosts) {
            names.push_back(host.name);
        }
        return names;
    }

private:
    // std::next takes a signed distance, so the index is converted here in one place.
    static std::ptrdiff_t Diff(std::size_t i) { return static_cast<std::ptrdiff_t>(i); }
};

// Each call starts with an empty Configuration and log, so nothing carries over from another read.
// The log text is copied out because the log itself ends with the call.
Loaded Load(std::string_view content)
{
    Loaded loaded;
    WarningLog log;
    loaded.warned = ReadConfigurationFile(content, loaded.config, log);
    loaded.log = log.text;
    return loaded;
}

constexpr const char* NoSystem =
    "Warning:\tcould not find section [System]\n\tit may not be a configuration file\n";

TEST(Reader, AFileWithoutSystemKeepsTheDefaultsAndReadsTheRest)
{
    const Loaded loaded = Load("[Profile Fast]\nMAXCONN = 2\n[Host A]\nIP = 10.0.0.1\n");
    EXPECT_TRUE(loaded.warned);
    EXPECT_EQ(loaded.log, NoSystem);
    EXPECT_EQ(loaded.config.system.numChannel, 2);
    EXPECT_EQ(loaded.config.system.controllerMask, 0xFFFF);
    EXPECT_EQ(loaded.config.system.flags, SysLoadHigh);
    ASSERT_EQ(loaded.config.profiles.size(), 1u);
    EXPECT_EQ(loaded.Profile(0).maxConn, 2);
    EXPECT_EQ(loaded.HostNames(), std::vector<std::string>{"A"});

    // Empty content counts as a file without [System] and not as an error of its own.
    const Loaded empty = Load("");
    EXPECT_TRUE(empty.warned);
    EXPECT_EQ(empty.log, NoSystem);
}

TEST(Reader, ResetsTheSystemSettingsAndAddsToTheLists)
{
    // Calls the reader directly, since Load could not supply contents from before the read.
    Configuration config;
    config.system.mtu = 99;
    config.profiles.emplace_back().name = "Earlier";
    WarningLog log;
    EXPECT_FALSE(ReadConfigurationFile("[System]\n[Host A]\nProfile = earlier\n", config, log));
    EXPECT_EQ(config.system.mtu, 0);
    EXPECT_EQ(config.system.numChannel, 2);
    EXPECT_EQ(config.profiles.size(), 1u);
    // The host refers to the profile that existed before the read. The name matches without regard
    // to case, and the host keeps its own spelling.
    EXPECT_EQ(config.hosts.front().profile, "earlier");
}

TEST(Reader, SystemHeaders)
{
    // Blanks may stand before the "[" and around the word, and the first "]" ends the header, so
    // "[System]]" counts. Other text before the bracket or more letters in the word spoil it.
    const struct
    {
        const char* header;
        bool isSystem;
    } cases[] = {
        {"[System]", true},    {"[ system ]", true},  {"\t [SYSTEM]  trailing", true},
        {"[System]]", true},   {"[System x]", false}, {"[Systemx]", false},
        {"[System", false},    {"System]", false},    {"[ Sys tem]", false},
        {"x [System]", false},
    };
    for (const auto& c : cases) {
        // MTU is the probe: it arrives only if the header opened [System]. The s suffix makes one
        // operand a std::string, as two char pointers cannot be added.
        const Loaded loaded = Load(c.header + "\nMTU = 1500\n"s);
        EXPECT_EQ(loaded.config.system.mtu, c.isSystem ? 1500 : 0) << c.header;
        // An unrecognised header leaves the content without a [System] section, which brings the
        // warning.
        EXPECT_EQ(loaded.log.empty(), c.isSystem) << c.header;
    }
}

TEST(Reader, KeywordLineGrammar)
{
    // A semicolon starts a comment except inside quotes, and the quotes stay part of the value. In
    // a"b"c;d the quoted stretch is closed before the semicolon, so the value ends at c. Blanks
    // around a value go, those inside it stay.
    const struct
    {
        const char* lines;
        const char* nui;
    } cases[] = {
        {"NUI = abc", "abc"},
        {"  nui\t=\tabc  \r", "abc"},
        {"NUI=abc ; comment", "abc"},
        {"NUI = \"a;b\" ; comment", "\"a;b\""},
        {"NUI = \"a;b", "\"a;b"}, // the stretch ends with the line
        {"NUI = a\"b\"c;d", "a\"b\"c"},
        {"NUI =\nNUI = ;x\nNUI = second", "second"}, // empty values count as absent
        {"NUI = first\nNUI = second", "first"},
        {"NUIX = abc\nNUI abc\nNUI : abc\n; NUI = abc\nX NUI = abc", ""},
        {"NUI = a b", "a b"},
        {"NUI = x\r\n", "x"},
    };
    for (const auto& c : cases) {
        const Loaded loaded = Load("[System]\n"s + c.lines + "\n");
        EXPECT_EQ(loaded.config.system.nui, c.nui) << c.lines;
    }
    EXPECT_EQ(Load("[System]\r\nMTU = 1500 ; default\r\n").config.system.mtu, 1500);
    // MTU5 is another keyword and not MTU with something after it, so the search goes on to the
    // next line.
    EXPECT_EQ(Load("[System]\nMTU5 = 3\nMTU = 4\n").config.system.mtu, 4);
}

// A host written like the one before it is read from the same columns; a line that only begins
// like a line read before must still be read as written.
TEST(Reader, LinesThatBeginLikeAnEarlierHostsLine)
{
    const std::string earlier = "[Host A]\nX.121address              = 111\n";
    // The rows depart from the earlier line at different places: in the blanks, the position of
    // the "=", the letter case, the value or the keyword itself. Taking the value from the old
    // column without comparing what stands before it would fail several of them.
    const struct
    {
        std::string line;
        const char* address;
    } cases[] = {
        {"X.121address              = 222", "222"},
        {"X.121address              =  333", "333"}, // one blank more
        {"X.121address              =\t444", "444"}, // another blank
        {"X.121address               = 555", "555"}, // the "=" a column on
        {"x.121ADDRESS              = 666", "666"},
        {"X.121address              = ", ""},
        {"X.121address              = ;777", ""},
        {"X.121address              = \"8;8\" ; x", "\"8;8\""},
        {"X.121address              = 9\0"s + "99", "9"},
        {"X.121addressX             = 000", ""},
        {"  X.121address              = 123", "123"},
    };
    for (const auto& c : cases) {
        // Without a line feed the value is ended by the end of the content, and must come out the
        // same.
        for (const std::string ending : {"\n", ""}) { // the last line of the file, too
            const Loaded loaded = Load("[System]\n" + earlier + "[Host B]\n" + c.line + ending);
            ASSERT_EQ(loaded.config.hosts.size(), 2u);
            // Reading the second host must not disturb the value already stored for the first.
            EXPECT_EQ(loaded.Host(0).partnerAddress, "111");
            EXPECT_EQ(loaded.Host(1).partnerAddress, c.address) << c.line;
        }
    }
}

TEST(Reader, LinesOutsideKnownSectionsChangeNothing)
{
    // An MTU before the first header, under [Other] or after the unclosed [Broken is dropped
    // without a warning. Had one of them been read, mtu would not be 0.
    const Loaded loaded = Load("MTU = 100\n[Other]\nMTU = 200\n[System]\nNUI = n\n[Other]\nMTU = "
                               "300\n[Broken\nMTU = 400\n");
    EXPECT_FALSE(loaded.warned);
    EXPECT_EQ(loaded.config.system.mtu, 0);
    EXPECT_EQ(loaded.config.system.nui, "n");
    EXPECT_TRUE(loaded.config.hosts.empty());
}

TEST(Reader, HostProtocols)
{
    // A missing protocol gives X.75 silently, an unknown one gives X.75 with a warning, and a
    // known one keeps the spelling of the file.
    const struct
    {
        const char* line;
        const char* protocol;
        const char* warning;
    } cases[] = {
        {"", "X.75", ""},
        {"Protocol = x.25", "x.25", ""},
        {"PROTOCOL = pppasync_9600 ; modem", "pppasync_9600", ""},
        {"Protocol = X.26", "X.75",
         "Warning:\t[Host A] keyword PROTOCOL\n\tunknown protocol X.26; defaults X.75\n"},
    };
    for (const auto& c : cases) {
        const Loaded loaded = Load("[System]\n[Host A]\n"s + c.line + "\n");
        EXPECT_EQ(loaded.Host(0).protocol, c.protocol) << c.line;
        EXPECT_EQ(loaded.log, c.warning) << c.line;
    }
    // The warning quotes 32 of the 40 characters, which bounds the length of the message.
    const std::string longValue(40, 'p');
    EXPECT_EQ(Load("[System]\n[Host A]\nProtocol = " + longValue + "\n").log,
              "Warning:\t[Host A] keyword PROTOCOL\n\tunknown protocol " + longValue.substr(0, 32) +
                  "; defaults X.75\n");
}

TEST(Reader, HostProfilesMayBeDefinedAnywhere)
{
    // Fast is defined after the host that names it, so a profile name can be refused only once the
    // whole content has been searched for profiles. Default is accepted without a section.
    const Loaded loaded = Load("[System]\n"
                               "[Host A]\nProfile = default\n"
                               "[Host B]\nProfile = fast\n"
                               "[Host C]\nProfile = Slow\n"
                               "[Profile Fast]\n");
    EXPECT_EQ(loaded.Host(0).profile, "default");
    EXPECT_EQ(loaded.Host(1).profile, "fast");
    EXPECT_EQ(loaded.Host(2).profile, "Default");
    EXPECT_EQ(
        loaded.log,
        "Warning:\t[Host C] keyword PROFILE\n\tunknown profile Slow;\n\tdefaults 'Default'\n");
}

// The texts of earlier hosts are shared, and an unknown one is refused for every host naming it.
TEST(Reader, RepeatedProfileAndProtocolTexts)
{
    std::string content = "[System]\n[Profile Fast]\n";
    // A and B name known texts, C and D unknown ones. The second host of each pair repeats the
    // first and must get the same values, or the same two warnings with PROFILE before PROTOCOL.
    for (const char* name : {"A", "B", "C", "D"}) {
        content += "[Host "s + name + "]\nProfile = " + (*name < 'C' ? "Fast" : "Slow") +
                   "\nProtocol = " + (*name < 'C' ? "X.25" : "X.26") + "\n";
    }
    const Loaded loaded = Load(content);
    ASSERT_EQ(loaded.config.hosts.size(), 4u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(loaded.Host(i).profile, "Fast");
        EXPECT_EQ(loaded.Host(i).protocol, "X.25");
    }
    std::string refusals;
    for (const char* name : {"C", "D"}) {
        refusals += "Warning:\t[Host "s + name +
                    "] keyword PROFILE\n\tunknown profile Slow;\n\tdefaults 'Default'\n"
                    "Warning:\t[Host " +
                    name + "] keyword PROTOCOL\n\tunknown protocol X.26; defaults X.75\n";
    }
    EXPECT_EQ(loaded.log, refusals);
    EXPECT_EQ(loaded.Host(3).profile, "Default");
    EXPECT_EQ(loaded.Host(3).protocol, "X.75");
}

TEST(Reader, RecordNamesFromHeaders)
{
    const std::string longName(40, 'n');
    // The name starts one character after "Host", whatever that character is: in "Hostname" the n
    // is skipped and "ame" remains. It ends at the first "]", keeps a trailing blank and is cut
    // when too long.
    const struct
    {
        std::string header;
        const char* name;
    } cases[] = {
        {"[Host Berlin]", "Berlin"},
        {"[Hostname]", "ame"},
        {"[host x] tail", "x"},
        {"[Host A ]", "A "},
        {"[  Host B]", "B"}, // blanks after "[" are not part of the section text
        {"[Host]", ""},
        {"[Host " + longName + "]", "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"},
        {"[Host a]b]", "a"},
    };
    for (const auto& c : cases) {
        const Loaded loaded = Load("[System]\n" + c.header + "\nIP = 1.2.3.4\nProtocol = PPP\n");
        ASSERT_EQ(loaded.config.hosts.size(), 1u) << c.header;
        EXPECT_EQ(loaded.Host(0).name, c.name) << c.header;
        // The values must arrive even where the name is empty or was cut, so the lookup has to
        // work from the header's text and not from the stored name.
        EXPECT_EQ(loaded.Host(0).ipAddress.octets[3], 4) << c.header;
        EXPECT_EQ(loaded.Host(0).protocol, "PPP") << c.header;
    }
    // Index 2 is right because [Profile] and [ProfileX] create records as well.
    EXPECT_EQ(Load("[Profile]\n[ProfileX]\n[Profile Fast Lane]\n").Profile(2).name, "Fast Lane");
}

TEST(Reader, RecordsArriveInFileOrderProfilesFirst)
{
    // Hosts and profiles go to separate lists, each in file order. MAXFAIL stands under Slow, so
    // Fast keeps the default of 5.
    const Loaded loaded = Load("[System]\n[Host B]\n[Profile Fast]\n[Host A]\n[Profile Slow]\n"
                               "MAXFAIL = 3\n[Host C]\n");
    EXPECT_EQ(loaded.HostNames(), (std::vector<std::string>{"B", "A", "C"}));
    ASSERT_EQ(loaded.config.profiles.size(), 2u);
    EXPECT_EQ(loaded.Profile(0).name, "Fast");
    EXPECT_EQ(loaded.Profile(0).maxFail, 5);
    EXPECT_EQ(loaded.Profile(1).name, "Slow");
    EXPECT_EQ(loaded.Profile(1).maxFail, 3);
}

TEST(Reader, TheFirstSectionWithATextAnswersEveryLookup)
{
    // The three host headers differ only in case and in the blank after "[", so each host takes
    // its values from the first section, while its name comes from its own header. Sections are
    // not merged: PAP appears in the second one and stays unset. Within a section the first IP
    // wins over the later bad one.
    const Loaded loaded = Load("[System]\n"
                               "[Host A]\nIP = 1.1.1.1\nTELNO = 1\nIP = bad\n"
                               "[HOST a]\nIP = 2.2.2.2\nTELNO = 2\nPAP = yes\n"
                               "[Profile P]\n[ Host A]\nIP = 3.3.3.3\n");
    ASSERT_EQ(loaded.config.hosts.size(), 3u);
    EXPECT_EQ(loaded.HostNames(), (std::vector<std::string>{"A", "a", "A"}));
    for (const HostRecord& host : loaded.config.hosts) {
        EXPECT_EQ(host.ipAddress.octets[0], 1) << host.name;
        ASSERT_EQ(host.phoneNumbers.size(), 1u);
        EXPECT_EQ(host.phoneNumbers.front().number, "1");
        EXPECT_EQ(host.flags & HostPap, 0);
    }
}

TEST(Reader, SectionsSharedByHeadersFarApartKeepTheirValues)
{
    const Loaded loaded = Load("[System]\n[Host A]\nIP = 1.0.0.1\n[Other]\n[Host B]\nIP = 2.0.0.2\n"
                               "[Profile P]\nMAXCONN = 2\n[host b]\nIP = 9.9.9.9\n[HOST A]\n"
                               "[Profile P]\nMAXCONN = 3\n[Host C]\nIP = 3.0.0.3\n[Host B]\n");
    std::vector<std::pair<std::string, int>> hosts;
    for (const HostRecord& host : loaded.config.hosts) {
        hosts.emplace_back(host.name, host.ipAddress.octets[0]);
    }
    // The host b gets 2 from [Host B] and not the 9 written under its own header, and the last B
    // still finds the early section after C. The second [Profile P] likewise gets 2, not 3.
    EXPECT_EQ(hosts, (std::vector<std::pair<std::string, int>>{
                         {"A", 1}, {"B", 2}, {"b", 2}, {"A", 1}, {"C", 3}, {"B", 2}}));
    ASSERT_EQ(loaded.config.profiles.size(), 2u);
    EXPECT_EQ(loaded.Profile(0).maxConn, 2);
    EXPECT_EQ(loaded.Profile(1).maxConn, 2);
}

TEST(Reader, BlanksBeforeTheBracketDecideWhichSectionsMatch)
{
    // A text finds the first header that continues it with blanks and "]": "Host A" finds
    // [Host A ], but "Host A " does not find [Host A].
    const Loaded loaded = Load("[System]\n[Host A ]\nIP = 1.1.1.1\n[Host A]\nIP = 2.2.2.2\n"
                               "[Host B]\nIP = 3.3.3.3\n[Host B \t]\nIP = 4.4.4.4\n"
                               "[Host B \t ]\nIP = 5.5.5.5\n[Host B  ]\nIP = 6.6.6.6\n"
                               "[Host C  ]\nIP = 7.7.7.7\n[Host C ]\nIP = 8.8.8.8\n"
                               "[Host C]\nIP = 9.9.9.9\n");
    std::vector<int> firstOctets;
    for (const HostRecord& host : loaded.config.hosts) {
        firstOctets.push_back(host.ipAddress.octets[0]);
    }
    // [Host A] takes 1 from the earlier [Host A ]. The B headers grow or differ in their blanks,
    // so no earlier one continues a later text and each keeps its own value. The C headers shrink,
    // so the first, with two blanks, continues the other two and gives 7 three times.
    EXPECT_EQ(firstOctets, (std::vector<int>{1, 1, 3, 4, 5, 6, 7, 7, 7}));
}

TEST(Reader, WarningsOfRepeatedSectionsNameTheirOwnHeader)
{
    const Loaded loaded = Load("[System]\n[Host A]\nIP = x\n[host A]\n");
    // The second host has no IP line of its own. It reads the x of the first section, fails in the
    // same way and is warned about under its own spelling.
    EXPECT_EQ(loaded.log, "Warning:\t[Host A] keyword IP\n\tparameter format is invalid!\n"
                          "Warning:\t[host A] keyword IP\n\tparameter format is invalid!\n");
}

TEST(Reader, LinesAreTakenInPiecesOf1022Bytes)
{
    // A 1022-byte piece ends just before "NUI"; the rest reads as a line of its own.
    const std::string comment = "MTU = 7 ;" + std::string(PieceLength - 9, 'c');
    // Guards the arithmetic: the 9 bytes of "MTU = 7 ;" and 1013 times c make 1022.
    ASSERT_EQ(comment.size(), PieceLength);
    const Loaded split = Load("[System]\n" + comment + "NUI=abc\n");
    EXPECT_EQ(split.config.system.mtu, 7);
    EXPECT_EQ(split.config.system.nui, "abc");

    // A line of 1021 bytes and its line feed is one piece.
    const std::string whole = "MTU = 7 ;" + std::string(PieceLength - 10, 'c');
    EXPECT_EQ(Load("[System]\n" + whole + "\nNUI=abc\n").config.system.nui, "abc");
    // Without the line feed the first piece takes the 1021 bytes and the N. What is left is
    // "UI=abc", which is not the keyword.
    EXPECT_EQ(Load("[System]\n" + whole + "NUI=abc\n").config.system.nui, "");

    // The rest of a long line may be a header.
    const Loaded header = Load("[System]\n" + comment + "[Host B]\nIP = 1.2.3.4\n");
    ASSERT_EQ(header.config.hosts.size(), 1u);
    EXPECT_EQ(header.Host(0).ipAddress.octets[3], 4);

    // A 2000-byte keyword line: its first 1022 bytes are the value, refused whole.
    const std::string value(2000 - 6, '1');
    const Loaded longLine = Load("[System]\nNUI = " + value + "\nMTU = 9\n");
    EXPECT_EQ(longLine.config.system.nui, "");
    EXPECT_EQ(longLine.config.system.mtu, 9);
    EXPECT_EQ(longLine.log, "Warning:\t[System] keyword NUI\n\tentry too long (max 16 chars)\n");
}

// A NUL ends a line's text: the rest of that line is never read, so no name or value holds one.
struct NulCase
{
    // Also becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    // A std::string, because the text contains NULs at which a C string would end.
    std::string lines; // after [System]
    std::string nui;
    int mtu;
    std::vector<std::string> hosts;
};

// GoogleTest finds this function by its name and uses it to print a parameter, so a failure shows
// the case name instead of raw bytes.
void PrintTo(const NulCase& row, std::ostream* out)
{
    *out << row.name;
}

class ReaderNul : public testing::TestWithParam<NulCase>
{
};

TEST_P(ReaderNul, EndsTheLinesText)
{
    const NulCase& c = GetParam();
    const Loaded loaded = Load("[System]\n" + c.lines);
    // What a NUL hides is dropped without a warning.
    EXPECT_EQ(loaded.log, "");
    EXPECT_EQ(loaded.config.system.nui, c.nui);
    EXPECT_EQ(loaded.config.system.mtu, c.mtu);
    EXPECT_EQ(loaded.HostNames(), c.hosts);
}

// "MTU = 7" and its NUL are 8 bytes, so 1014 more fill a piece of 1022. The NUL hides the rest of
// that piece and not of the whole line: text that follows begins a new piece and is read.
const std::string FirstPieceEndingInNul = "MTU = 7\0"s + std::string(1022 - 8, 'y');

// In BeforeClosingBracket the NUL leaves the header open. Such a header creates no host, yet it
// ends [System], so the NUI below it is not read.
INSTANTIATE_TEST_SUITE_P(
    Reader, ReaderNul,
    testing::Values(
        NulCase{"Value", "NUI = ab\0cd\n"s, "ab", 0, {}},
        NulCase{"Number", "MTU = 1\0x\n"s, "", 1, {}},
        NulCase{"QuotedStretch", "NUI = \"a;\0b\";c\n"s, "\"a;", 0, {}},
        NulCase{"Keyword", "NU\0I = ab\nMTU = 2\n"s, "", 2, {}},
        NulCase{"BeforeBracket", "\0[Host x]\n"s, "", 0, {}},
        NulCase{"BeforeClosingBracket", "[Host x\0]\nNUI = n\n"s, "", 0, {}},
        NulCase{"AfterHeader", "[Host a]\0[Host b]\n"s, "", 0, {"a"}},
        NulCase{"NextPieceOfTheLine", FirstPieceEndingInNul + "NUI = tail\n", "tail", 7, {}}),
    [](const testing::TestParamInfo<NulCase>& row) { return std::string(row.param.name); });

TEST(Reader, ManyIdenticalHeadersTakeTheFirstSectionsValues)
{
    constexpr int Count = 20000;
    // Each host reads this first section, so the refused PAP value warns again for host after
    // host, which fills the log to its limit.
    std::string content = "[System]\n[Host Same]\nIP = 10.0.0.1\nTELNO = 030\nPAP = maybe\n";
    for (int i = 1; i < Count; ++i) {
        content += "[Host Same]\nIP = 10.0.0.2\nTELNO = 040\n";
    }
    const Loaded loaded = Load(content);
    ASSERT_EQ(loaded.config.hosts.size(), static_cast<std::size_t>(Count));
    for (const HostRecord& host : loaded.config.hosts) {
        // ASSERT stops at the first wrong host, where EXPECT could report thousands.
        ASSERT_EQ(host.ipAddress.octets[3], 1);
        ASSERT_EQ(host.phoneNumbers.size(), 1u);
        ASSERT_EQ(host.phoneNumbers.front().number, "030");
    }
    EXPECT_GE(loaded.log.size(), WarningLogLimit);
    EXPECT_LE(loaded.log.size(), WarningLogCapacity);
}

// Each repeated header would copy the ten numbers of the first section: 10001 hosts would hold
// 100010 numbers from a content of 90118 bytes.
TEST(Reader, RepeatedSectionsCannotMultiplyPhoneNumbersWithoutBound)
{
    std::string content = "[System]\n[Host A]\n";
    for (int i = 0; i < 10; ++i) {
        content += "TELNO = " + std::to_string(i) + "\n";
    }
    for (int i = 0; i < 10000; ++i) {
        content += "[Host A]\n";
    }
    const Loaded loaded = Load(content);
    std::size_t numbers = 0;
    for (const HostRecord& host : loaded.config.hosts) {
        numbers += host.phoneNumbers.size();
    }
    EXPECT_EQ(loaded.config.hosts.size(), 10001u);
    // The allowance grows with the size of the content and is shared by the hosts. Once it is used
    // up, hosts are still created but get no numbers, as the last one shows.
    EXPECT_EQ(numbers, content.size() / FileBytesPerPhoneValue + PhoneValueAllowanceFloor);
    EXPECT_TRUE(loaded.warned);
    // The message has 31 characters with its line feed and must open the log.
    EXPECT_EQ(loaded.log.substr(0, 31), "Error allocating buffer memory\n");
    EXPECT_EQ(loaded.config.hosts.back().phoneNumbers.size(), 0u);
}

TEST(Reader, VeryLongLinesAndSections)
{
    // The 2000000 blanks fill 1956 pieces of 1022 bytes and leave 968 before the 13 bytes of the
    // IP line. Together they fit into one piece, so the keyword is not split; a different number
    // of blanks could split it.
    std::string content = "[System]\n[Host A]\nNUI = " + std::string(3'000'000, 'x') + "\n" +
                          std::string(2'000'000, ' ') + "IP = 1.2.3.4\n[" +
                          std::string(3'000'000, 'H') + "]\n";
    // The first piece of the long header has a "[" but no "]". It ends [Host A] without opening a
    // known section, so these numbers belong to no host.
    for (int i = 0; i < 50000; ++i) {
        content += "TELNO = " + std::to_string(i) + "\n";
    }
    content += "[Host B]\nIP = 5.6.7.8\n";
    const Loaded loaded = Load(content);
    ASSERT_EQ(loaded.config.hosts.size(), 2u);
    EXPECT_EQ(loaded.Host(0).ipAddress.octets[0], 1);
    EXPECT_EQ(loaded.Host(1).ipAddress.octets[0], 5);
    EXPECT_TRUE(loaded.Host(0).phoneNumbers.empty()); // they follow a header of H's
}

TEST(Reader, TheLogStopsNearItsLimit)
{
    std::string content = "[System]\n";
    for (int i = 0; i < 100; ++i) {
        content += "[Host " + std::to_string(i) + "]\nIP = bad\n";
    }
    const Loaded loaded = Load(content);
    EXPECT_TRUE(loaded.warned);
    EXPECT_GE(loaded.log.size(), WarningLogLimit);
    // A warning here has 59 bytes, or 60 with a two-digit host number. The last one is begun below
    // the limit, at limit - 1 at the latest, so the log ends at limit + 59 at most.
    EXPECT_LT(loaded.log.size(), WarningLogLimit + 60);
    EXPECT_EQ(loaded.log.back(), '\n'); // whole messages
    // Reading goes on after the log has stopped taking messages.
    EXPECT_EQ(loaded.config.hosts.size(), 100u);
}

} // namespace
} // namespace ndis
