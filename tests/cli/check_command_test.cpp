/*
 * Tests the check command from file to output: a test writes a configuration file, passes its path
 * to RunCheck with string streams, and compares the exit code and the printed text. In the plain
 * output the load's report comes first and the failed save checks follow. Where the whole report
 * is compared, the expected text comes from a second load through LoadConfiguration, converted
 * from Windows-1252 to UTF-8. The streams keep collecting across calls, so a test that runs the
 * command again empties out first.
 */
#include "cli/read/check_command.h"

#include "cli/cli_fixture.h"
#include "config/cp1252.h"
#include "config/queries.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

namespace ndis {
namespace {

// Holds both local addresses, so neither missing-address check fails on a file starting with it,
// and sets the limit of 2 B channels that the profile row exceeds. Its five lines matter too:
// expected line numbers count on from them.
constexpr const char* SystemSection = "[System]\r\nNumChannel = 2\r\nIP = 192.168.1.1\r\n"
                                      "X.121address = 2624501\r\nPPPid = hamburg\r\n";
constexpr const char* OfficeSection = "[Host Office]\r\nIP = 192.168.1.2\r\nTelno = 0301234\r\n";

class CheckCommand : public testing::CliTest
{
protected:
    ExitCode Check(const std::string& path) { return RunCheck({path}, noInput, out, err); }

    // The report as the editor's load produces it, for comparison.
    static std::string EditorReport(const std::string& path)
    {
        Configuration config;
        config.filePath = path;
        LoadResult loaded = LoadConfiguration(config);
        // Guards the comparison: if the load found nothing, an empty report would match an empty
        // output.
        EXPECT_FALSE(loaded.Clean());
        return loaded.report.text;
    }

    std::ostringstream out, err;
};

TEST_F(CheckCommand, CleanFilePrintsNothing)
{
    EXPECT_EQ(Check(WriteFile("ndis.cfg", std::string(SystemSection) + OfficeSection)),
              ExitCode::Clean);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "");
}

TEST_F(CheckCommand, WarningsPrintTheEditorsReportInUtf8)
{
    // The section name carries a Windows-1252 letter, which the warning repeats.
    const std::string path = WriteFile("bad.cfg", std::string(SystemSection) +
                                                      "[Host M\xfc"
                                                      "ller]\r\nIP = 10.0.0.1\r\nIN = maybe\r\n");
    EXPECT_EQ(Check(path), ExitCode::Problems);
    const std::string report = EditorReport(path);
    ASSERT_EQ(report.rfind(FormatString(TextNotInRightFormat, path.c_str(), ""), 0), 0u) << report;
    EXPECT_EQ(out.str(), Cp1252ToUtf8(report));
    // The comparison above uses the same conversion for its expectation; this one fixes the bytes:
    // \xfc has to come out as \xc3\xbc.
    EXPECT_NE(out.str().find("M\xc3\xbcller"), std::string::npos);
}

TEST_F(CheckCommand, FileThatCannotBeOpenedExits2)
{
    const std::string missing = (directory / "missing.cfg").string();
    // A directory and an endless device must be refused like a missing file; reading /dev/zero to
    // its end would never finish.
    for (const std::string& path : {missing, directory.string(), std::string("/dev/zero")}) {
        out.str("");
        EXPECT_EQ(Check(path), ExitCode::CannotOpen) << path;
        EXPECT_EQ(out.str(), FormatString(TextCannotOpen, path.c_str()) + "\n") << path;
    }
}

// The path holds the file system's bytes; only the text around it comes from Windows-1252.
TEST_F(CheckCommand, Utf8PathIsShownAsGiven)
{
    const std::string missing = (directory / "B\xc3\xbcro.cfg").string();
    EXPECT_EQ(Check(missing), ExitCode::CannotOpen);
    // Converting the whole line from Windows-1252 would turn each of the bytes \xc3 and \xbc into
    // a letter of its own and show a path other than the one given.
    EXPECT_EQ(out.str(), FormatString(TextCannotOpen, missing.c_str()) + "\n");

    out.str("");
    const std::string bad = WriteFile("K\xc3\xb6ln.cfg", "[Profile Fast]\r\n");
    EXPECT_EQ(Check(bad), ExitCode::Problems);
    EXPECT_EQ(out.str().rfind(bad + ": ", 0), 0u) << out.str();
}

struct SaveCheckCase
{
    const char* label;
    std::string file;
    // Compared with the whole output, so the row's file must load without a warning; a report
    // would stand before the line.
    std::string expected; // what check prints
};

void PrintTo(const SaveCheckCase& testCase, std::ostream* stream)
{
    *stream << testCase.label;
}

class FailedSaveCheck : public CheckCommand, public ::testing::WithParamInterface<SaveCheckCase>
{
};

TEST_P(FailedSaveCheck, PrintsOneLineAndExits1)
{
    EXPECT_EQ(Check(WriteFile("ndis.cfg", GetParam().file)), ExitCode::Problems);
    EXPECT_EQ(out.str(), GetParam().expected);
}

// Leaves out X.121address and PPPid, the local values that X.25 partners and partners with PAP or
// CHAP need. It is a std::string so that rows can append literals with +.
const std::string NoLocalAddresses = "[System]\r\nIP = 192.168.1.1\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedSaveCheck,
    ::testing::Values(
        SaveCheckCase{"X25PartnerWithoutLocalAddress",
                      NoLocalAddresses + "[Host X]\r\nIP = 10.0.0.1\r\nProtocol = X.25_56\r\n",
                      MissingX121AddressLine},
        SaveCheckCase{"PapPartnerWithoutLocalPppId",
                      NoLocalAddresses + "[Host P]\r\nIP = 10.0.0.2\r\nProtocol = PPP\r\n"
                                         "PPPid = branch\r\nPAP = Yes\r\n",
                      MissingPppIdLine},
        SaveCheckCase{"BothAddressesMissing",
                      NoLocalAddresses + "[Host X]\r\nIP = 10.0.0.1\r\nProtocol = X.25\r\n"
                                         "[Host P]\r\nIP = 10.0.0.2\r\nProtocol = PPPMODEM\r\n"
                                         "PPPid = branch\r\nCHAP = Yes\r\n",
                      std::string(MissingX121AddressLine) + MissingPppIdLine},
        SaveCheckCase{"ProfileAboveChannelLimit",
                      std::string(SystemSection) +
                          "[Profile Wide]\r\nMaxConn = 8\r\n"
                          "[Host A]\r\nIP = 10.0.0.1\r\n"
                          "[Host B\xe9ziers]\r\nIP = 10.0.0.2\r\nProfile = wide\r\n",
                      "Check failed: profile Wide allows 8 B channels, more than the 2 of the "
                      "local settings; partner B\xc3\xa9ziers uses it.\n"},
        SaveCheckCase{"PartnerNameTwice",
                      std::string(SystemSection) + OfficeSection + "[Host OFFICE]\r\n",
                      "Check failed: partner OFFICE has the name of an earlier partner (letter "
                      "case aside); saved, it would take that partner's settings.\n"},
        SaveCheckCase{"ProfileNameTwice",
                      std::string(SystemSection) + OfficeSection +
                          "[Profile Nacht]\r\nMaxConn = 1\r\n[Profile NACHT]\r\n",
                      "Check failed: profile NACHT has the name of an earlier profile (letter "
                      "case aside); saved, it would take that profile's settings.\n"},
        SaveCheckCase{"PartnersWithoutAddress",
                      std::string(SystemSection) +
                          "[Host G\xe4ste]\r\n[Host Nil]\r\nIP = 0.0.0.0\r\n",
                      "Check failed: partner G\xc3\xa4ste has no IP address (0.0.0.0); it would "
                      "be left out of the saved file.\n"
                      "Check failed: partner Nil has no IP address (0.0.0.0); it would be left "
                      "out of the saved file.\n"}),
    [](const auto& testInfo) { return testInfo.param.label; });

// A file whose headers read as no partner at all is one the editor refuses to save.
TEST_F(CheckCommand, FileWithoutPartnerFails)
{
    // The NUL row spells out its length, because a string built from the bare literal would end at
    // the NUL; sizeof also counts the closing NUL, which the subtraction drops. This row and the
    // CR-only one contain the text of a Host header, yet no partner may be counted.
    const struct
    {
        const char* label;
        std::string file;
    } files[] = {
        {"empty", ""},
        {"local settings only", SystemSection},
        {"profiles only", std::string(SystemSection) + "[Profile Fast]\r\nMaxConn = 1\r\n"},
        {"CR-only line ends", "[System]\rIP = 192.168.1.1\r[Host Office]\rIP = 192.168.1.2\r"},
        {"NUL in the header", std::string(SystemSection) +
                                  std::string("[Host Office\0]\r\nIP = 10.0.0.2\r\n",
                                              sizeof "[Host Office\0]\r\nIP = 10.0.0.2\r\n" - 1)},
    };
    for (const auto& [label, file] : files) {
        out.str("");
        EXPECT_EQ(Check(WriteFile("ndis.cfg", file)), ExitCode::Problems) << label;
        // The message has to be the last thing printed: a report may stand before it, but no other
        // failed check may follow.
        EXPECT_EQ(out.str().find(NoPartnerLine),
                  out.str().size() - std::string(NoPartnerLine).size())
            << label << ": " << out.str();
    }
    out.str("");
    EXPECT_EQ(Check(WriteFile("ndis.cfg", std::string(SystemSection) + "[Profile Nacht]\r\n"
                                                                       "[Profile NACHT]\r\n")),
              ExitCode::Problems);
    EXPECT_EQ(out.str().rfind(NoPartnerLine, 0), 0u) << "asked first, as the editor does";
    EXPECT_NE(out.str().find("profile NACHT"), std::string::npos) << out.str();
}

// With --json the failure is one of the list's objects, and the output stays one JSON value.
TEST_F(CheckCommand, FileWithoutPartnerFailsInJsonToo)
{
    const std::string path = WriteFile("ndis.cfg", SystemSection);
    EXPECT_EQ(RunCheck({"--json", path}, noInput, out, err), ExitCode::Problems);
    const nlohmann::json problems = nlohmann::json::parse(out.str());
    ASSERT_EQ(problems.size(), 1u) << out.str();
    EXPECT_EQ(problems[0]["kind"], "check");
    EXPECT_EQ(problems[0]["check"], "no_partner");
    EXPECT_EQ(problems[0]["message"], NoPartnerLine);
}

// Section texts and values reach the report and the check lines; their escape sequences must
// not reach the terminal.
TEST_F(CheckCommand, ControlCharactersFromTheFileAreShownEscaped)
{
    // The two headers differ only in the case of the x, so the second sets off the repeated-name
    // check, while the bad IN value goes into the report. ESC has to appear as the four characters
    // \x1b, and BEL, written \a here, as \x07.
    const std::string path =
        WriteFile("ndis.cfg", std::string(SystemSection) +
                                  "[Host \x1b[2Jx]\r\nIP = 10.0.0.1\r\nIN = \x1b[31mred\a\r\n"
                                  "[Host \x1b[2JX]\r\n");
    EXPECT_EQ(Check(path), ExitCode::Problems);
    EXPECT_EQ(out.str().find('\x1b'), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find('\a'), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("[Host \\x1b[2Jx] keyword IN"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("unknown value \\x1b[31mred\\x07"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("partner \\x1b[2JX has the name"), std::string::npos) << out.str();
}

TEST_F(CheckCommand, ReportComesBeforeTheFailedChecks)
{
    const std::string path =
        WriteFile("ndis.cfg", NoLocalAddresses + "[Host X]\r\nIP = 10.0.0.1\r\n"
                                                 "Protocol = X.25\r\nOUT = sometimes\r\n");
    EXPECT_EQ(Check(path), ExitCode::Problems);
    EXPECT_EQ(out.str(), Cp1252ToUtf8(EditorReport(path)) + MissingX121AddressLine);
}

struct FailingOutputCase
{
    const char* label;
    std::string file; // empty: the file does not exist
    std::size_t acceptedBytes;
    bool syncFails;
};

void PrintTo(const FailingOutputCase& testCase, std::ostream* stream)
{
    *stream << testCase.label;
}

class CheckToFailingOutput : public CheckCommand,
                             public ::testing::WithParamInterface<FailingOutputCase>
{
};

// Whatever the check found, a report that did not reach its reader exits 3.
TEST_P(CheckToFailingOutput, Exits3)
{
    const std::string path = GetParam().file.empty() ? (directory / "missing.cfg").string()
                                                     : WriteFile("ndis.cfg", GetParam().file);
    testing::FailingBuffer target(GetParam().acceptedBytes, GetParam().syncFails);
    std::ostream failing(&target);
    // The write failure takes precedence over the result of the check; with a working output these
    // rows would end in Problems, CannotOpen or Clean.
    EXPECT_EQ(RunCheck({path}, noInput, failing, err), ExitCode::WriteFailed);
    EXPECT_NE(err.str().find(path), std::string::npos) << err.str();
}

// The clean row prints nothing and has room for 1048576 bytes, so only the failing flush can lead
// to the exit code.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckToFailingOutput,
    ::testing::Values(FailingOutputCase{"FailedCheckToAFullOutput",
                                        NoLocalAddresses +
                                            "[Host X]\r\nIP = 10.0.0.1\r\nProtocol = X.25\r\n",
                                        0, false},
                      FailingOutputCase{"WarningsCutPartWay",
                                        NoLocalAddresses + "[Host X]\r\nIN = maybe\r\n", 20, false},
                      FailingOutputCase{"MissingFileToAFullOutput", "", 0, false},
                      FailingOutputCase{"CleanFileWhoseFlushFails",
                                        std::string(SystemSection) + OfficeSection, 1 << 20, true}),
    [](const auto& row) { return row.param.label; });

// --json and --strict give each problem with its place; the plain report stays the editor's.
TEST_F(CheckCommand, StructuredFormsGiveEachProblemItsLine)
{
    // Lines as counted below: SystemSection fills 1 to 5, PktAssembly is 6, OfficeSection 7 to 9,
    // IN 10, ISDNService 11, the two passwords 12 and 13, the repeated header 14.
    const std::string path =
        WriteFile("ndis.cfg", std::string(SystemSection) + "PktAssembly = Jes\r\n" + OfficeSection +
                                  "IN = maybe\r\nISDNService = 99\r\nPPPpasswd = first\r\n"
                                  "PPPpasswd = geheim\r\n[Host Office]\r\n");
    EXPECT_EQ(RunCheck({"--json", path}, noInput, out, err), ExitCode::Problems);
    const nlohmann::json problems = nlohmann::json::parse(out.str());
    // Line, section and keyword can be null, as in the check entry, so dump renders them; get as a
    // string would throw. Strings therefore keep their quotes in the expected list.
    const auto place = [](const nlohmann::json& entry) {
        return entry.at("kind").get<std::string>() + " " + entry.at("id").get<std::string>() + " " +
               entry.at("line").dump() + " " + entry.at("section").dump() + " " +
               entry.at("keyword").dump();
    };
    std::vector<std::string> places;
    for (const nlohmann::json& entry : problems) {
        places.push_back(place(entry));
    }
    EXPECT_EQ(places, (std::vector<std::string>{
                          "warning out_of_range 11 \"Host Office\" \"ISDNSERVICE\"",
                          "warning unknown_value 10 \"Host Office\" \"IN\"",
                          "warning out_of_range 11 \"Host Office\" \"ISDNSERVICE\"",
                          "warning unknown_value 10 \"Host Office\" \"IN\"",
                          "check partner_name_twice null \"Host Office\" null",
                      }))
        << out.str();
    // In JSON the message keeps the editor's tabs and line breaks; --strict below puts the same
    // warning on one line.
    EXPECT_EQ(problems.at(1).at("message"),
              "Warning:\t[Host Office] keyword IN\n\tunknown value maybe\n");

    out.str("");
    EXPECT_EQ(RunCheck({"--strict", path}, noInput, out, err), ExitCode::Problems);
    const std::string text = out.str();
    for (const std::string& line :
         {path + ":11: warning: [Host Office] keyword ISDNSERVICE: exceeds permitted range "
                 "(1..16) (out_of_range)\n",
          path + ":10: warning: [Host Office] keyword IN: unknown value maybe (unknown_value)\n",
          path + ":6: taken as No: [System] PktAssembly = Jes\n",
          path + ":13: not kept: PPPpasswd = ********\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "in\n" << text;
    }
    EXPECT_EQ(text.find("geheim"), std::string::npos) << text;
    EXPECT_EQ(text.find("Error while reading"), std::string::npos) << "no editor's report";

    out.str("");
    EXPECT_EQ(RunCheck({"--json", "--strict", path}, noInput, out, err), ExitCode::Problems);
    EXPECT_EQ(out.str().find("geheim"), std::string::npos) << out.str();
    // Without this flag the test would pass if no not_kept entry were listed, since the checks
    // inside the loop would never run.
    bool masked = false;
    for (const nlohmann::json& entry : nlohmann::json::parse(out.str())) {
        if (entry.at("kind") == "not_kept") {
            EXPECT_EQ(entry.at("line"), 13);
            EXPECT_EQ(entry.at("keyword"), "PPPpasswd");
            EXPECT_EQ(entry.at("text"), "PPPpasswd = ********");
            masked = true;
        }
    }
    EXPECT_TRUE(masked) << out.str();
}

// The list is written entry by entry, and stays one JSON value when it is long.
TEST_F(CheckCommand, JsonOfManyProblemsIsOneList)
{
    std::string file = SystemSection;
    for (int i = 0; i < 5000; ++i) {
        file += "[Host]\r\n";
    }
    EXPECT_EQ(RunCheck({"--json", WriteFile("ndis.cfg", file)}, noInput, out, err),
              ExitCode::Problems);
    // parse throws on an unclosed list and on further text after the first value, so a list
    // written in separate pieces fails here.
    const nlohmann::json problems = nlohmann::json::parse(out.str());
    EXPECT_EQ(problems.size(), 2 * 5000u - 1); // each without address, all but one named twice
}

TEST(SaveCheckLine, NamesProfilePartnerAndBothLimitsInUtf8)
{
    // Built in memory, so no file is loaded; the names are in Windows-1252. Each list gets a
    // single element, which keeps the references taken here valid for the call.
    Configuration config;
    config.system.numChannel = 2;
    ProfileRecord& profile = config.profiles.emplace_back();
    profile.name = "B\xfcndel";
    profile.maxConn = 8;
    HostRecord& partner = config.hosts.emplace_back();
    partner.name = "K\xf6ln";
    const std::string line =
        SaveCheckLine({SaveCheck::ChannelLimitExceeded, &partner, &profile}, config);
    // The blanks around 8 and 2 keep the digits from matching inside a longer number.
    for (const char* part : {"B\xc3\xbcndel", "K\xc3\xb6ln", " 8 ", " 2 "}) {
        EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;
    }
    // The first line break is also the last character, so the text is exactly one line.
    EXPECT_EQ(line.find('\n'), line.size() - 1);
}

} // namespace
} // namespace ndis
