/*
 * Checks the string table and the printf-like formatting on top of it. The numbers to look up are
 * read at run time from the header in the source tree, so a newly named number is covered without
 * a change here. Known texts are compared character by character, unknown numbers must give the
 * empty text, and formatted results must hold their arguments whole. The expected texts are the
 * English ones, so no other language may be in force while these tests run.
 */
#include "resources/strings.h"

#include "resources/string_ids.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ndis {
namespace {

// The numbers the header names, read from it so that the test does not keep a copy of them.
std::vector<std::pair<std::string, int>> NamedNumbers()
{
    std::ifstream header(NDISCFG_SOURCE_DIR "/src/resources/string_ids.h");
    std::ostringstream text;
    text << header.rdbuf();
    const std::string source = text.str();
    // Matches a name beginning with Text, a decimal number and a comma: "TextX = 12," gives TextX
    // and 12. An entry without a written number or without the comma right after it is passed
    // over.
    const std::regex named(R"((Text\w+) = (\d+),)");
    std::vector<std::pair<std::string, int>> numbers;
    // The iterator refers into source and named, so both must be variables that live through the
    // loop.
    for (std::sregex_iterator it(source.begin(), source.end(), named), end; it != end; ++it) {
        numbers.emplace_back((*it)[1], std::stoi((*it)[2]));
    }
    return numbers;
}

TEST(StringTable, HoldsEveryNumberTheProgramUses)
{
    const std::vector<std::pair<std::string, int>> numbers = NamedNumbers();
    // The reading finds the names: the first of them, and about a hundred in all.
    ASSERT_GT(numbers.size(), 90u);
    // front() relies on the ASSERT above, which ends the test if the list is empty.
    EXPECT_EQ(numbers.front(), std::make_pair(std::string("TextProgramCaption"),
                                              static_cast<int>(TextProgramCaption)));
    for (const auto& [name, id] : numbers) {
        EXPECT_STRNE(StringText(static_cast<StringId>(id)), "") << name;
    }
}

TEST(StringTable, KeepsTextsExactlyWithTheirControlCharacters)
{
    struct Case
    {
        StringId id;
        const char* text;
    };
    // Spelling, spaces and line breaks must match the table exactly, so a text changed there has
    // to change here. %s and %d stay as they are because StringText fills nothing in.
    const Case cases[] = {
        {TextProgramCaption, "ZELMAR/NDIS Configuration"},
        {TextServiceFax23, "Facsimilie group 2/3"},
        {TextProtocolX75, "X.75 SLP (LAP-B)"},
        {TextSaveQuestion,
         "Save %s?\n\nIf you do not save this file now,\nyou will loose all changes made!"},
        {TextChangedNo, "NO"},
        {TextUnknownProfile,
         "Unknown profile:  %s!\n\nPlease choose a profile from profile select box;\n"
         "use 'new' to add profiles."},
        {TextDeleteProfileQuestion,
         "Delete profile %s?\n\nDo you really want to delete this profile?\n"},
        {TextTooManyPhoneNumbers,
         "To many phone numbers!\n\nYou can not enter more then %d phone numbers."},
        {TextFileFilter, "Configuration files (*.cfg)|*.cfg|All files (*.*)|*.*||"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(StringText(c.id), c.text) << c.id;
    }
}

TEST(StringTable, UnknownNumbersGiveTheEmptyText)
{
    // Numbers on either side of the named ones, in the gaps between them and beyond.
    for (const int number : {0, -1, 57344, 57346, 57512, 57630, 57669}) {
        const auto id = static_cast<StringId>(number);
        EXPECT_STREQ(StringText(id), "") << number;
        // With no template to fill, the spare argument is dropped.
        EXPECT_EQ(FormatString(id, "unused"), "") << number;
    }
}

TEST(StringFormatting, FillsTextsAndNumbersInOrder)
{
    EXPECT_EQ(FormatString(TextIpAddressExists, 10, 0, 0, 1, "Hamburg"),
              "IP address 10.0.0.1 already exists for partner Hamburg!\n\n"
              "Please enter a new IP address.");
    EXPECT_EQ(FormatString(TextChannelCountInvalid, 1, 4), "Number of channels invalid!\n\n"
                                                           "Please enter a value from 1 up to 4.");
    EXPECT_EQ(FormatText("%s=%d", "NumHost", -3), "NumHost=-3");
    EXPECT_EQ(FormatText("%s", ""), "");
}

TEST(StringFormatting, NeverCutsLongOrWindows1252Arguments)
{
    const std::string log(5000, 'x');
    const std::string path = "/home/m\xFC"
                             "ller/ndis.cfg";
    const std::string report = FormatString(TextNotInRightFormat, path.c_str(), log.c_str());
    // The two %s, four characters, give way to the arguments: path has 21 bytes and log 5000, so
    // the report is 5017 bytes longer than its template.
    EXPECT_EQ(report.size(),
              std::strlen(StringText(TextNotInRightFormat)) - 4 + path.size() + log.size());
    EXPECT_EQ(report.substr(0, path.size()), path);
    EXPECT_EQ(report.substr(report.size() - log.size()), log);
}

} // namespace
} // namespace ndis
