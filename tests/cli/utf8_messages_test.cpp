// Words typed in UTF-8 come back in the messages as they were typed, on standard error and in
// the JSON answer alike.
#include "cli/cli_fixture.h"
#include "cli/command_line.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace ndis {
namespace {

struct Quoted
{
    const char* name;
    std::vector<std::string> words; // "@" stands for FILE
    const char* message;            // the first line on standard error, after "ndiscfg-cli: "
};

const Quoted QuotedWords[] = {
    {"NoOption",
     {"partner", "set", "@", "K\xc3\xb6ln", "--ip", "1.2.3.4",
      "Stra\xc3\x9f"
      "e"},
     "partner set: 'Stra\xc3\x9f"
     "e' is no option"},
    {"NoPartnerToSet",
     {"partner", "set", "@",
      "D\xc3\xbc"
      "ren",
      "--ip", "1.2.3.4"},
     "partner set: --name: no partner is named D\xc3\xbc"
     "ren"},
    {"NoPartnerToShow",
     {"partner", "show", "@",
      "D\xc3\xbc"
      "ren"},
     "partner show: --name: no partner is named D\xc3\xbc"
     "ren"},
    {"NoProfile",
     {"profile", "set", "@",
      "N\xc3\xa4"
      "chte",
      "--max-fail", "3"},
     "profile set: --name: no profile is named N\xc3\xa4"
     "chte"},
    {"UnknownCommand", {"l\xc3\xb6schen", "@"}, "unknown command 'l\xc3\xb6schen'"},
    {"UnknownReadOption",
     {"partner", "list", "@",
      "--gr\xc3\xb6\xc3\x9f"
      "e"},
     "partner list: unknown option '--gr\xc3\xb6\xc3\x9f"
     "e'"},
};

class Utf8Messages : public testing::CliTest, public ::testing::WithParamInterface<Quoted>
{
};

TEST_P(Utf8Messages, QuoteTheWordsAsTyped)
{
    const std::string file =
        WriteFile("ndis.cfg", "[Host K\xf6ln]\r\nIP = 10.0.0.2\r\nTelno = 0221\r\n");
    std::vector<std::string> words = GetParam().words;
    for (std::string& word : words) {
        word = word == "@" ? file : word;
    }
    std::istringstream in;
    std::ostringstream out, err;
    RunCommandLine(words, in, out, err);
    // After the reading report, which this small file has.
    const std::string said = err.str().substr(err.str().find("ndiscfg-cli: "));
    EXPECT_EQ(said.substr(0, said.find('\n')), std::string("ndiscfg-cli: ") + GetParam().message);

    // The edits answer in JSON too, with the same text.
    if (words[0] == "partner" && words[1] == "set") {
        words.push_back("--json");
        std::ostringstream jsonOut, jsonErr;
        RunCommandLine(words, in, jsonOut, jsonErr);
        const std::string message = nlohmann::json::parse(jsonOut.str())["error"]["message"];
        EXPECT_NE(std::string(GetParam().message).find(message), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, Utf8Messages, ::testing::ValuesIn(QuotedWords),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace ndis
