// export and import as commands: the JSON's form, its refusals, and what reaches FILE.
#include "cli/cli_fixture.h"
#include "cli/command_line.h"
#include "config/queries.h"
#include "config/writer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace ndis {
namespace {

// Several tests rest on these exact lines. The mask 0x0003 has bits 0 and 1 set, which the export
// gives as controllers 0 and 1; MinConn 1 with MaxConn 2 becomes the channels "1-2". Telno stands
// before OutgoingTelno, so the export's grouping of numbers shows. Adding or removing a line
// shifts the line numbers the strict check expects.
constexpr const char* Fixture = "[System]\r\nNumChannel = 2\r\nPPPid = me\r\n"
                                "ControllerMask = 0x0003\r\nMtu = 1500\r\n"
                                "[Profile Fast]\r\nMinConn = 1\r\nMaxConn = 2\r\nInitConn = 1\r\n"
                                "Interval = 3\r\nMaxFail = 3\r\nBlockTime = 60\r\n"
                                "[Host K\xf6ln]\r\nIP = 10.0.0.2\r\nProtocol = ppp\r\n"
                                "Profile = Fast\r\nPPPid = k\r\nPPPpasswd = secret\r\n"
                                "PAP = Yes\r\nTelno = 0221\r\nOutgoingTelno = 0222\r\n";

// Gives each test its own freshly written FILE, so one may import over it without disturbing
// another.
class JsonCommands : public testing::CliTest
{
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        file = WriteFile("ndis.cfg", Fixture);
    }

    using Outcome = testing::CommandOutcome;

    // The second argument is what the command reads as standard input, which is how the JSON
    // reaches import and how "-" is served.
    static Outcome Run(const std::vector<std::string>& arguments, const std::string& input = "")
    {
        return testing::RunWords(arguments, input);
    }

    // Loads the file and writes it again into memory. Two files that differ only in layout or in
    // lines the editor does not keep therefore compare equal, which lets a hand-written fixture be
    // set against a file written by import.
    static std::string Saved(const std::string& path)
    {
        Configuration config;
        config.filePath = path;
        LoadConfiguration(config);
        StringSink sink;
        WriteConfiguration(config, sink);
        return sink.Text();
    }

    std::string file;
};

TEST_F(JsonCommands, ExportHoldsTheRecordsInFileOrderAndSecretsOnlyWhenAsked)
{
    const Outcome plain = Run({"export", file});
    ASSERT_EQ(plain.code, ExitCode::Clean) << plain.err;
    const nlohmann::json json = nlohmann::json::parse(plain.out);
    EXPECT_EQ(json.at("format"), 1);
    EXPECT_EQ(json.at("local").at("controllers"), nlohmann::json({0, 1}));
    EXPECT_EQ(json.at("local").at("mtu"), 1500);
    // A setting the file does not give is still a member of the export, with null as its value.
    EXPECT_EQ(json.at("local").at("ip"), nullptr);
    const nlohmann::json& fast = json.at("profiles").at(0);
    EXPECT_EQ(fast.at("channels"), "1-2");
    EXPECT_EQ(fast.at("interval"), 3); // the dialog would store 5
    EXPECT_EQ(fast.at("max_time"), nullptr);
    const nlohmann::json& koeln = json.at("partners").at(0);
    EXPECT_EQ(koeln.at("name"), "K\xc3\xb6ln");
    EXPECT_EQ(koeln.at("protocol"), "ppp");
    // The fixture gives neither a service nor CHAP, so this and the chap member below are the
    // values a load fills in.
    EXPECT_EQ(koeln.at("service"), "7/0");
    EXPECT_EQ(koeln.at("pap"), true);
    EXPECT_EQ(koeln.at("chap"), false);
    // Without --with-secrets the member is left out altogether rather than given as null or "".
    // Import relies on that difference: a missing password is kept, an empty one is cleared.
    EXPECT_FALSE(koeln.contains("ppp_password"));
    // The outgoing number comes first although Telno precedes it in the file, since a load groups
    // numbers by direction.
    EXPECT_EQ(koeln.at("numbers"), nlohmann::json::parse(R"([{"number": "0222", "direction": "out"},
                                       {"number": "0221", "direction": "both"}])"));

    // Reads the same text from standard input, so the export does not depend on a file's path.
    const Outcome secret = Run({"export", "--with-secrets", "-"}, Fixture);
    EXPECT_EQ(nlohmann::json::parse(secret.out).at("partners").at(0).at("ppp_password"), "secret");
}

TEST_F(JsonCommands, ImportIntoANewFileGivesTheSavedBytes)
{
    // The secrets are needed here: the new file has no password of its own to keep, and the
    // comparison of saved bytes would fail without Köln's.
    const std::string json = Run({"export", file, "--with-secrets"}).out;
    const std::string created = (directory / "new.cfg").string();
    // A dry run goes through the whole import and ends clean, yet must not leave even an empty
    // file behind.
    EXPECT_EQ(Run({"import", created, "--dry-run"}, json).code, ExitCode::Clean);
    EXPECT_FALSE(std::filesystem::exists(created));
    const Outcome imported = Run({"import", created, "-", "--json"}, json);
    ASSERT_EQ(imported.code, ExitCode::Clean) << imported.err;
    EXPECT_EQ(nlohmann::json::parse(imported.out).at("changed"), true);
    EXPECT_EQ(nlohmann::json::parse(imported.out).at("warnings"), nlohmann::json::array());
    // Compared by way of Saved, because the fixture itself is not in the writer's layout.
    EXPECT_EQ(Saved(created), Saved(file));
    // The same JSON a second time finds nothing to change. The whole output is compared, so the
    // order of the members and the closing newline are part of what is checked.
    EXPECT_EQ(Run({"import", created, "--json"}, json).out,
              "{\"changed\":false,\"warnings\":[]}\n");
}

// An export without secrets imported back leaves the passwords as they were; "" clears one.
TEST_F(JsonCommands, ImportWithoutPasswordsKeepsThoseOfFile)
{
    // Exported without secrets on purpose: the JSON says nothing of the password the file holds.
    const std::string json = Run({"export", file}).out;
    EXPECT_EQ(nlohmann::json::parse(Run({"import", file, "--json"}, json).out)["changed"], false);
    nlohmann::json cleared = nlohmann::json::parse(json);
    cleared["partners"][0]["ppp_password"] = "";
    ASSERT_EQ(Run({"import", file}, cleared.dump()).code, ExitCode::Clean);
    // Read back through a load rather than an export, since an export without secrets would not
    // show the password either way.
    Configuration config;
    config.filePath = file;
    LoadConfiguration(config);
    EXPECT_EQ(config.hosts.front().pppPassword, "");
}

// The save writes a partner's numbers in the order given, which a read groups by direction: the
// export of the file then gives them grouped, and importing that changes nothing.
TEST_F(JsonCommands, ImportKeepsTheOrderOfNumbersGiven)
{
    // The order given is both, out, in, which differs from the out, in, both that a read produces;
    // only so can the test tell a kept order from a grouped one.
    nlohmann::json json = nlohmann::json::parse(Run({"export", file}).out);
    json["partners"][0]["numbers"] =
        nlohmann::json::parse(R"([{"number": "0221", "direction": "both"},
                                       {"number": "0222", "direction": "out"},
                                       {"number": "0223", "direction": "in"}])");
    const Outcome first = Run({"import", file, "--json"}, json.dump());
    ASSERT_EQ(first.code, ExitCode::Clean) << first.err;
    EXPECT_EQ(nlohmann::json::parse(first.out).at("changed"), true);
    const std::string bytes = testing::ReadBytes(file);
    // Looks at the raw bytes, as any load would regroup the numbers and hide the order they were
    // written in. The run of spaces is the writer's column layout and must match it exactly.
    EXPECT_LT(bytes.find("Telno                     = 0221"), bytes.find("= 0222"));

    const std::string exported = Run({"export", file}).out;
    EXPECT_EQ(nlohmann::json::parse(exported)["partners"][0]["numbers"],
              nlohmann::json::parse(R"([{"number": "0222", "direction": "out"},
                                       {"number": "0223", "direction": "in"},
                                       {"number": "0221", "direction": "both"}])"));
    // The stamp is taken after the first import, so an equal stamp at the end shows that an import
    // without changes does not write the file again, not even with the same content.
    const testing::FileStamp stamp = testing::StampOf(file);
    EXPECT_EQ(nlohmann::json::parse(Run({"import", file, "--json"}, exported).out)["changed"],
              false);
    EXPECT_TRUE(testing::SameStamp(testing::StampOf(file), stamp));
}

// Every member a record gives comes back from the export of the imported file as it was given.
void ExpectGivenBack(const nlohmann::json& given, const nlohmann::json& exported)
{
    // A list missing from the given JSON counts as an empty array, so its loop body does not run
    // and the const lookup given[list] is not made for a key that is not there. Members the export
    // adds, such as defaults, are not compared.
    for (const char* list : {"profiles", "partners"}) {
        for (std::size_t i = 0; i < given.value(list, nlohmann::json::array()).size(); ++i) {
            for (const auto& member : given[list][i].items()) {
                EXPECT_EQ(exported[list][i][member.key()], member.value())
                    << list << "[" << i << "]." << member.key();
            }
        }
    }
    // Kept in a named variable because items() only refers to its object; called on the temporary
    // that value() returns, it would be left dangling during the loop.
    const nlohmann::json local = given.value("local", nlohmann::json::object());
    for (const auto& member : local.items()) {
        EXPECT_EQ(exported["local"][member.key()], member.value()) << "local." << member.key();
    }
}

// What the file holds but no dialog stores is kept as given, each such member a warning naming
// its record and field; --strict refuses it.
TEST_F(JsonCommands, ImportKeepsWhatOnlyADialogWouldRefuse)
{
    // Four members here draw a warning: a block time of 0 beside blocking and max_fail 3, a name
    // with spaces at its ends and doubled inside, callback for a partner that only takes calls in,
    // and the service "2/0". The empty mac and the eaz of 0 draw none, but must come back as given
    // too.
    const nlohmann::json json = nlohmann::json::parse(R"({"format": 1,
        "local": {"channels": 2, "controllers": [0], "mac": ""},
        "profiles": [{"name": "Slow", "channels": "1", "blocking": true, "max_fail": 3,
                      "block_time": 0}],
        "partners": [{"name": " Host  Spaced  ", "ip": "10.0.0.1", "calls": "in",
                      "callback": true, "service": "2/0", "eaz": 0, "profile": "Slow",
                      "numbers": [{"number": "0301", "direction": "in"}]}]})");
    const std::string created = (directory / "kept.cfg").string();
    const Outcome imported = Run({"import", created, "--json"}, json.dump());
    ASSERT_EQ(imported.code, ExitCode::Clean) << imported.err;
    const nlohmann::json answer = nlohmann::json::parse(imported.out);
    std::vector<std::string> warned;
    for (const nlohmann::json& warning : answer.at("warnings")) {
        warned.push_back(warning.at("record").get<std::string>() + "." +
                         warning.at("field").get<std::string>());
    }
    // The whole list is compared, so an additional warning fails the test as much as a missing
    // one. Profiles are reported before partners.
    EXPECT_EQ(warned, (std::vector<std::string>{"profiles[0].block_time", "partners[0].name",
                                                "partners[0].callback", "partners[0].service"}));
    // In the text form the record is followed by its name in brackets, with the spaces as given.
    EXPECT_NE(imported.err.find("warning: partners[0] ( Host  Spaced  ).callback: "),
              std::string::npos)
        << imported.err;
    ExpectGivenBack(json, nlohmann::json::parse(Run({"export", created}).out));

    const std::string strict = (directory / "strict.cfg").string();
    // With --strict the first of the four, block_time, becomes the error, and nothing is created.
    const Outcome refused = Run({"import", strict, "--strict", "--json"}, json.dump());
    EXPECT_EQ(refused.code, ExitCode::Refused);
    EXPECT_EQ(nlohmann::json::parse(refused.out).at("error").at("field"), "block_time");
    EXPECT_FALSE(std::filesystem::exists(strict));
}

// Without --json each warning goes to standard error, gathered into blocks: more of them than
// one block holds all arrive, the last block too, in the order of the partners.
TEST_F(JsonCommands, ImportWarnsOfEveryPartnerInOrder)
{
    // Enough partners for their warnings to pass 64 KiB of text, which the check after the loop
    // confirms; with far fewer that check would fail.
    constexpr int Partners = 1500;
    nlohmann::json partners = nlohmann::json::array();
    for (int i = 0; i < Partners; ++i) {
        partners.push_back(
            {{"name", "P" + std::to_string(i)},
             {"ip", "10.0." + std::to_string(i / 250) + "." + std::to_string(i % 250 + 1)},
             {"service", "2/0"},
             {"numbers", {{{"number", "0301"}}}}});
    }
    const nlohmann::json json = {
        {"format", 1}, {"local", {{"channels", 2}}}, {"partners", partners}};
    // Run without --json to get the warnings as text, and as a dry run, which still gives them but
    // writes no file.
    const Outcome imported =
        Run({"import", (directory / "many.cfg").string(), "--dry-run"}, json.dump());
    ASSERT_EQ(imported.code, ExitCode::Clean) << imported.err.substr(0, 300);
    std::size_t at = 0;
    for (int i = 0; i < Partners; ++i) {
        const std::string warning =
            "warning: partners[" + std::to_string(i) + "] (P" + std::to_string(i) + ").service: ";
        // Each search starts where the previous warning was found, so a warning out of order is
        // not found. The closing bracket in the pattern keeps P1 from matching P10.
        at = imported.err.find(warning, at);
        ASSERT_NE(at, std::string::npos) << warning;
    }
    // The last warning starts beyond 65536 bytes, so the text did not fit into a single block of
    // that size.
    EXPECT_GT(at, std::size_t{64 * 1024});
    // Nothing follows the last partner's warning, so none is repeated at the end.
    EXPECT_EQ(imported.err.find("warning: ", at + 1), std::string::npos);
}

// One JSON text that import must refuse, with a part of the message that must name the place.
struct RefusalCase
{
    // Used as the test's name, so it must be unique and hold only letters, digits or underscores.
    const char* name;
    const char* json;
    const char* member; // in the message
};

// GoogleTest finds this by the argument's type and prints the name in a failure instead of the
// struct's bytes.
void PrintTo(const RefusalCase& row, std::ostream* out)
{
    *out << row.name;
}

// The rows go from the JSON's syntax through the types of members to rules that need the whole
// record or list. Some rows depend on exact text: in MisspeltLiteralSaysWhere the second line
// begins with a space, which puts the t of tru at column 25, counted from 1. NamesALoadMerges
// pairs "A  " with "a", equal once case and trailing spaces are ignored, and the later partner is
// the one named. In PartnerNoObject the first partner is complete, so the index 1 shows that the
// place is counted.
const RefusalCase RefusalCases[] = {
    {"Malformed", R"({"format": 1,)", "malformed JSON"},
    {"NotAnObject", "[1]", "one object"},
    {"WrongFormat", R"({"format": 2})", "format"},
    {"UnknownTopMember", R"({"format": 1, "hosts": []})", "hosts"},
    {"UnknownPartnerMember", R"({"format": 1, "partners": [{"name": "A", "colour": "red"}]})",
     "partners[0].colour"},
    {"PartnerWithoutName", R"({"format": 1, "partners": [{"ip": "10.0.0.1"}]})",
     "partners[0].name"},
    {"BooleanAsString", R"({"format": 1, "partners": [{"name": "A", "pap": "yes"}]})",
     "partners[0].pap"},
    {"NumberAsString", R"({"format": 1, "local": {"channels": "2"}})", "local.channels"},
    {"ListOfNumbersHoldsText", R"({"format": 1, "local": {"controllers": ["0"]}})",
     "local.controllers"},
    {"NumberWithoutDirectionName",
     R"({"format": 1, "partners": [{"name": "A", "numbers": [{"number": "1", "direction": "up"}]}]})",
     "partners[0].numbers[0].direction"},
    {"PartnerNoObject",
     R"({"format": 1, "profiles": [], "partners": [{"name": "A", "ip": "10.0.0.1",
       "numbers": [{"number": "1"}]}, 7]})",
     "partners[1]"},
    {"UnknownProfile", R"({"format": 1, "partners": [{"name": "A", "profile": "Nope"}]})",
     "partners[0].profile: names no profile"},
    {"MemberGivenTwice", R"({"format": 1, "partners": [{"name": "A", "ip": "10.0.0.1",
       "ip": "10.0.0.2"}]})",
     "partners[0].ip: is given twice"},
    {"NumberGivenTwice", R"({"format": 1, "partners": [{"name": "A", "numbers": [
       {"number": "1", "direction": "in"}, {"number": "1", "direction": "out"}]}]})",
     "partners[0].numbers[1].number: is given twice"},
    {"NumberALoadMergesIgnoringCase", R"({"format": 1, "partners": [{"name": "A", "numbers": [
       {"number": "0s1", "direction": "in"}, {"number": "0S1", "direction": "out"}]}]})",
     "partners[0].numbers[1].number: is given twice"},
    {"NumberMemberTwice", R"({"format": 1, "partners": [{"name": "A", "numbers": [
       {"number": "1", "number": "2"}]}]})",
     "partners[0].numbers[0].number: is given twice"},
    {"DialCharacterTheReaderDrops",
     R"({"format": 1, "partners": [{"name": "A", "numbers": [{"number": "1 2"}]}]})",
     "partners[0].numbers[0].number"},
    {"OutsideTheReadersRange", R"({"format": 1, "local": {"mtu": 40000}})",
     "local.mtu: must be a whole number from 0 to 32000"},
    {"NotInTheCodePage", R"({"format": 1, "local": {"nui": "\u20ac\u4e2d"}})",
     "local.nui: holds a character"},
    {"UndoneByTheOtherMembers",
     R"({"format": 1, "partners": [{"name": "A", "protocol": "PPP", "x121": "123"}]})",
     "partners[0].x121: is kept only with an X.25 protocol"},
    {"SpeedTheProtocolHasNot",
     R"({"format": 1, "partners": [{"name": "A", "protocol": "X.75", "speed": 56}]})",
     "partners[0].speed: cannot be kept"},
    {"NamesALoadMerges", R"({"format": 1, "partners": [{"name": "A  ", "ip": "10.0.0.1"},
       {"name": "a", "ip": "10.0.0.2"}]})",
     "partners[1].name: a load would read its section as that of an earlier partner"},
    {"MisspeltLiteralSaysWhere", "{\"format\": 1,\n \"local\": {\"load_high\": tru}}",
     "malformed JSON at line 2, column 25"},
    {"TrailingContent", R"({"format": 1} [])", "malformed JSON"},
    {"FractionForAWholeNumber", R"({"format": 1, "local": {"channels": 2.0}})", "local.channels"},
    {"FractionForANumberOrNull", R"({"format": 1, "partners": [{"name": "A", "eaz": 2.5}]})",
     "partners[0].eaz: must be a whole number or null"},
    {"ListForAText", R"({"format": 1, "partners": [{"name": "A", "ip": ["10.0.0.1"]}]})",
     "partners[0].ip: must be a string or null"},
    {"NumberRunIntoAString", R"({"format": 1, "partners": [{"name": "A", "ip": 01".0.0.3"}]})",
     "malformed JSON"},
    {"SectionGivenTwice", R"({"format": 1, "partners": [], "partners": []})",
     "partners: is given twice"},
};

class ImportRefusals : public JsonCommands, public ::testing::WithParamInterface<RefusalCase>
{
};

// The target already holds a valid configuration, so a refusal that came after part of the import
// was saved would show as a difference in what it holds.
TEST_P(ImportRefusals, NameTheMemberAndWriteNothing)
{
    const std::string before = Saved(file);
    const Outcome outcome = Run({"import", file, "--json"}, GetParam().json);
    EXPECT_EQ(outcome.code, ExitCode::Refused);
    // With --json the refusal is still one parsable object on standard output, with the text under
    // error.message.
    const std::string message = nlohmann::json::parse(outcome.out).at("error").at("message");
    EXPECT_NE(message.find(GetParam().member), std::string::npos) << message;
    EXPECT_EQ(Saved(file), before);
}

INSTANTIATE_TEST_SUITE_P(Rows, ImportRefusals, ::testing::ValuesIn(RefusalCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(JsonCommands, CheckListsWhatTheSaveDropsAndReadablePasswords)
{
    const std::string path = WriteFile("strict.cfg", std::string("; comment\r\n") + Fixture +
                                                         "Colour = red\r\n[Unknown]\r\nA = 1\r\n");
    // Set outright rather than left to the umask: with read access for others the strict check
    // would also report the password, and the exact comparison below would fail.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write);
    // Without --strict the dropped lines are not mentioned at all.
    EXPECT_EQ(Run({"check", path}).out, "");
    const Outcome strict = Run({"check", "--strict", path});
    EXPECT_EQ(strict.code, ExitCode::Problems);
    EXPECT_EQ(strict.out, path + ":1: not kept: ; comment\n" + path +
                              ":23: not kept: Colour = red\n" + path +
                              ":24: not kept: [Unknown]\n" + path + ":25: not kept: A = 1\n");
    // Adds to the mode instead of replacing it, so the owner can still read the file.
    std::filesystem::permissions(path, std::filesystem::perms::group_read,
                                 std::filesystem::perm_options::add);
    EXPECT_NE(Run({"check", "--strict", path}).out.find("PPP password"), std::string::npos);

    const Outcome json = Run({"check", "--json", "--strict", path});
    const nlohmann::json problems = nlohmann::json::parse(json.out);
    ASSERT_TRUE(problems.is_array());
    // Dropped lines come first in the array and the password finding last, hence at(0) and back().
    EXPECT_EQ(problems.at(0).at("kind"), "not_kept");
    EXPECT_EQ(problems.at(0).at("line"), 1);
    EXPECT_EQ(problems.back().at("kind"), "password_readable");
}

// What the save writes is kept whole by the next save.
TEST_F(JsonCommands, StrictCheckOfTheSavedLayoutFindsNothing)
{
    // The example holds comments and a PPP password. The comments are gone after formatting, and
    // the text goes in by standard input, so neither gives the strict check anything to report.
    const Outcome formatted = Run({"format", NDISCFG_SOURCE_DIR "/examples/ndis.cfg"});
    const Outcome strict = Run({"check", "--strict", "-"}, formatted.out);
    EXPECT_EQ(strict.out, "");
    EXPECT_EQ(strict.code, ExitCode::Clean);
}

TEST_F(JsonCommands, CheckAsJsonSplitsTheReportIntoItsWarningsAndChecks)
{
    // Partner A has an address but names a profile that does not exist and a protocol the load
    // does not take, one warning each. Partner B lacks only the address, which is left to the
    // check.
    const std::string path =
        WriteFile("warn.cfg", "[System]\r\n[Host A]\r\nIP = 10.0.0.1\r\nTelno = 1\r\n"
                              "Profile = Nowhere\r\nProtocol = V.42\r\n[Host B]\r\nTelno = 2\r\n");
    const Outcome outcome = Run({"check", "--json", path});
    EXPECT_EQ(outcome.code, ExitCode::Problems);
    const nlohmann::json problems = nlohmann::json::parse(outcome.out);
    std::vector<std::string> kinds;
    for (const nlohmann::json& problem : problems) {
        kinds.push_back(problem.at("kind"));
    }
    // The load's warnings come before the results of the checks, so back() below is partner B's.
    EXPECT_EQ(kinds, (std::vector<std::string>{"warning", "warning", "check"}));
    EXPECT_EQ(problems.back().at("check"), "partner_without_address");
    EXPECT_EQ(problems.back().at("partner"), "B");
    // A file that cannot be opened is answered with an array as well, so a caller can parse the
    // output in the same way.
    EXPECT_EQ(nlohmann::json::parse(Run({"check", "--json", "none.cfg"}).out).at(0).at("kind"),
              "cannot_open");
}

} // namespace
} // namespace ndis
