// Refusals whose message asks to click something in the editor name the command that does it,
// and a check refused on a value FILE held, which no option set, says so.
#include "capi/libcapi20.h"
#include "cli/cli_fixture.h"
#include "cli/command_line.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace ndis {
namespace {

constexpr const char* Berlin =
    "[Host Berlin]\r\nIP = 10.0.0.1\r\nTelno = 030\r\nProfile = Fast\r\n";

struct HintCase
{
    const char* name;
    std::string file;
    std::vector<std::string> edit; // the command words, FILE, then these
    const char* hint;              // after "hint: ndiscfg-cli COMMAND FILE "; empty: none
    const char* fromFile = "";
};

void PrintTo(const HintCase& row, std::ostream* out)
{
    *out << row.name;
}

std::string Profile(int minConn, int maxConn)
{
    return "[Profile Fast]\r\nMinConn = " + std::to_string(minConn) +
           "\r\nMaxConn = " + std::to_string(maxConn) + "\r\nInitConn = 1\r\n";
}

const HintCase HintCases[] = {
    {"ChannelsTheProfileNeeds",
     "[System]\r\nNumChannel = 1\r\n" + Profile(1, 3) + Berlin,
     {"partner", "set", "Berlin", "--eaz", "3"},
     "local set --channels 3"},
    {"ChannelsCappedByTheControllers",
     "[System]\r\nNumChannel = 1\r\nControllerMask = 0x0001\r\n" + Profile(1, 3) + Berlin,
     {"partner", "set", "Berlin", "--eaz", "3"},
     "local set --channels 2"},
    {"ProfileBroughtDownWhereTheLocalSettingsCannotGrow",
     "[System]\r\nNumChannel = 2\r\nControllerMask = 0x0001\r\n" + Profile(1, 3) + Berlin,
     {"partner", "set", "Berlin", "--eaz", "3"},
     "profile set Fast --channels 1-2"},
    {"StaticProfileBroughtDown",
     "[System]\r\nNumChannel = 2\r\nControllerMask = 0x0001\r\n" + Profile(3, 3) + Berlin,
     {"partner", "set", "Berlin", "--eaz", "3"},
     "profile set Fast --channels 2"},
    {"PartnerWithoutAddressQuotedForTheShell",
     std::string("[System]\r\nNumChannel = 2\r\n") + Berlin +
         "[Host Frankfurt O'Neil]\r\nTelno = 069\r\n",
     {"partner", "set", "Berlin", "--eaz", "3"},
     "partner set 'Frankfurt O'\\''Neil' --ip ADDRESS"},
    {"PartnerNameTwice",
     std::string("[System]\r\nNumChannel = 2\r\n") + Berlin +
         "[Host BERLIN]\r\nIP = 10.0.0.2\r\nTelno = 031\r\n",
     {"local", "set", "--nui", "x"},
     "partner set BERLIN --name NEW-NAME"},
    {"ProfileNameTwice",
     "[System]\r\nNumChannel = 2\r\n" + Profile(1, 2) + "[Profile FAST]\r\nMaxConn = 1\r\n" +
         Berlin,
     {"local", "set", "--nui", "x"},
     "profile set FAST --name NEW-NAME"},
    {"NoClickNoHint",
     "[System]\r\nNumChannel = 2\r\n" + Profile(1, 2) + Berlin,
     {"partner", "set", "Berlin", "--ip", "300.0.0.1"},
     ""},
    {"ChannelsFromTheFile",
     "[System]\r\nNumChannel = 4\r\n" + Profile(1, 2) + Berlin,
     {"local", "set", "--ppp-id", "x", "--controllers", "0"},
     "",
     "--channels 4 comes from the file; no option of this edit set it"},
    {"ChannelsGivenAreNotFromTheFile",
     "[System]\r\nNumChannel = 2\r\n" + Profile(1, 2) + Berlin,
     {"local", "set", "--channels", "4", "--controllers", "0"},
     ""},
};

// The controllers of a machine without the library, 16 of 2 B channels, whatever this one has.
class ClickHints : public testing::CliTest, public ::testing::WithParamInterface<HintCase>
{
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        ASSERT_EQ(setenv(CapiLibraryVariable, "/nonexistent/libcapi20.so.3", 1), 0);
    }
    void TearDown() override
    {
        unsetenv(CapiLibraryVariable);
        CliTest::TearDown();
    }
};

TEST_P(ClickHints, NameTheCommandThatDoesIt)
{
    const HintCase& row = GetParam();
    const std::string file = WriteFile("ndis.cfg", row.file);
    std::vector<std::string> arguments(row.edit.begin(), row.edit.begin() + 2);
    arguments.push_back(file);
    arguments.insert(arguments.end(), row.edit.begin() + 2, row.edit.end());
    arguments.push_back("--json");
    std::istringstream in;
    std::ostringstream out, err;
    ASSERT_EQ(RunCommandLine(arguments, in, out, err), ExitCode::Refused) << err.str();
    const nlohmann::json error = nlohmann::json::parse(out.str()).at("error");
    const std::string hint = *row.hint == '\0' ? std::string() : std::string(row.hint);
    if (hint.empty()) {
        EXPECT_FALSE(error.contains("hint")) << error;
        EXPECT_EQ(err.str().find("hint:"), std::string::npos);
    } else {
        // The command's words come first, then FILE: "local set FILE --channels 3".
        const std::size_t second = hint.find(' ', hint.find(' ') + 1);
        const std::string line =
            "hint: ndiscfg-cli " + hint.substr(0, second) + " " + file + hint.substr(second);
        EXPECT_EQ(error.value("hint", ""), line);
        EXPECT_NE(err.str().find("\n" + line + "\n"), std::string::npos) << err.str();
        // The dialog's message stays as it is, with its number.
        EXPECT_TRUE(error.at("id").is_number());
    }
    EXPECT_EQ(error.value("from_file", ""), row.fromFile);
    if (*row.fromFile != '\0') {
        EXPECT_NE(err.str().find(row.fromFile), std::string::npos) << err.str();
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ClickHints, ::testing::ValuesIn(HintCases),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace ndis
