// The edit commands in-process: each option's values, the refusals with the dialogs' messages,
// and what reaches FILE.
#include "cli/cli_fixture.h"
#include "cli/command_line.h"
#include "config/queries.h"
#include "config/writer.h"
#include "resources/string_ids.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace ndis {
namespace {

// Local settings, two profiles, an X.75 partner with a number and a PPP partner.
constexpr const char* Fixture = "[System]\r\nNumChannel = 2\r\nIP = 10.0.0.100\r\n"
                                "X.121address = 4711\r\nPPPid = me\r\nControllerMask = 0x0003\r\n"
                                "[Profile Fast]\r\nMinConn = 1\r\nMaxConn = 2\r\nInitConn = 1\r\n"
                                "Interval = 5\r\nMaxFail = 3\r\nBlockTime = 60\r\nMinTime = 20\r\n"
                                "[Host Berlin]\r\nIP = 10.0.0.1\r\nTelno = 0301\r\n"
                                "Protocol = X.75\r\nProfile = fast\r\n"
                                "[Host Hamburg]\r\nIP = 10.0.0.2\r\nProtocol = PPP\r\n"
                                "Profile = FAST\r\nPPPid = hh\r\nPPPpasswd = old\r\n"
                                "PAP = Yes\r\nCHAP = Yes\r\n";

// What one in-process run left behind: the exit code and the full text of both output streams.
struct Outcome
{
    ExitCode code;
    std::string out;
    std::string err;
};

// Gives each test its own copy of Fixture on disk and runs commands against it. Run takes a
// complete argument list, Edit puts FILE in the right place for it, and Bytes and Loaded look at
// the file afterwards, raw or parsed.
class EditCommands : public testing::CliTest
{
protected:
    void SetUp() override
    {
        // The base class creates the directory that WriteFile writes into, so it has to run first.
        CliTest::SetUp();
        file = WriteFile("ndis.cfg", Fixture);
    }

    // Runs one command line with its own set of streams, so output of an earlier run never mixes
    // into the Outcome. The input stands in for standard input; left out, the command finds it at
    // its end at once.
    Outcome Run(std::vector<std::string> arguments, const std::string& input = "")
    {
        std::istringstream in(input);
        std::ostringstream out, err;
        const ExitCode code = RunCommandLine(arguments, in, out, err);
        return {code, out.str(), err.str()};
    }

    // `command` ("partner set") with FILE, then the words.
    Outcome Edit(const std::string& command, std::vector<std::string> words,
                 const std::string& input = "")
    {
        // Splits the command at white space so that FILE can go between it and the words: "partner
        // set" with Berlin, --eaz, 4 becomes partner, set, FILE, Berlin, --eaz, 4. The words are
        // passed on unsplit, so a value may be empty or contain spaces.
        std::istringstream split(command);
        std::vector<std::string> arguments{std::istream_iterator<std::string>(split), {}};
        arguments.push_back(file);
        arguments.insert(arguments.end(), words.begin(), words.end());
        return Run(arguments, input);
    }

    std::string Bytes() const { return testing::ReadBytes(file); }

    // Reads FILE from disk anew on each call, so a test sees what was really saved and not what a
    // command held in memory. The result is a separate copy: after another edit it has to be
    // loaded again.
    Configuration Loaded() const
    {
        Configuration config;
        config.filePath = file;
        LoadConfiguration(config);
        return config;
    }

    // The FILE that Edit, Bytes and Loaded use. A test may point it at another file before calling
    // them.
    std::string file;
};

// Changed and Unchanged both end with ExitCode::Clean; only the "changed" member of the JSON
// answer tells them apart.
enum class Expect {
    Changed,
    Unchanged,
    Refused, // exit 4
    Usage,   // exit 64
};

// One row of the option table. The last three members have defaults, so a row that is accepted can
// stop after its expectation, while a refusal gives at least the text id and the field.
struct OptionCase
{
    const char* name;
    const char* command;
    std::vector<std::string> words; // after FILE
    Expect expect;
    // The id is compared with the "id" in the JSON error, where 0 here stands for a null there and
    // not for the number 0.
    int textId = 0;          // the dialog's message of a refusal; 0 for one of the command line's
    const char* field = "";  // the member a refusal names
    // Only the edit command's row needs this; the other rows run with empty input.
    const char* script = ""; // standard input
};

void PrintTo(const OptionCase& row, std::ostream* out)
{
    *out << row.name;
}

const OptionCase OptionCases[] = {
    {"IpTaken",
     "partner set",
     {"Berlin", "--ip", "10.0.0.2"},
     Expect::Refused,
     TextIpAddressExists,
     "ip"},
    {"IpFirstOctetZero",
     "partner set",
     {"Berlin", "--ip", "0.1.2.3"},
     Expect::Refused,
     TextIpAddressInvalid,
     "ip"},
    {"IpNoAddress", "partner set", {"Berlin", "--ip", "10.0.0"}, Expect::Refused, 0, "ip"},
    {"IpOctetAbove255", "partner set", {"Berlin", "--ip", "10.0.0.256"}, Expect::Refused, 0, "ip"},
    {"IpFree", "partner set", {"Berlin", "--ip", "10.0.0.9"}, Expect::Changed},
    {"NameTaken",
     "partner set",
     {"Berlin", "--name", "HAMBURG"},
     Expect::Refused,
     TextPartnerExists,
     "name"},
    {"NameEmpty",
     "partner set",
     {"Berlin", "--name", " "},
     Expect::Refused,
     TextNoPartnerName,
     "name"},
    {"NameWithBracket", "partner set", {"Berlin", "--name", "a]b"}, Expect::Refused, 0, "name"},
    {"NameTooLong",
     "partner set",
     {"Berlin", "--name", std::string(32, 'x')},
     Expect::Refused,
     0,
     "name"},
    {"NameOutsideTheCodePage",
     "partner set",
     {"Berlin", "--name", "\xe2\x82\xac\xe4\xb8\x80"},
     Expect::Refused,
     0,
     "name"},
    {"NameWithUmlaut", "partner set", {"Berlin", "--name", "K\xc3\xb6ln"}, Expect::Changed},
    {"CallsOut", "partner set", {"Berlin", "--calls", "out"}, Expect::Changed},
    {"CallsNone", "partner set", {"Berlin", "--calls", "none"}, Expect::Refused, 0, "calls"},
    {"CallbackBothWays", "partner set", {"Berlin", "--callback", "yes"}, Expect::Changed},
    {"CallbackOneWay",
     "partner set",
     {"Berlin", "--calls", "in", "--callback", "yes"},
     Expect::Refused,
     0,
     "callback"},
    {"CallbackMaybe",
     "partner set",
     {"Berlin", "--callback", "maybe"},
     Expect::Refused,
     0,
     "callback"},
    {"ServiceByName", "partner set", {"Berlin", "--service", "btx"}, Expect::Changed},
    {"ServicePair", "partner set", {"Berlin", "--service", "8/135"}, Expect::Changed},
    {"ServiceForbiddenPair",
     "partner set",
     {"Berlin", "--service", "7/5"},
     Expect::Refused,
     TextIsdnSettingsIncorrect,
     "service"},
    {"ServiceUnknownName",
     "partner set",
     {"Berlin", "--service", "Telex"},
     Expect::Refused,
     TextIsdnSettingsIncorrect,
     "service"},
    {"ServiceIndicatorAbove16",
     "partner set",
     {"Berlin", "--service", "17/0"},
     Expect::Refused,
     0,
     "service"},
    {"EazDigit", "partner set", {"Berlin", "--eaz", "9"}, Expect::Changed},
    {"EazNone", "partner set", {"Berlin", "--eaz", "none"}, Expect::Unchanged},
    {"EazTwoDigits", "partner set", {"Berlin", "--eaz", "10"}, Expect::Refused, 0, "eaz"},
    {"ProfileInOtherCase", "partner set", {"Berlin", "--profile", "FAST"}, Expect::Changed},
    {"ProfileBuiltInDefault", "partner set", {"Berlin", "--profile", "default"}, Expect::Changed},
    {"ProfileUnknown",
     "partner set",
     {"Berlin", "--profile", "Slow"},
     Expect::Refused,
     TextUnknownProfile,
     "profile"},
    {"ProtocolByKeyword", "partner set", {"Berlin", "--protocol", "hdlc"}, Expect::Changed},
    {"ProtocolByDisplayText",
     "partner set",
     {"Berlin", "--protocol", "x.75 slp (lap-b)"},
     Expect::Unchanged},
    {"ProtocolKeywordOfOtherSpeed",
     "partner set",
     {"Berlin", "--protocol", "X.75_56"},
     Expect::Changed},
    {"ProtocolUnknown",
     "partner set",
     {"Berlin", "--protocol", "V.42"},
     Expect::Refused,
     TextUnknownProtocol,
     "protocol"},
    {"ProtocolX25WithoutAddress",
     "partner set",
     {"Berlin", "--protocol", "X.25"},
     Expect::Refused,
     TextNoX121Address,
     "x121"},
    {"ProtocolX25WithAddress",
     "partner set",
     {"Berlin", "--protocol", "X.25", "--x121", "0815"},
     Expect::Changed},
    {"X121Letters", "partner set", {"Berlin", "--x121", "08a5"}, Expect::Refused, 0, "x121"},
    {"Speed56", "partner set", {"Berlin", "--speed", "56"}, Expect::Changed},
    {"Speed128", "partner set", {"Berlin", "--speed", "128"}, Expect::Refused, 0, "speed"},
    {"PppWithoutIdButAuthenticated",
     "partner set",
     {"Hamburg", "--ppp-id", ""},
     Expect::Refused,
     TextNoPppId,
     "ppp_id"},
    {"PppWithoutIdNorAuthentication",
     "partner set",
     {"Hamburg", "--ppp-id", "", "--chap", "no", "--pap", "no"},
     Expect::Changed},
    {"PppIdWithSemicolon",
     "partner set",
     {"Hamburg", "--ppp-id", "a;b"},
     Expect::Refused,
     0,
     "ppp_id"},
    {"LineCheckOffNeedsAuthentication",
     "partner set",
     {"Hamburg", "--chap", "no", "--pap", "no", "--line-id-check", "no"},
     Expect::Refused,
     0,
     "line_id_check"},
    {"LineCheckOff", "partner set", {"Hamburg", "--line-id-check", "no"}, Expect::Changed},
    {"X75WithoutNumbers",
     "partner set",
     {"Berlin", "--delete-number", "0301"},
     Expect::Refused,
     TextNoPhoneNumberForPartner,
     "numbers"},
    {"NumberTakenInOtherDirection",
     "partner set",
     {"Berlin", "--add-number", "in:0301"},
     Expect::Refused,
     TextPhoneNumberExists,
     "add_number"},
    {"NumberTakenAsTheReaderReadsIt",
     "partner set",
     {"Berlin", "--add-number", "03n01"},
     Expect::Refused,
     TextPhoneNumberExists,
     "add_number"},
    {"NumberAlreadyThere", "partner set", {"Berlin", "--add-number", "0301"}, Expect::Unchanged},
    {"NumberChangesDirection",
     "partner set",
     {"Berlin", "--delete-number", "0301", "--add-number", "out:0301"},
     Expect::Changed},
    {"NumberOfOnlyN",
     "partner set",
     {"Berlin", "--add-number", "nN"},
     Expect::Refused,
     TextNoPhoneNumber,
     "add_number"},
    {"NumberWithLetter",
     "partner set",
     {"Berlin", "--add-number", "030x"},
     Expect::Refused,
     0,
     "add_number"},
    {"NumberDeletedThatIsNotThere",
     "partner set",
     {"Berlin", "--delete-number", "999"},
     Expect::Unchanged},
    {"PartnerUnknown", "partner set", {"Munich", "--eaz", "1"}, Expect::Refused, 0, "name"},
    {"PartnerPasswordOnTheCommandLine",
     "partner set",
     {"Hamburg", "--ppp-password", "x"},
     Expect::Usage},
    {"OptionOfAnotherCommand", "partner set", {"Berlin", "--max-fail", "3"}, Expect::Usage},
    {"OptionWithoutValue", "partner set", {"Berlin", "--eaz"}, Expect::Usage},
    {"PartnerAdded",
     "partner add",
     {"Munich", "--ip", "10.0.0.3", "--add-number", "089"},
     Expect::Changed},
    {"PartnerAddedWithoutAddress",
     "partner add",
     {"Munich", "--add-number", "089"},
     Expect::Refused,
     TextIpAddressInvalid,
     "ip"},
    {"PartnerAddedTwice",
     "partner add",
     {"berlin", "--ip", "10.0.0.3", "--add-number", "089"},
     Expect::Refused,
     TextPartnerExists,
     "name"},
    // set --create adds what is not there as add would, with add's checks, and sets the rest.
    {"SetCreatesPartner",
     "partner set",
     {"Munich", "--create", "--ip", "10.0.0.3", "--add-number", "089"},
     Expect::Changed},
    {"SetCreatesOnlyWhatAddTakes",
     "partner set",
     {"Munich", "--ip", "10.0.0.3", "--create"},
     Expect::Refused,
     TextNoPhoneNumberForPartner,
     "numbers"},
    {"SetCreateChangesPartnerThere",
     "partner set",
     {"berlin", "--create", "--eaz", "4"},
     Expect::Changed},
    {"SetCreateInScript",
     "edit",
     {},
     Expect::Changed,
     0,
     "",
     "partner set Munich --create --ip 10.0.0.3 --add-number 089\n"
     "partner set Munich --create --eaz 4\n"},
    {"SetCreateTakesNoValue", "partner set", {"Berlin", "--create=yes"}, Expect::Usage},
    {"AddTakesNoCreate",
     "partner add",
     {"Munich", "--create", "--ip", "10.0.0.3", "--add-number", "089"},
     Expect::Usage},
    {"PartnerDeleted", "partner delete", {"hamburg"}, Expect::Changed},
    {"PartnerDeletedThatIsNotThere", "partner delete", {"Munich"}, Expect::Unchanged},
    {"ProfileChannelsStatic", "profile set", {"Fast", "--channels", "2"}, Expect::Changed},
    // As the dialog's OK, the partners that name the profile in another case take its name.
    {"ProfileChannelsDynamic", "profile set", {"Fast", "--channels", "1-2"}, Expect::Changed},
    {"ProfileChannelsDescending",
     "profile set",
     {"Fast", "--channels", "2-1"},
     Expect::Refused,
     TextMaxChannelsBelowMin,
     "channels"},
    {"ProfileChannelsAbove15",
     "profile set",
     {"Fast", "--channels", "16"},
     Expect::Refused,
     0,
     "channels"},
    {"ProfileChannelsAboveTheLocalOnes",
     "profile set",
     {"Fast", "--channels", "1-3"},
     Expect::Refused,
     TextChannelLimitReport,
     "channels"},
    {"ProfileMaxFailZero",
     "profile set",
     {"Fast", "--max-fail", "0"},
     Expect::Refused,
     0,
     "max_fail"},
    {"ProfileBlockTimeZero",
     "profile set",
     {"Fast", "--block-time", "0"},
     Expect::Refused,
     TextNoBlockTime,
     "block_time"},
    {"ProfileBlockingOffNeedsNoValues",
     "profile set",
     {"Fast", "--block-time", "0", "--blocking", "no"},
     Expect::Changed},
    {"ProfileInactivityZero",
     "profile set",
     {"Fast", "--inactivity", "0"},
     Expect::Refused,
     TextNoInactivityTimeout,
     "inactivity"},
    {"ProfileInactivityOff", "profile set", {"Fast", "--inactivity", "off"}, Expect::Changed},
    {"ProfileMaxTime", "profile set", {"Fast", "--max-time", "600"}, Expect::Changed},
    {"ProfileMaxTimeTooLong",
     "profile set",
     {"Fast", "--max-time", "10000"},
     Expect::Refused,
     0,
     "max_time"},
    {"ProfileRenamedAsTheDefault",
     "profile set",
     {"Fast", "--name", "default"},
     Expect::Refused,
     TextProfileExists,
     "name"},
    {"DefaultProfileRenamed",
     "profile set",
     {"Default", "--name", "Other"},
     Expect::Refused,
     TextRenameDefault,
     "name"},
    {"DefaultProfileGetsARecord", "profile set", {"Default", "--max-fail", "9"}, Expect::Changed},
    {"ProfileAddedTwice", "profile add", {"FAST"}, Expect::Refused, TextProfileExists, "name"},
    {"ProfileAdded", "profile add", {"Slow", "--channels", "2"}, Expect::Changed},
    {"DefaultProfileDeleted", "profile delete", {"Default"}, Expect::Refused, 0, "name"},
    {"LocalChannels", "local set", {"--channels", "4"}, Expect::Changed},
    {"LocalChannelsZero", "local set", {"--channels", "0"}, Expect::Refused, 0, "channels"},
    {"LocalChannelsAboveTheControllers",
     "local set",
     {"--channels", "5"},
     Expect::Refused,
     TextChannelCountInvalid,
     "channels"},
    {"LocalNoController",
     "local set",
     {"--controllers", ""},
     Expect::Refused,
     TextNoControllerSelected,
     "controllers"},
    {"LocalControllerBeyondThoseOffered",
     "local set",
     {"--controllers", "16"},
     Expect::Refused,
     0,
     "controllers"},
    {"LocalIpNone", "local set", {"--ip", "none"}, Expect::Changed},
    {"LocalMacShort",
     "local set",
     {"--mac", "00a0c9"},
     Expect::Refused,
     TextEthernetAddressInvalid,
     "mac"},
    {"LocalMacNotHex", "local set", {"--mac", "00a0c912345g"}, Expect::Refused, 0, "mac"},
    {"LocalMacColons", "local set", {"--mac", "02:00:00:00:0a:01"}, Expect::Changed},
    {"LocalMacDashes", "local set", {"--mac", "02-00-00-00-0A-01"}, Expect::Changed},
    {"LocalMacEmptied", "local set", {"--mac", ""}, Expect::Unchanged},
    {"LocalMacMixedJoins", "local set", {"--mac", "02:00-00:00:0a:01"}, Expect::Refused, 0, "mac"},
    {"LocalMacOtherJoin", "local set", {"--mac", "02.00.00.00.0a.01"}, Expect::Refused, 0, "mac"},
    {"LocalMacOddPairs", "local set", {"--mac", "020:00:00:00:0a:1"}, Expect::Refused, 0, "mac"},
    {"LocalMacPairNotHex", "local set", {"--mac", "02:00:00:00:0g:01"}, Expect::Refused, 0, "mac"},
    {"LocalMacFivePairs", "local set", {"--mac", "02:00:00:00:0a"}, Expect::Refused, 0, "mac"},
    {"LocalX121ClearedWhileNoPartnerNeedsIt", "local set", {"--x121", ""}, Expect::Changed},
    {"LocalX121ClearedWhileAPartnerNeedsIt",
     "edit",
     {},
     Expect::Refused,
     TextEnterX121AddressQuestion,
     "x121",
     "partner set Berlin --protocol X.25 --x121 0815\nlocal set --x121 ''\n"},
};

// What an accepted row stores, as the export shows it: the member at a JSON pointer (null for
// one that is gone).
struct StoredValue
{
    const char* row;
    const char* pointer;
    const char* json;
};

const StoredValue StoredValues[] = {
    {"IpFree", "/partners/0/ip", R"("10.0.0.9")"},
    {"NameWithUmlaut", "/partners/0/name", "\"K\xc3\xb6ln\""},
    {"CallsOut", "/partners/0/calls", R"("out")"},
    {"CallbackBothWays", "/partners/0/callback", "true"},
    {"ServiceByName", "/partners/0/service", R"("5/0")"},
    {"ServicePair", "/partners/0/service", R"("8/135")"},
    {"EazDigit", "/partners/0/eaz", "9"},
    {"ProfileInOtherCase", "/partners/0/profile", R"("FAST")"},
    {"ProfileBuiltInDefault", "/partners/0/profile", R"("default")"},
    {"ProtocolByKeyword", "/partners/0/protocol", R"("HDLC")"},
    {"ProtocolKeywordOfOtherSpeed", "/partners/0/speed", "56"},
    {"ProtocolX25WithAddress", "/partners/0/x121", R"("0815")"},
    {"Speed56", "/partners/0/protocol", R"("X.75_56")"},
    {"PppWithoutIdNorAuthentication", "/partners/1/pap", "false"},
    {"LineCheckOff", "/partners/1/line_id_check", "false"},
    {"NumberChangesDirection", "/partners/0/numbers", R"([{"number":"0301","direction":"out"}])"},
    {"PartnerAdded", "/partners/2/numbers", R"([{"number":"089","direction":"both"}])"},
    {"PartnerDeleted", "/partners/1", "null"},
    {"SetCreatesPartner", "/partners/2/numbers", R"([{"number":"089","direction":"both"}])"},
    {"SetCreateChangesPartnerThere", "/partners/0/eaz", "4"},
    {"SetCreateInScript", "/partners/2/eaz", "4"},
    {"ProfileChannelsStatic", "/profiles/0/channels", R"("2")"},
    {"ProfileChannelsDynamic", "/partners/1/profile", R"("Fast")"},
    {"ProfileBlockingOffNeedsNoValues", "/profiles/0/blocking", "false"},
    {"ProfileInactivityOff", "/profiles/0/inactivity", "null"},
    {"ProfileMaxTime", "/profiles/0/max_time", "600"},
    {"DefaultProfileGetsARecord", "/profiles/1/max_fail", "9"},
    {"ProfileAdded", "/profiles/1/channels", R"("2")"},
    {"LocalChannels", "/local/channels", "4"},
    {"LocalIpNone", "/local/ip", "null"},
    {"LocalMacColons", "/local/mac", R"("020000000a01")"},
    {"LocalMacDashes", "/local/mac", R"("020000000A01")"},
    {"LocalX121ClearedWhileNoPartnerNeedsIt", "/local/x121", R"("")"},
};

class EditOptionValues : public EditCommands, public ::testing::WithParamInterface<OptionCase>
{
protected:
    // The member the row names in the export of FILE after the edit.
    nlohmann::json Stored(const StoredValue& stored)
    {
        const Outcome exported = Run({"export", file});
        const nlohmann::json json = nlohmann::json::parse(exported.out);
        const nlohmann::json::json_pointer pointer(stored.pointer);
        return json.contains(pointer) ? json.at(pointer) : nlohmann::json();
    }
};

// A dry run makes every check and says whether the save would change FILE.
TEST_P(EditOptionValues, AcceptedOrRefusedWithTheDialogsMessage)
{
    const OptionCase& row = GetParam();
    std::vector<std::string> words = {"--dry-run", "--json"};
    words.insert(words.end(), row.words.begin(), row.words.end());
    const std::string before = Bytes();
    const Outcome outcome = Edit(row.command, words, row.script);
    EXPECT_EQ(Bytes(), before);
    const ExitCode expected = row.expect == Expect::Refused ? ExitCode::Refused
                              : row.expect == Expect::Usage ? ExitCode::Usage
                                                            : ExitCode::Clean;
    ASSERT_EQ(outcome.code, expected) << outcome.err;
    if (row.expect == Expect::Usage) {
        return;
    }
    const nlohmann::json answer = nlohmann::json::parse(outcome.out);
    if (row.expect == Expect::Refused) {
        const nlohmann::json& error = answer.at("error");
        EXPECT_EQ(error.at("id"), row.textId == 0 ? nlohmann::json() : nlohmann::json(row.textId));
        EXPECT_EQ(error.at("field"), row.field);
        EXPECT_NE(outcome.err.find(std::string(row.command) + ": "), std::string::npos);
        EXPECT_EQ(answer.at("changed"), false);
        return;
    }
    EXPECT_EQ(answer.at("changed"), row.expect == Expect::Changed) << outcome.out;
    if (row.expect != Expect::Changed) {
        return;
    }
    const auto stored = std::find_if(
        std::begin(StoredValues), std::end(StoredValues),
        [&](const StoredValue& value) { return std::string_view(value.row) == row.name; });
    ASSERT_NE(stored, std::end(StoredValues)) << "no stored value for " << row.name;
    ASSERT_EQ(Edit(row.command, row.words, row.script).code, ExitCode::Clean);
    EXPECT_EQ(Stored(*stored), nlohmann::json::parse(stored->json)) << stored->pointer;
}

// Row names become test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Rows, EditOptionValues, ::testing::ValuesIn(OptionCases),
                         [](const auto& row) { return std::string(row.param.name); });

// FILE's own layout is not the save's, and still an edit that changes nothing leaves it alone.
TEST_F(EditCommands, UnchangedEditLeavesTheFileAlone)
{
    const std::string before = Bytes();
    // Taken before any edit runs, as the reference for the comparison at the end.
    const testing::FileStamp stamp = testing::StampOf(file);
    // The first edit repeats Berlin's own address. The second finds Berlin in another case and
    // repeats its number; "both" is also no change, since the record limits no direction.
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"Berlin", "--ip", "10.0.0.1", "--json"},
          std::vector<std::string>{"berlin", "--add-number", "0301", "--calls", "both"}}) {
        const Outcome outcome = Edit("partner set", words);
        EXPECT_EQ(outcome.code, ExitCode::Clean) << outcome.err;
        EXPECT_EQ(outcome.err, "");
    }
    // Deleting a partner that does not exist succeeds as an edit without effect. The comparison is
    // with the whole output, so the answer holds this one member and a line end.
    EXPECT_EQ(Edit("partner delete", {"Munich", "--json"}).out, "{\"changed\":false}\n");
    EXPECT_EQ(Bytes(), before);
    // Equal bytes alone would not show a rewrite with the same content. A file replaced by a new
    // one has another inode, and one written in place has another modification time.
    EXPECT_TRUE(testing::SameStamp(testing::StampOf(file), stamp));
}

// Whether an edit changed FILE is whether the save writes other bytes for it, for every command
// that edits: what a record added or deleted again leaves is compared with the whole file as it
// was, and so are the edits in place made before it.
struct ChangeCase
{
    const char* name;
    const char* command;
    std::vector<std::string> words;
    const char* input; // the script, or the JSON of an import; "" for the export of FILE
    // The expected answer, which is also the expected result of comparing the saved form before
    // and after the edit.
    bool changed;
};

void PrintTo(const ChangeCase& row, std::ostream* out)
{
    *out << row.name;
}

const ChangeCase ChangeCases[] = {
    {"PartnerAsItIs", "partner set", {"Berlin", "--ip", "10.0.0.1"}, "", false},
    {"PartnerMoved", "partner set", {"Berlin", "--ip", "10.0.0.9"}, "", true},
    // Its partners name it "fast" and "FAST"; they follow its name, as it stands.
    {"ProfileAsItIsTakesItsPartnersCase", "profile set", {"Fast", "--max-fail", "3"}, "", true},
    {"LocalChanged", "local set", {"--x121", "4712"}, "", true},
    {"CreatedWhenNotThere",
     "partner set",
     {"Kiel", "--create", "--ip", "10.0.0.7", "--add-number", "0431"},
     "",
     true},
    {"CreateOfOneAsItIs", "partner set", {"Berlin", "--create", "--ip", "10.0.0.1"}, "", false},
    {"Deleted", "partner delete", {"Hamburg"}, "", true},
    {"RenamedAndBack",
     "edit",
     {"-"},
     "partner set Berlin --name Bonn\npartner set Bonn --name Berlin\n",
     false},
    {"AddedAndDeleted",
     "edit",
     {"-"},
     "partner add Kiel --ip 10.0.0.7 --add-number 0431\npartner delete Kiel\n",
     false},
    {"ProfileAddedAndDeleted", "edit", {"-"}, "profile add Slow\nprofile delete Slow\n", false},
    {"CreatedAndDeleted",
     "edit",
     {"-"},
     "partner set Kiel --create --ip 10.0.0.7 --add-number 0431\npartner delete Kiel\n",
     false},
    // What changed in place before the first record added is kept by the comparison after it.
    {"MovedThenAddedAndDeleted",
     "edit",
     {"-"},
     "partner set Berlin --ip 10.0.0.9\npartner add Kiel --ip 10.0.0.7 --add-number 0431\n"
     "partner delete Kiel\n",
     true},
    {"LocalChangedThenAddedAndDeleted",
     "edit",
     {"-"},
     "local set --x121 4712\nprofile add Slow\nprofile delete Slow\n",
     true},
    {"ProfileChangedThenAddedAndDeleted",
     "edit",
     {"-"},
     "profile set Fast --max-fail 4\npartner add Kiel --ip 10.0.0.7 --add-number 0431\n"
     "partner delete Kiel\n",
     true},
    {"MovedAndBackAroundAnAdd",
     "edit",
     {"-"},
     "partner set Berlin --ip 10.0.0.9\npartner set Hamburg --ip 10.0.0.8\nprofile add Slow\n"
     "partner set Berlin --ip 10.0.0.1\npartner set Hamburg --ip 10.0.0.2\n"
     "profile delete Slow\n",
     false},
    {"ImportOfWhatItHolds", "import", {"-"}, "", false},
    {"ImportOfAnotherPartner",
     "import",
     {"-"},
     R"({"format": 1, "partners": [{"name": "Kiel", "ip": "10.0.0.7"}]})",
     true},
};

class EditChanges : public EditCommands, public ::testing::WithParamInterface<ChangeCase>
{
protected:
    // Returns the bytes a save would write for FILE as it stands now, without touching it. Fixture
    // is not laid out as a save lays it out, so comparing raw files would report layout as change;
    // loading and writing both states puts them into the same form first.
    std::string Saved() const
    {
        Configuration config = Loaded();
        StringSink sink;
        WriteConfiguration(config, sink);
        return sink.Text();
    }
};

// A dry run and a diff answer as the edit does, and leave FILE as it was.
TEST_P(EditChanges, AreWhatTheSaveWritesDifferently)
{
    const ChangeCase& row = GetParam();
    const std::string before = Bytes();
    const std::string saved = Saved();
    const std::string input = *row.input == '\0' && std::string_view(row.command) == "import"
                                  ? Run({"export", file, "--with-secrets"}).out
                                  : row.input;
    std::vector<std::string> words = row.words;
    words.push_back("--json");
    std::vector<std::string> previewed = words;
    previewed.insert(previewed.end(), {"--dry-run", "--diff"});
    const Outcome preview = Edit(row.command, previewed, input);
    ASSERT_EQ(preview.code, ExitCode::Clean) << preview.err;
    const nlohmann::json previewAnswer = nlohmann::json::parse(preview.out);
    EXPECT_EQ(previewAnswer.at("changed"), row.changed);
    EXPECT_EQ(previewAnswer.at("diff") != "", row.changed);
    EXPECT_EQ(Bytes(), before);

    const Outcome outcome = Edit(row.command, words, input);
    ASSERT_EQ(outcome.code, ExitCode::Clean) << outcome.err;
    EXPECT_EQ(nlohmann::json::parse(outcome.out).at("changed"), row.changed);
    EXPECT_EQ(Saved() != saved, row.changed);
    if (!row.changed) {
        EXPECT_EQ(Bytes(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, EditChanges, ::testing::ValuesIn(ChangeCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(EditCommands, ChangedEditSavesIt)
{
    const Outcome outcome = Edit("partner set", {"Berlin", "--ip", "10.0.0.9", "--json",
                                                 "--add-number", "in:0302", "--eaz", "4"});
    ASSERT_EQ(outcome.code, ExitCode::Clean) << outcome.err;
    EXPECT_EQ(outcome.out, "{\"changed\":true,\"also_changed\":[],\"dropped_lines\":0}\n");
    Configuration config = Loaded();
    const HostRecord& berlin = config.hosts.front();
    EXPECT_EQ(berlin.ipAddress, (IpAddress{{10, 0, 0, 9}}));
    EXPECT_EQ(berlin.localTelno, '4');
    ASSERT_EQ(berlin.phoneNumbers.size(), 2u);
    PhoneNumbers numbers = berlin.phoneNumbers;
    const PhoneNumberEntry* added = FindPhoneNumber(numbers, "0302");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->direction, DirIncoming);
    // Saved as the editor saves: a second run of the same edit finds nothing to change.
    EXPECT_EQ(Edit("partner set", {"Berlin", "--ip", "10.0.0.9", "--json"}).out,
              "{\"changed\":false}\n");
}

// A profile renamed takes every partner that names it, in whatever case, along.
TEST_F(EditCommands, RenamedProfileTakesItsPartnersInAnyCase)
{
    // The lower-case "fast" finds the profile Fast. Berlin names it "fast" and Hamburg "FAST", so
    // both partners have to end up with "Quick".
    ASSERT_EQ(Edit("profile set", {"fast", "--name", "Quick"}).code, ExitCode::Clean);
    Configuration config = Loaded();
    ASSERT_EQ(config.profiles.size(), 1u);
    EXPECT_EQ(config.profiles.front().name, "Quick");
    for (const HostRecord& host : config.hosts) {
        EXPECT_EQ(host.profile, "Quick") << host.name.c_str();
    }
    ASSERT_EQ(Edit("profile delete", {"QUICK"}).code, ExitCode::Clean);
    // The earlier copy still shows the state before the delete, so the file is read again. A
    // partner whose profile was deleted reads back with Default.
    config = Loaded();
    EXPECT_TRUE(config.profiles.empty());
    EXPECT_EQ(config.hosts.front().profile, "Default");
}

TEST_F(EditCommands, BatchWhoseLastLineIsRefusedWritesNothing)
{
    const std::string before = Bytes();
    const std::string script = "# two good lines, then one the dialog refuses\n"
                               "profile add Slow --channels 2\n"
                               "\n"
                               "partner set Berlin --profile Slow --name 'Berlin Mitte'\n"
                               "partner add \"New One\" --ip 10.0.0.2 --add-number 1\n";
    const Outcome outcome = Run({"edit", file, "-", "--json"}, script);
    EXPECT_EQ(outcome.code, ExitCode::Refused);
    const nlohmann::json answer = nlohmann::json::parse(outcome.out);
    EXPECT_EQ(answer.at("line"), 5);
    EXPECT_EQ(answer.at("error").at("id"), TextIpAddressExists);
    EXPECT_NE(outcome.err.find("edit: line 5: partner add: --ip: "), std::string::npos)
        << outcome.err;
    // The two accepted lines must leave no trace, because the batch is saved as a whole or not at
    // all.
    EXPECT_EQ(Bytes(), before);

    // Without the refused line the batch is one save.
    const std::string good = script.substr(0, script.rfind("partner add"));
    // Without the "-" the script is read from standard input just the same.
    ASSERT_EQ(Run({"edit", file}, good).code, ExitCode::Clean);
    Configuration config = Loaded();
    EXPECT_EQ(config.hosts.front().name, "Berlin Mitte");
    EXPECT_EQ(config.hosts.front().profile, "Slow");
}

// A script's lines look partners up in an index once a few have: an address a line gives up is
// free to the next, and one it takes is taken.
TEST_F(EditCommands, AddressesMovedInABatchAreFreeAndTakenAtOnce)
{
    const std::string script = "partner set Berlin --eaz 1\n"
                               "partner set Hamburg --eaz 1\n"
                               "partner set Berlin --ip 10.0.0.9\n"
                               "partner set Hamburg --ip 10.0.0.1\n"
                               "partner set Berlin --ip 10.0.0.1\n";
    const Outcome refused = Run({"edit", file, "-", "--json"}, script);
    EXPECT_EQ(refused.code, ExitCode::Refused);
    const nlohmann::json answer = nlohmann::json::parse(refused.out);
    EXPECT_EQ(answer.at("line"), 5);
    EXPECT_EQ(answer.at("error").at("id"), TextIpAddressExists);

    ASSERT_EQ(Run({"edit", file}, script.substr(0, script.rfind("partner set"))).code,
              ExitCode::Clean);
    Configuration config = Loaded();
    EXPECT_EQ(config.hosts.front().ipAddress, (IpAddress{{10, 0, 0, 9}}));
    EXPECT_EQ(config.hosts.back().ipAddress, (IpAddress{{10, 0, 0, 1}}));
}

TEST_F(EditCommands, ScriptLinesThatMakeNoEditAreWrongUsage)
{
    for (const char* line : {"partner set Berlin --eaz '1\n", "partner rename Berlin\n",
                             "partner set Berlin --json\n", "local set --ppp-password x\n"}) {
        const Outcome outcome = Run({"edit", file}, std::string("# first\n") + line);
        EXPECT_EQ(outcome.code, ExitCode::Usage) << line;
        EXPECT_NE(outcome.err.find("line 2: "), std::string::npos) << outcome.err;
    }
}

TEST_F(EditCommands, PartnerNamesMatchExactlyThenIgnoringCase)
{
    // The names differ only in case. "ulm" equals neither exactly and both when case is ignored,
    // so it is ambiguous and refused with both names in the message, while "ULM" is an exact match
    // and needs no second look. Edit uses the member, so assigning it sends the edits below to
    // this file.
    file = WriteFile("twins.cfg", "[System]\r\n[Host Ulm]\r\nIP = 10.0.0.1\r\nTelno = 1\r\n"
                                  "[Host ULM]\r\nIP = 10.0.0.2\r\nTelno = 2\r\n");
    const Outcome twice = Edit("partner set", {"ulm", "--eaz", "1"});
    EXPECT_EQ(twice.code, ExitCode::Refused);
    EXPECT_NE(twice.err.find("Ulm and ULM"), std::string::npos) << twice.err;
    // The exact name finds its partner. The reader gave both the first one's values.
    const Outcome exact =
        Edit("partner set", {"ULM", "--name", "Neu-Ulm", "--ip", "10.0.0.3", "--json"});
    EXPECT_EQ(exact.code, ExitCode::Clean) << exact.err;
    // The second record took the new name, so the exact match did not fall on Ulm, which comes
    // first in the file.
    EXPECT_EQ(Loaded().hosts.back().name, "Neu-Ulm");
}

TEST_F(EditCommands, PasswordComesFromAFileOrStandardInput)
{
    // Only the first line is the password, and its CR and LF are not part of it.
    const std::string secret = WriteFile("secret", "s3cret\r\nsecond line\n");
    ASSERT_EQ(Edit("partner set", {"Hamburg", "--ppp-password-file", secret}).code,
              ExitCode::Clean);
    // Hamburg is the last host in Fixture. The temporary Configuration lives until the end of the
    // statement, long enough for the comparison.
    EXPECT_EQ(Loaded().hosts.back().pppPassword, "s3cret");
    // A "-" takes the password from standard input, also without the line end; the space inside it
    // stays.
    ASSERT_EQ(Edit("partner set", {"Hamburg", "--ppp-password-file", "-"}, "from stdin\n").code,
              ExitCode::Clean);
    EXPECT_EQ(Loaded().hosts.back().pppPassword, "from stdin");
    // A password file that cannot be read is a refused option value, exit 4, unlike a FILE that
    // cannot be opened, which is exit 2.
    const Outcome missing =
        Edit("partner set", {"Hamburg", "--ppp-password-file", (directory / "none").string()});
    EXPECT_EQ(missing.code, ExitCode::Refused);
    // A script on standard input leaves no line there for a password.
    EXPECT_EQ(Run({"edit", file}, "partner set Hamburg --ppp-password-file -\n").code,
              ExitCode::Refused);
}

// The editor saves no file without partners: no edit or import leaves one, and FILE stays.
TEST_F(EditCommands, NoEditOrImportLeavesAFileWithoutPartners)
{
    const std::string before = Bytes();
    EXPECT_EQ(Edit("partner delete", {"Berlin"}).code, ExitCode::Clean);
    const std::string oneLeft = Bytes();
    const Outcome last = Edit("partner delete", {"Hamburg", "--json"});
    EXPECT_EQ(last.code, ExitCode::Refused);
    EXPECT_EQ(nlohmann::json::parse(last.out).at("error").at("id"), TextSaveWithoutPartner);
    EXPECT_NE(last.err.find(": no partner!"), std::string::npos) << last.err;
    EXPECT_EQ(Bytes(), oneLeft);

    file = WriteFile("ndis.cfg", before);
    const std::vector<std::vector<std::string>> refused = {
        {"edit", file, "-"},
        {"import", file, "-"},
        {"import", file, "-"},
        {"import", (directory / "new.cfg").string(), "-"},
    };
    const char* inputs[] = {"partner delete Berlin\npartner delete Hamburg\n", "{\"format\": 1}",
                            "{\"format\": 1, \"partners\": []}", "{\"format\": 1}"};
    for (std::size_t i = 0; i < refused.size(); ++i) {
        const Outcome outcome = Run(refused[i], inputs[i]);
        EXPECT_EQ(outcome.code, ExitCode::Refused) << inputs[i] << outcome.err;
        EXPECT_NE(outcome.err.find(": no partner!"), std::string::npos) << outcome.err;
    }
    EXPECT_EQ(Bytes(), before);
    EXPECT_FALSE(std::filesystem::exists(directory / "new.cfg"));
}

TEST_F(EditCommands, FileThatCannotBeOpenedIsExit2)
{
    // Goes through Run because the path differs from the member that Edit would insert.
    const Outcome outcome =
        Run({"partner", "set", (directory / "none.cfg").string(), "Berlin", "--eaz", "1"});
    EXPECT_EQ(outcome.code, ExitCode::CannotOpen);
    EXPECT_NE(outcome.err.find("No such file or directory"), std::string::npos);
    // For these commands a "-" in the place of FILE is wrong usage and is not taken as standard
    // input.
    EXPECT_EQ(Run({"partner", "set", "-", "Berlin", "--eaz", "1"}).code, ExitCode::Usage);
}

} // namespace
} // namespace ndis
