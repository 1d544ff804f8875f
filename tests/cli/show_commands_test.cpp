// The reading commands: list, show and --get, as a script or a person reads a file with them.
#include "capi/libcapi20.h"
#include "cli/cli_fixture.h"
#include "cli/command_line.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace ndis {
namespace {

// The bytes are Latin-1 (\xf6 is ö), while arguments and output in the tests are UTF-8 (\xc3\xb6).
// The colon in "Bonn: Nord" exercises the escaping of `--get` lists, and Twin and TWIN differ in
// case alone, for lookups that ignore case. Many expected values below come from these lines, so a
// change here changes them too.
constexpr const char* Fixture = "[System]\r\nNumChannel = 2\r\nIP = 10.0.0.1\r\nPPPid = me\r\n"
                                "[Profile Fast]\r\nMinConn = 1\r\nMaxConn = 2\r\nInitConn = 1\r\n"
                                "MaxFail = 3\r\nBlockTime = 60\r\n"
                                "[Host K\xf6ln]\r\nIP = 10.0.0.2\r\nProtocol = ppp\r\n"
                                "Profile = Fast\r\nPPPid = k\r\nPPPpasswd = secret\r\n"
                                "PAP = Yes\r\nTelno = 0221\r\nOutgoingTelno = 0222\r\n"
                                "[Host Bonn: Nord]\r\nIP = 10.0.0.3\r\nTelno = 0228\r\n"
                                "[Host Twin]\r\nIP = 10.0.0.4\r\nTelno = 1\r\n"
                                "[Host TWIN]\r\nIP = 10.0.0.5\r\nTelno = 2\r\n";

// Gives each test a freshly written FILE holding Fixture.
class ShowCommands : public testing::CliTest
{
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        file = WriteFile("ndis.cfg", Fixture);
    }

    using Outcome = testing::CommandOutcome;

    // Static, so it cannot fill in FILE: callers pass the whole word list, path included.
    static Outcome Run(const std::vector<std::string>& arguments, const std::string& input = "")
    {
        return testing::RunWords(arguments, input);
    }

    // The export's record of the partner of that name.
    nlohmann::json Exported(const std::string& name, bool withSecrets)
    {
        std::vector<std::string> words = {"export", file};
        if (withSecrets) {
            words.push_back("--with-secrets");
        }
        const nlohmann::json exported = nlohmann::json::parse(Run(words).out);
        // The match is exact, unlike the command's own lookup, so Twin and TWIN stay apart.
        for (const auto& partner : exported["partners"]) {
            if (partner["name"] == name) {
                return partner;
            }
        }
        // Becomes a JSON null, which equals no partner's record, so a comparison with a shown
        // partner fails.
        return nullptr;
    }

    std::string file;
};

TEST_F(ShowCommands, ShowNamesEveryFieldAsTheOptionsDoAndTheJsonAsExportDoes)
{
    const Outcome shown = Run({"partner", "show", file, "k\xc3\xb6ln"}); // found ignoring case
    EXPECT_EQ(shown.code, ExitCode::Clean) << shown.err;
    // The whole text is compared, which also proves that no ppp-password line appears without
    // `--with-secrets`. The name comes back as stored, not as typed. Fields the file leaves out
    // still get a line, such as speed 64 and the empty x121, and the outgoing number precedes the
    // other although the file has it second.
    EXPECT_EQ(shown.out, "name: K\xc3\xb6ln\nip: 10.0.0.2\ncalls: both\ncallback: no\n"
                         "service: 7/0\neaz: none\nprofile: Fast\nspeed: 64\nprotocol: ppp\nx121:\n"
                         "ppp-id: k\nchap: no\npap: yes\nline-id-check: yes\n"
                         "number: out:0222\nnumber: 0221\n");

    // Options stand anywhere after the command words.
    const Outcome json = Run({"partner", "show", "--json", file, "K\xc3\xb6ln"});
    // Both sides are parsed, so spacing and the order of members do not matter.
    EXPECT_EQ(nlohmann::json::parse(json.out), Exported("K\xc3\xb6ln", false));
    const Outcome secret =
        Run({"partner", "show", file, "K\xc3\xb6ln", "--with-secrets", "--json"});
    EXPECT_EQ(nlohmann::json::parse(secret.out), Exported("K\xc3\xb6ln", true));
    EXPECT_NE(Run({"partner", "show", file, "K\xc3\xb6ln", "--with-secrets"})
                  .out.find("ppp-password: secret\n"),
              std::string::npos);
}

TEST_F(ShowCommands, GetPrintsJustTheValuesOneALine)
{
    // Values follow the order asked for, and a field with several values takes a line for each:
    // three fields give four lines here, as Köln has two numbers.
    const Outcome got = Run({"partner", "show", file, "K\xc3\xb6ln", "--get", "ip,ppp_id,number"});
    EXPECT_EQ(got.code, ExitCode::Clean);
    EXPECT_EQ(got.out, "10.0.0.2\nk\nout:0222\n0221\n");
    // The `--get=` spelling works like the two-word one, and a field without a value prints "none"
    // so that the line count still fits the request.
    EXPECT_EQ(Run({"local", "show", file, "--get=channels,ip,mtu"}).out, "2\n10.0.0.1\nnone\n");
    // Fields may be spelled with hyphens as well as with underscores. The file sets no inactivity,
    // so the 20 is a default.
    EXPECT_EQ(
        Run({"profile", "show", file, "fast", "--get", "channels,inactivity,max-channels"}).out,
        "1\n20\n2\n");
    // The built-in default has no record, yet it is a profile the partners use.
    EXPECT_EQ(Run({"profile", "show", file, "Default", "--get", "name,channels"}).out,
              "Default\n1\n");
}

TEST_F(ShowCommands, ListsShowALineARecord)
{
    // Columns are padded by characters, not bytes: the longest name, "Bonn: Nord", has 10, plus
    // two blanks makes 12, and Köln gets 8 blanks for its 4 characters although it takes 5 bytes.
    EXPECT_EQ(Run({"partner", "list", file}).out,
              "NAME        IP        PROTOCOL  PROFILE  CALLS\n"
              "K\xc3\xb6ln        10.0.0.2  ppp       Fast     both\n"
              "Bonn: Nord  10.0.0.3  X.75      Default  both\n"
              "Twin        10.0.0.4  X.75      Default  both\n"
              "TWIN        10.0.0.4  X.75      Default  both\n"); // as a load reads twins
    // Several fields a line as nmcli -g writes them, one field as it stands.
    EXPECT_EQ(Run({"partner", "list", file, "--get", "name,ip"}).out,
              "K\xc3\xb6ln:10.0.0.2\nBonn\\: Nord:10.0.0.3\nTwin:10.0.0.4\nTWIN:10.0.0.4\n");
    // A single field needs no separator, so the colon in the name gets no backslash.
    EXPECT_EQ(Run({"partner", "list", file, "--get", "name"}).out,
              "K\xc3\xb6ln\nBonn: Nord\nTwin\nTWIN\n");
    const nlohmann::json listed =
        nlohmann::json::parse(Run({"profile", "list", "--json", file}).out);
    // The built-in Default is not listed, though `profile show` finds it. Types count in this
    // comparison: channels is a string, inactivity a number, and an unset max_time is null.
    EXPECT_EQ(listed, nlohmann::json::parse(R"([{"name": "Fast", "channels": "1",
        "blocking": true, "inactivity": 20, "max_time": null}])"));
}

struct ReadRefusal
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::vector<std::string> words; // after FILE's place is taken by "@"
    ExitCode code;
    // The complete first line of standard error, line break included.
    const char* message;
};

// Refused is for names that the file cannot settle, Usage for words that are wrong whatever the
// file holds. Twin has no password, yet asking for it without `--with-secrets` is still a usage
// error.
const ReadRefusal ReadRefusals[] = {
    {"NameNotFound",
     {"partner", "show", "@", "Berlin"},
     ExitCode::Refused,
     "ndiscfg-cli: partner show: --name: no partner is named Berlin\n"},
    {"NameOfTwoIgnoringCase",
     {"partner", "show", "@", "twin"},
     ExitCode::Refused,
     "ndiscfg-cli: partner show: --name: the name matches partners Twin and TWIN ignoring case; "
     "give one of them exactly\n"},
    {"ProfileNotFound",
     {"profile", "show", "@", "Night"},
     ExitCode::Refused,
     "ndiscfg-cli: profile show: --name: no profile is named Night\n"},
    {"UnknownOption",
     {"partner", "list", "@", "--bogus"},
     ExitCode::Usage,
     "ndiscfg-cli: partner list: unknown option '--bogus'\n"},
    {"UnknownField",
     {"local", "show", "@", "--get", "colour"},
     ExitCode::Usage,
     "ndiscfg-cli: local show: unknown field 'colour'\n"},
    {"PasswordWithoutSecrets",
     {"partner", "show", "@", "Twin", "--get", "ppp_password"},
     ExitCode::Usage,
     "ndiscfg-cli: partner show: the PPP password is shown only with --with-secrets\n"},
    {"GetWithJson",
     {"partner", "list", "@", "--get", "name", "--json"},
     ExitCode::Usage,
     "ndiscfg-cli: partner list: --get or --json, not both\n"},
    {"NoName",
     {"partner", "show", "@", "--json"},
     ExitCode::Usage,
     "ndiscfg-cli: partner show: takes FILE and NAME\n"},
};

// ShowCommands already brings the gtest base class, so only the parameter interface is added;
// TestWithParam would bring that base in twice.
class ReadRefusalRows : public ShowCommands, public ::testing::WithParamInterface<ReadRefusal>
{
};

TEST_P(ReadRefusalRows, SayWhyOnStandardErrorAndPrintNothing)
{
    // A copy, since the parameter is const and the path that replaces "@" is known only once SetUp
    // has run.
    std::vector<std::string> words = GetParam().words;
    for (std::string& word : words) {
        if (word == "@") {
            word = file;
        }
    }
    const Outcome refused = Run(words);
    EXPECT_EQ(refused.code, GetParam().code);
    EXPECT_EQ(refused.out, "");
    // Later lines are left out of the comparison. Without any line break, npos + 1 wraps to 0 and
    // the empty string left fails against the message.
    EXPECT_EQ(refused.err.substr(0, refused.err.find('\n') + 1), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Rows, ReadRefusalRows, ::testing::ValuesIn(ReadRefusals),
                         [](const auto& row) { return std::string(row.param.name); });

// Here the refusal goes to standard output as JSON, while the usage errors in the rows above leave
// it empty even with `--json`.
TEST_F(ShowCommands, AMissingNameIsAnsweredInJsonAsTheEditsAnswer)
{
    const Outcome refused = Run({"partner", "show", file, "Berlin", "--json"});
    EXPECT_EQ(refused.code, ExitCode::Refused);
    EXPECT_EQ(nlohmann::json::parse(refused.out),
              nlohmann::json::parse(R"({"changed": false, "error": {"message":
                  "no partner is named Berlin", "id": null, "field": "name"}})"));
}

TEST_F(ShowCommands, DoubleDashEndsTheOptions)
{
    const std::string odd = WriteFile("--json", Fixture);
    // `--get ip` has to stand before the double dash, because the words after it are taken as FILE
    // and NAME.
    const Outcome shown = Run({"partner", "show", "--get", "ip", "--", odd, "Twin"});
    EXPECT_EQ(shown.code, ExitCode::Clean) << shown.err;
    EXPECT_EQ(shown.out, "10.0.0.4\n");
}

TEST_F(ShowCommands, ControllersAsJsonSayWhetherADriverAnswered)
{
    // A path that does not exist keeps a driver installed on this machine out of the result.
    ASSERT_EQ(setenv(CapiLibraryVariable, "/nonexistent/libcapi20.so.3", 1), 0);
    const Outcome listed = Run({"controllers", "--json"});
    // Unset before the checks, so that a failed ASSERT cannot leave the variable to later tests in
    // the process.
    unsetenv(CapiLibraryVariable);
    EXPECT_EQ(listed.code, ExitCode::Clean);
    const nlohmann::json answer = nlohmann::json::parse(listed.out);
    EXPECT_EQ(answer["driver"], false);
    // Asserted rather than expected, because the next check indexes element 15. Numbering starts
    // at 0, so the last of the 16 is controller 15.
    ASSERT_EQ(answer["controllers"].size(), 16u);
    EXPECT_EQ(answer["controllers"][15], nlohmann::json::parse(R"({"controller": 15,
        "b_channels": 2})"));
}

} // namespace
} // namespace ndis
