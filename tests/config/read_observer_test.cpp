/*
 * Checks what a ReadObserver is told while ReadConfigurationFile works through a text: warnings,
 * values taken otherwise than written, and lines that a save would not keep. Read() hangs a
 * Recorder on a WarningLog before the read and returns a Heard, which the tests compare with
 * literal lists, so the order of the callbacks is part of what they fix. BothWays asks for the
 * listed lines and for their count in the same read and expects the two to agree, over corpus
 * files and over handmade texts. The last two tests need no observer: they cover how passwords are
 * masked and how headers of one name share their numbers.
 */
#include "config/reader.h"
#include "config/unkept_lines.h"
#include "support/corpus_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace ndis {
namespace {

// What an observer hears, copied out of the views it is handed.
struct Heard
{
    // The defaulted equality compares all fields, which lets EXPECT_EQ compare whole vectors. The
    // message text is left out here and gathered in messages, so the lists in the tests need not
    // repeat it.
    struct Warning
    {
        ReadWarningId id;
        // Counted from 1. A warning that belongs to no line, such as NoSystemSection, has 0 here.
        std::size_t line;
        std::string section, keyword;
        friend bool operator==(const Warning&, const Warning&) = default;
    };
    struct Alteration
    {
        std::size_t line;
        // The keyword is empty when the name in the section header itself was altered.
        std::string section, keyword, written, taken;
        friend bool operator==(const Alteration&, const Alteration&) = default;
    };
    struct Unkept
    {
        std::size_t number;
        std::string text, section, keyword;
        friend bool operator==(const Unkept&, const Unkept&) = default;
    };

    std::vector<Warning> warnings;
    std::string messages; // every warning's text, one after the other
    std::vector<Alteration> alterations;
    std::vector<Unkept> unkept;
    // Taken from the WarningLog after the read rather than from a callback, so it shows what the
    // log kept and not what the observer heard.
    std::string log;
};

// gtest finds PrintTo by argument-dependent lookup, so these overloads must stay in the namespace
// of Heard. Without them a failed comparison would print the structs as raw bytes.
void PrintTo(const Heard::Warning& w, std::ostream* out)
{
    *out << ReadWarningName(w.id) << " line " << w.line << " [" << w.section << "] " << w.keyword;
}
void PrintTo(const Heard::Alteration& a, std::ostream* out)
{
    *out << "line " << a.line << " [" << a.section << "] " << a.keyword << " " << a.written
         << " -> " << a.taken;
}
void PrintTo(const Heard::Unkept& u, std::ostream* out)
{
    *out << "line " << u.number << " [" << u.section << "] " << u.keyword << ": " << u.text;
}

// Keeps only a reference to the Heard it fills, which must therefore outlive it.
class Recorder final : public ReadObserver
{
public:
    explicit Recorder(Heard& into, bool unkeptToo) : heard(into), unkept(unkeptToo) {}

    void Warned(const ReadWarning& w) override
    {
        heard.warnings.push_back({w.id, w.line, std::string(w.section), std::string(w.keyword)});
        // Joined without a separator, so the length of messages is exactly the sum of the lengths
        // of the messages; HearsWhatTheFullLogDrops counts on that.
        heard.messages += w.message;
    }
    void TakenAs(const ReadAlteration& a) override
    {
        heard.alterations.push_back({a.line, std::string(a.section), std::string(a.keyword),
                                     std::string(a.written), std::string(a.taken)});
    }
    bool WantsUnkeptLines() const override { return unkept; }
    void Unkept(const UnkeptLine& u) override
    {
        heard.unkept.push_back(
            {u.number, std::string(u.text), std::string(u.section), std::string(u.keyword)});
    }

private:
    Heard& heard;
    bool unkept;
};

// The configuration read is thrown away. The recorder writes straight into heard, so only the log
// text is left to fetch at the end.
Heard Read(std::string_view content, bool unkept = false)
{
    Heard heard;
    Recorder recorder(heard, unkept);
    Configuration config;
    WarningLog log;
    // Must be set before the read starts, and the log holds just a pointer, so recorder has to
    // live until ReadConfigurationFile returns.
    log.observer = &recorder;
    ReadConfigurationFile(content, config, log);
    heard.log = log.text;
    return heard;
}

using enum ReadWarningId;

TEST(ReadObserver, HearsEveryWarningWithItsLineSectionAndKeyword)
{
    // Line ends of both kinds, a value beyond the first blocks of the file, and a section that
    // two headers share: the second header's warnings point at the first section's lines.
    const std::string content = "[System]\r\nNumChannel = 400\r\n; " + std::string(9000, 'c') +
                                "\r\n[Host A]\nIP = 1.2.3\nIN = maybe\nProfile = Nowhere\n"
                                "Protocol = V.42\n[Profile P]\nMAXCONN = x\n[host a]\n";
    const Heard heard = Read(content);
    EXPECT_EQ(heard.warnings, (std::vector<Heard::Warning>{
                                  {OutOfRange, 2, "System", "NUMCHANNEL"},
                                  {NotInteger, 10, "Profile P", "MAXCONN"},
                                  {InvalidFormat, 5, "Host A", "IP"},
                                  {UnknownValue, 6, "Host A", "IN"},
                                  {UnknownProfile, 7, "Host A", "PROFILE"},
                                  {UnknownProtocol, 8, "Host A", "PROTOCOL"},
                                  {InvalidFormat, 5, "host a", "IP"},
                                  {UnknownValue, 6, "host a", "IN"},
                                  {UnknownProfile, 7, "host a", "PROFILE"},
                                  {UnknownProtocol, 8, "host a", "PROTOCOL"},
                              }));

    // The log the editor shows is the same with an observer as without one.
    Configuration config;
    WarningLog plain;
    ReadConfigurationFile(content, config, plain);
    EXPECT_EQ(heard.log, plain.text);

    // With no [System] header there is no line or section to point at, hence 0 and two empty
    // strings.
    const Heard noSystem = Read("[Host A]\nIP = 1.1.1.1\n");
    EXPECT_EQ(noSystem.warnings, (std::vector<Heard::Warning>{{NoSystemSection, 0, "", ""}}));
}

// The log stops near 600 characters; the observer hears every warning, each message whole.
TEST(ReadObserver, HearsWhatTheFullLogDrops)
{
    std::string content = "[System]\n";
    for (int i = 0; i < 100; ++i) {
        content += "[Host " + std::to_string(i) + "]\nIN = " + std::string(1000, 'v') + "\n";
    }
    const Heard heard = Read(content);
    ASSERT_EQ(heard.warnings.size(), 100u);
    EXPECT_EQ(heard.warnings.back().line, 201u);
    EXPECT_LE(heard.log.size(), WarningLogCapacity);
    // The sample text is one message with a two-digit host name and no value; adding the 1000
    // characters of the value gives the length of a whole message. The total would fall short if a
    // message were cut.
    EXPECT_EQ(heard.messages.size(), 100 * (std::string("Warning:\t[Host 10] keyword IN\n\t"
                                                        "unknown value \n")
                                                .size() +
                                            1000) -
                                         10); // ten names of one digit
}

TEST(ReadObserver, HearsValuesTakenAsOtherThanWritten)
{
    const std::string longName(40, 'N');
    const Heard heard = Read("[System]\nIP = 10.0.0.1\n[Host " + longName +
                             "]\nIP = 10..0.1\nTelno = 0 30-12\nTelno = >0301\nOutgoingTelno = " +
                             std::string(30, '1') + "\n[Host B]\nIP = 10.0.0.2.99\nTelno = 0301\n" +
                             "[Host C]\nIP = 010.0.0.8\n[Host D]\nIP = 0.0.0.255\n");
    const std::string cut = longName.substr(0, NameCapacity);
    // Within the first host the outgoing number comes first, then TELNO, IP and the name, the
    // reverse of the file. An empty address group becomes 0, a fifth group is dropped and a
    // leading zero goes. In a phone number the blank is dropped but the "-" stays. A name that is
    // cut is reported under its full section name.
    EXPECT_EQ(heard.alterations, (std::vector<Heard::Alteration>{
                                     {7, "Host " + longName, "OUTGOINGTELNO", std::string(30, '1'),
                                      std::string(PhoneNumberCapacity, '1')},
                                     {5, "Host " + longName, "TELNO", "0 30-12", "030-12"},
                                     {4, "Host " + longName, "IP", "10..0.1", "10.0.0.1"},
                                     {3, "Host " + longName, "", longName, cut},
                                     {9, "Host B", "IP", "10.0.0.2.99", "10.0.0.2"},
                                     {12, "Host C", "IP", "010.0.0.8", "10.0.0.8"},
                                 }));
    // An altered value is told through TakenAs alone and raises no warning as well.
    EXPECT_TRUE(heard.warnings.empty());
}

struct UnkeptCase
{
    // Becomes part of the test's name, so it must be unique among the rows and hold only letters,
    // digits and underscores.
    const char* name;
    std::string content;
    std::vector<Heard::Unkept> unkept;
    std::vector<Heard::Alteration> alterations;
};

// Shows a row by its name in gtest's output instead of dumping the bytes of the struct.
void PrintTo(const UnkeptCase& row, std::ostream* out)
{
    *out << row.name;
}

class UnkeptLines : public ::testing::TestWithParam<UnkeptCase>
{
};

TEST_P(UnkeptLines, AreThoseTheSaveDropsOrWritesOtherwise)
{
    // Both lists are compared in each row, so an empty list in a row is a claim too: nothing of
    // that kind may be heard.
    const Heard heard = Read(GetParam().content, true);
    EXPECT_EQ(heard.unkept, GetParam().unkept);
    EXPECT_EQ(heard.alterations, GetParam().alterations);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UnkeptLines,
    ::testing::Values(
        UnkeptCase{"CommentsStrayLinesAndUnknownKeywords",
                   "; top\r\n[System]\r\nNumChannel = 4\r\nColour = red\r\n\r\n[Host A]\r\n"
                   "IP = 1.1.1.1\r\nno equals sign\r\nIP = 2.2.2.2\r\nTelno = 1\r\nTelno = 2\r\n",
                   {{1, "; top", "", ""},
                    {4, "Colour = red", "System", "Colour"},
                    {8, "no equals sign", "Host A", ""},
                    {9, "IP = 2.2.2.2", "Host A", "IP"}},
                   {}},
        UnkeptCase{"RepeatedAndUnknownSections",
                   "[System]\n[Host A]\nIP = 1.1.1.1\n[host a]\nIP = 2.2.2.2\n[System]\nMTU = 9\n"
                   "[Other]\nA = 1\n",
                   {{5, "IP = 2.2.2.2", "host a", "IP"},
                    {6, "[System]", "System", ""},
                    {7, "MTU = 9", "System", "MTU"},
                    {8, "[Other]", "Other", ""},
                    {9, "A = 1", "Other", "A"}},
                   {}},
        // A blank before the "]" makes a section of its own, whose lines the read takes.
        UnkeptCase{"ABlankBeforeTheBracketOpensASection",
                   "[System]\n[Host A]\nIP = 1.1.1.1\n[Host A ]\nIP = 2.2.2.2\n",
                   {},
                   {}},
        UnkeptCase{"CountsAndPacketAssemblyTheSaveWritesAnew",
                   "[System]\nNumHost = 9\nNumTelno = 1\nNumProfile = 0\nNumProtocol = 1\n"
                   "PktAssembly = Jes\nNumHost =\n[Host A]\nIP = 1.1.1.1\nTelno = 1\n",
                   {},
                   {{2, "System", "NumHost", "9", "1"},
                    {4, "System", "NumProfile", "0", "1"},
                    {6, "System", "PktAssembly", "Jes", "No"}}},
        UnkeptCase{"PacketAssemblyOfAPacketProtocol",
                   "[System]\nPktAssembly = off\n[Host A]\nIP = 1.1.1.1\nProtocol = X.25\n"
                   "[Host B]\nIP = 1.1.1.2\nProtocol = x.25\n",
                   {},
                   {{2, "System", "PktAssembly", "off", "Yes"}}}),
    [](const auto& row) { return std::string(row.param.name); });

// Hears the lines a save drops both ways: one by one, as check --strict does, and as the count
// the edits take from the read.
class BothWays final : public ReadObserver
{
public:
    void Warned(const ReadWarning& /*warning*/) override {}
    bool WantsUnkeptLines() const override { return true; }
    void Unkept(const UnkeptLine& /*line*/) override { ++listed; }
    bool WantsUnkeptCount() const override { return true; }
    void UnkeptCounted(std::size_t lines) override { counted = lines; }

    std::size_t listed = 0;
    // Empty until UnkeptCounted is called. A read that never reports a count therefore fails the
    // comparison with listed, even where listed is 0.
    std::optional<std::size_t> counted;
};

// The list is the yardstick for the count, so no expected number has to be written down and
// content may be any text at all.
void ExpectCountIsTheList(std::string_view content, const std::string& what)
{
    BothWays heard;
    Configuration config;
    WarningLog log;
    log.observer = &heard;
    ReadConfigurationFile(content, config, log);
    EXPECT_EQ(heard.counted, heard.listed) << what;
}

// Opened in binary so that carriage returns and other control bytes reach the reader unchanged on
// every platform. An empty file gives an empty string.
std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(UnkeptLineCount, IsTheNumberOfLinesListedForEveryFileOfTheCorpus)
{
    for (const std::filesystem::path& file :
         testing::CorpusFiles("ndiscfg-unkept-partners.cfg", 2000)) {
        ExpectCountIsTheList(FileBytes(file), file.string());
    }
}

// Files made to part the read's view of the lines from a walk of them.
TEST(UnkeptLineCount, IsTheNumberOfLinesListedForHostileFiles)
{
    using namespace std::string_literals;
    // Has no line end, so the line it is put into is longer than one piece.
    const std::string piece(PieceLength, 'x');
    // The elements are std::string, and rows with a NUL carry the s suffix: a plain literal would
    // end at its first NUL and the rest of the row would never reach the reader.
    const std::string rows[] = {
        "",
        "[",
        "; only a comment\n\n  \t\n",
        "[System]\nNumHost = 1\nNumHost = 2\nPktAssembly = Jes\nMTU = 1\nMTU = 2\nMTU =\n",
        "[System]\n[System]\nMTU = 1\n[system ]\nMTU = 2\n[Other]\nIP = 1.1.1.1\n",
        "top\n[Host A]\nIP = 1.1.1.1\n[host a]\nIP = 2.2.2.2\n[Host A]\nTelno = 1\n[Host A ]\n"
        "IP = 3.3.3.3\n",
        "[Host A]\nIP =\nIP = ;none\nIP = 1.1.1.1\nIP = 2.2.2.2\nTelno = 1\nTelno = 1\n"
        "Profile = P\nProtocol = X.25\nMTU = 3\nNoEquals\n; c\n[Host B\nIP = 1.1.1.2\n",
        "[Profile P]\nMaxConn = 1\nMaxConn = 2\nTelno = 1\nIP = 1.1.1.1\n[Host A]\n"
        "Profile = P\n[Profile P]\nMinConn = 1\n",
        "\r\n[System]\r\nMTU = 1\r\n\r\n[Host A]\r\nIP = 1.1.1.1\r\n\f\v\r\n[Host B]",
        // NULs that end a text early, at each place of a line.
        "[System]\nMTU = \0\nMTU = 7\n\0x\n[Host A]\nIP = \0\nIP = 1.1.1.1\n"s,
        "[Host A]\nIP\0 = 1.1.1.1\n[Host\0 B]\nIP = 1.1.1.2\n[Sys\0tem]\nMTU = 1\n"s,
        // Lines longer than a piece, a header at a piece's start among them.
        "[System]\n" + piece + "[Host A]\nIP = 1.1.1.1\n[Host B]\nIP = 1.1.1.2\n",
        "[Host A]\nIP = 1.1.1.1 ;" + piece + "IP = 2.2.2.2\n" + std::string(PieceLength * 2, ' ') +
            "\nTelno = 1\n",
        "; " + piece + "\n[" + piece + "System]\nMTU = 1\n[Host A]\nIP = 1.1.1.1",
    };
    for (const std::string& content : rows) {
        // PrintToString escapes NULs and control characters; the cut to 200 keeps rows built from
        // whole pieces readable in a failure message.
        ExpectCountIsTheList(content, ::testing::PrintToString(content).substr(0, 200));
    }
}

TEST(ShownLine, MasksThePasswordOfADroppedLine)
{
    // The mask is eight asterisks for "x" as for "geheim", so it does not give away the length. It
    // replaces everything after the "=", a trailing comment included, and works without an "=" and
    // behind a leading ";". A keyword with no value is left alone, as is PPPpasswdX, since the
    // keyword must match as a whole.
    const std::tuple<std::string, std::string> rows[] = {
        {"PPPpasswd = geheim", "PPPpasswd = ********"},
        {"  pppPW=x ; comment", "  pppPW= ********"},
        {"; PPPpasswd = old", "; PPPpasswd = ********"},
        {"PPPpasswd =", "PPPpasswd ="},
        {"PPPpasswd geheim", "PPPpasswd ********"},
        {"PPPpasswd", "PPPpasswd"},
        {"PPPpasswdX = y", "PPPpasswdX = y"},
        {"PPPid = user", "PPPid = user"},
    };
    for (const auto& [line, shown] : rows) {
        EXPECT_EQ(ShownLine(line), shown) << line;
    }
}

TEST(Reader, ASharedSectionGivesEveryHeaderItsNumbersInTheirOrder)
{
    Configuration config;
    WarningLog log;
    ReadConfigurationFile("[System]\n[Host A]\nTELNO = 1\nOUTGOINGTELNO = 2\nTELNO = 3\n"
                          "INCOMINGTELNO = 2\nIP = 1.1.1.1\n[Host A]\n[Host A]\n",
                          config, log);
    ASSERT_EQ(config.hosts.size(), 3u);
    for (const HostRecord& host : config.hosts) {
        // The direction is held as int so that a failure prints it as a number and not as a
        // character.
        std::vector<std::pair<std::string, int>> numbers;
        for (const PhoneNumberEntry& entry : host.phoneNumbers) {
            numbers.emplace_back(entry.number, entry.direction);
        }
        // Outgoing numbers are taken first, then incoming ones, then TELNO. So "2" leads although
        // it is second in the section, and its INCOMINGTELNO line adds a direction to it instead
        // of making a second entry. "1" and "3" follow with both directions. All three headers
        // must get this same list.
        EXPECT_EQ(numbers,
                  (std::vector<std::pair<std::string, int>>{{"2", DirOutgoing | DirIncoming},
                                                            {"1", DirOutgoing | DirIncoming},
                                                            {"3", DirOutgoing | DirIncoming}}));
        EXPECT_EQ(host.ipAddress.octets[0], 1);
    }
}

} // namespace
} // namespace ndis
