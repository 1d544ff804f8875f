/*
 * Tests how PartnerMatches finds a text in a partner's name or address. A table runs search texts
 * against one partner that has both, and a separate test takes a partner whose address was not
 * set. The rows show that ASCII letters match in either case, that a byte beyond ASCII must match
 * exactly, and that an empty text finds nothing.
 */
#include "config/partner_search.h"

#include <gtest/gtest.h>

#include <ostream>

namespace ndis {
namespace {

struct SearchCase
{
    const char* name;
    const char* text;
    bool found;
};

void PrintTo(const SearchCase& row, std::ostream* stream)
{
    *stream << row.name << ": \"" << row.text << '"';
}

class PartnerSearchTable : public testing::TestWithParam<SearchCase>
{
};

// A partner "Berlin Zentr\xE4le" (Windows-1252 a-umlaut) at 10.0.12.7.
TEST_P(PartnerSearchTable, NameOrAddressContainsTheText)
{
    HostRecord partner;
    partner.name = "Berlin Zentr\xE4le";
    partner.ipAddress = IpAddress{{10, 0, 12, 7}};
    EXPECT_EQ(PartnerMatches(partner, GetParam().text), GetParam().found);
}

const SearchCase SearchCases[] = {
    {"WholeName", "Berlin Zentr\xE4le", true},
    {"MiddleOfTheNameInOtherCase", "LIN zEN", true},
    {"LetterOfTheCodePageExactly", "tr\xE4le", true},
    {"LetterOfTheCodePageInOtherCaseIsAnother", "TR\xC4LE", false},
    {"MoreThanTheName", "Berlin Zentr\xE4le 2", false},
    {"PartOfTheAddress", "0.12", true},
    {"WholeAddress", "10.0.12.7", true},
    {"AcrossNameAndAddress", "le10", false},
    {"AddressWithoutItsDots", "10012", false},
    {"Empty", "", false},
};

INSTANTIATE_TEST_SUITE_P(PartnerSearch, PartnerSearchTable, testing::ValuesIn(SearchCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(PartnerSearch, NoAddressIsNotLookedAt)
{
    HostRecord partner;
    partner.name = "Kiel";
    EXPECT_FALSE(PartnerMatches(partner, "0"));
    EXPECT_TRUE(PartnerMatches(partner, "kie"));
}

} // namespace
} // namespace ndis
