#include "resources/strings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace ndis {
namespace {

TEST(StringTable, HoldsEveryNumberTheProgramUses)
{
    const int numbers[] = {
        57345, 57400, 57401, 57402, 57403, 57404, 57405, 57406, 57407, 57408, 57409, 57410, 57411,
        57412, 57413, 57414, 57415, 57416, 57417, 57418, 57419, 57420, 57450, 57451, 57452, 57453,
        57454, 57455, 57456, 57457, 57458, 57459, 57460, 57461, 57462, 57463, 57464, 57465, 57466,
        57467, 57500, 57501, 57502, 57503, 57504, 57505, 57506, 57507, 57508, 57509, 57510, 57511,
        57513, 57514, 57515, 57516, 57520, 57521, 57522, 57523, 57524, 57525, 57526, 57527, 57528,
        57529, 57530, 57531, 57532, 57533, 57534, 57535, 57536, 57540, 57541, 57542, 57550, 57551,
        57552, 57553, 57554, 57555, 57556, 57557, 57558, 57559, 57560, 57561, 57570, 57571, 57600,
    };
    for (int id : numbers) {
        EXPECT_STRNE(StringText(id), "") << id;
    }
}

TEST(StringTable, KeepsTextsExactlyWithTheirControlCharacters)
{
    struct Case
    {
        int id;
        const char* text;
    };
    const Case cases[] = {
        {57345, "ZELMAR/NDIS Configuration"},
        {57403, "Facsimilie group 2/3"},
        {57451, "X.75 SLP (LAP-B)"},
        {57506, "Save %s?\n\nIf you do not save this file now,\nyou will loose all changes made!"},
        {57514, "NO"},
        {57523, "Unknown profile:  %s!\n\nPlease choose a profile from profile select box;\n"
                "use 'new' to add profiles."},
        {57530, "Delete profile %s?\n\nDo you really want to delete this profile?\n"},
        {57536, "To many phone numbers!\n\nYou can not enter more then %d phone numbers."},
        {57600, "Configuration files (*.cfg)|*.cfg|All files (*.*)|*.*||"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(StringText(c.id), c.text) << c.id;
    }
}

TEST(StringTable, UnknownNumbersGiveTheEmptyText)
{
    for (int id : {0, -1, 57344, 57346, 57512, 57601, 57669}) {
        EXPECT_STREQ(StringText(id), "") << id;
        EXPECT_EQ(FormatString(id, "unused"), "") << id;
    }
}

TEST(StringFormatting, FillsTextsAndNumbersInOrder)
{
    EXPECT_EQ(FormatString(57534, 10, 0, 0, 1, "Hamburg"),
              "IP address 10.0.0.1 already exists for partner Hamburg!\n\n"
              "Please enter a new IP address.");
    EXPECT_EQ(FormatString(57540, 1, 4), "Number of channels invalid!\n\n"
                                         "Please enter a value from 1 up to 4.");
    EXPECT_EQ(FormatText("%s=%d", "NumHost", -3), "NumHost=-3");
    EXPECT_EQ(FormatText("%s", ""), "");
}

TEST(StringFormatting, NeverCutsLongOrWindows1252Arguments)
{
    const std::string log(5000, 'x');
    const std::string path = "/home/m\xFC"
                             "ller/ndis.cfg";
    const std::string report = FormatString(57504, path.c_str(), log.c_str());
    EXPECT_EQ(report.size(), std::strlen(StringText(57504)) - 4 + path.size() + log.size());
    EXPECT_EQ(report.substr(0, path.size()), path);
    EXPECT_EQ(report.substr(report.size() - log.size()), log);
}

} // namespace
} // namespace ndis
