/*
 * Tests the checking and storing of a partner's phone numbers, and compares the checks with what
 * the configuration reader makes of the same texts. CheckPhoneNumber gets the list, the entry
 * worked on and a copy flag; a null entry stands for a new number. Two numbers count as equal when
 * they agree without the letter N and regardless of case. Two tests therefore write numbers into a
 * small configuration text and read it back. StorePhoneNumber is tested on its own, with no check
 * before it.
 */
#include "config/phone_number_rules.h"

#include "config/reader.h"
#include "config/warning_log.h"
#include "resources/string_ids.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace ndis {
namespace {

PhoneNumbers Numbers(const std::vector<std::string>& numbers)
{
    PhoneNumbers list;
    for (const std::string& number : numbers) {
        list.push_back({DirIncoming | DirOutgoing, number});
    }
    return list;
}

// Maps "no problem" to NoTableText, so that accepted and refused rows can be compared through one
// id.
StringId TextIdOf(const std::optional<PhoneNumberProblem>& problem)
{
    return problem ? problem->message.id : NoTableText;
}

// Selects the arguments for the check: New passes no entry, Modify passes the entry alone, and
// Copy passes it with the copy flag set.
enum class Opened {
    New,
    Modify,
    Copy,
};

// One typed number and the text of the first check it fails. For example, "s9N9" becomes "s99"
// without its N and equals the stored "S99", so it is a duplicate; "s12n1" becomes "s121" and is
// accepted.
struct ProblemCase
{
    const char* name;
    Opened opened;
    const char* typed;
    StringId expected;
};

void PrintTo(const ProblemCase& row, std::ostream* out)
{
    *out << row.name;
}

// The working list is {"0911-1", "s12", "S99"}; Modify and Copy work on "s12".
const ProblemCase ProblemCases[] = {
    {"NewEmpty", Opened::New, "", TextNoPhoneNumber},
    {"NewOnlyLettersTheReaderDrops", Opened::New, "nNn", TextNoPhoneNumber},
    {"NewLettersMixedWithDigits", Opened::New, "n0n", NoTableText},
    {"NewSingleSign", Opened::New, "@", NoTableText},
    {"NewFresh", Opened::New, "030/1234-5", NoTableText},
    {"NewDuplicateInOtherCase", Opened::New, "s99", TextPhoneNumberExists},
    {"NewDuplicateOfTheEntryModifyWouldChange", Opened::New, "s12", TextPhoneNumberExists},
    {"NewDuplicateOnceTheReaderDropsN", Opened::New, "n0911-1", TextPhoneNumberExists},
    {"NewDuplicateWithNInsideAndOtherCase", Opened::New, "s9N9", TextPhoneNumberExists},
    {"NewLongerThanAnEntryOnceNIsDropped", Opened::New, "s12n1", NoTableText},
    {"ModifyUnchanged", Opened::Modify, "s12", NoTableText},
    {"ModifyOnlyTheCase", Opened::Modify, "S12", NoTableText},
    {"ModifyIntoAnotherEntry", Opened::Modify, "0911-1", TextPhoneNumberExists},
    {"ModifyIntoAnotherEntryInOtherCase", Opened::Modify, "s99", TextPhoneNumberExists},
    {"ModifyToEmptyIsEmptyFirst", Opened::Modify, "", TextNoPhoneNumber},
    {"ModifyToOnlyN", Opened::Modify, "N", TextNoPhoneNumber},
    {"ModifyAddingNKeepsItsOwnNumber", Opened::Modify, "ns12", NoTableText},
    {"ModifyIntoAnotherEntryWithN", Opened::Modify, "S9n9", TextPhoneNumberExists},
    {"CopyAddingOnlyN", Opened::Copy, "s1n2", TextPhoneNumberExists},
    {"CopyUnchanged", Opened::Copy, "s12", TextPhoneNumberExists},
    {"CopyOnlyTheCase", Opened::Copy, "S12", TextPhoneNumberExists},
    {"CopyChanged", Opened::Copy, "s13", NoTableText},
};

class PhoneNumberProblemTest : public testing::TestWithParam<ProblemCase>
{
};

TEST_P(PhoneNumberProblemTest, FirstFailingCheck)
{
    const ProblemCase& row = GetParam();
    const PhoneNumbers list = Numbers({"0911-1", "s12", "S99"});
    // Points at the second element, "s12". Modify may keep that number, since its own entry is no
    // duplicate; Copy is refused for it, because the original stays in the list.
    const PhoneNumberEntry* entry = row.opened == Opened::New ? nullptr : &*std::next(list.begin());
    EXPECT_EQ(TextIdOf(CheckPhoneNumber(list, entry, row.opened == Opened::Copy, row.typed)),
              row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, PhoneNumberProblemTest, testing::ValuesIn(ProblemCases),
                         [](const auto& row) { return std::string(row.param.name); });

// A number the checks let pass is one the next read of the file gives back.
TEST(PhoneNumberRules, EveryAcceptedNumberSurvivesTheReader)
{
    for (const char* typed : {"n0n", "@", "N-N", "s", "0911/1234-5*#"}) {
        ASSERT_EQ(CheckPhoneNumber({}, nullptr, false, typed), std::nullopt) << typed;
        Configuration config;
        WarningLog log;
        ReadConfigurationFile(std::string("[Host A]\nIP = 1.2.3.4\nTELNO = ") + typed + "\n",
                              config, log);
        ASSERT_EQ(config.hosts.size(), 1u);
        // Dropped letters may shorten the number, "n0n" for example to "0", so the test asks for
        // one entry that is not empty instead of the typed text.
        ASSERT_EQ(config.hosts.front().phoneNumbers.size(), 1u) << typed;
        EXPECT_FALSE(config.hosts.front().phoneNumbers.front().number.empty()) << typed;
    }
}

struct PairCase
{
    const char* name;
    const char* stored;
    const char* typed;
    bool refused;
};

void PrintTo(const PairCase& row, std::ostream* out)
{
    *out << row.name;
}

const PairCase PairCases[] = {
    {"Same", "0911-1", "0911-1", true},
    {"OtherCase", "s12", "S12", true},
    {"LeadingN", "1", "n1", true},
    {"NOnBothSides", "N1", "1n", true},
    {"NInsideAndOtherCase", "s12", "SN1n2", true},
    {"Different", "1", "12", false},
    {"DifferentDespiteN", "n1", "1n2", false},
    {"SignsDiffer", "0911-1", "0911/1", false},
};

class PhoneNumberPairTest : public testing::TestWithParam<PairCase>
{
};

// The second number is refused exactly when the reader, given both lines, makes one entry of
// them: a refused number would have merged, an accepted one keeps its own entry and direction.
TEST_P(PhoneNumberPairTest, RefusedExactlyWhenTheReaderMerges)
{
    const PairCase& row = GetParam();
    const PhoneNumbers list = Numbers({row.stored});
    const bool refused =
        TextIdOf(CheckPhoneNumber(list, nullptr, false, row.typed)) == TextPhoneNumberExists;
    EXPECT_EQ(refused, row.refused);

    Configuration config;
    WarningLog log;
    // Each line gives one direction only, so a merge shows in the direction as well as in the
    // count. "s12" and "SN1n2" end as one entry for both ways, "1" and "12" as two entries.
    ReadConfigurationFile(std::string("[Host A]\nIP = 1.2.3.4\nINCOMINGTELNO = ") + row.stored +
                              "\nOUTGOINGTELNO = " + row.typed + "\n",
                          config, log);
    ASSERT_EQ(config.hosts.size(), 1u);
    const PhoneNumbers& read = config.hosts.front().phoneNumbers;
    // Merged, the one entry serves both ways; kept apart, each serves its own.
    EXPECT_EQ(read.size(), refused ? 1u : 2u);
    for (const PhoneNumberEntry& entry : read) {
        EXPECT_EQ(entry.direction == (DirIncoming | DirOutgoing), refused) << entry.number;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, PhoneNumberPairTest, testing::ValuesIn(PairCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(PhoneNumberRules, ModifyStoresIntoTheEntryAsTyped)
{
    PhoneNumbers list = Numbers({"0911-1", "s12"});
    PhoneNumberEntry* entry = &list.back();
    // The capital S and the n are ignored when numbers are compared, but they are kept when the
    // number is stored.
    EXPECT_EQ(StorePhoneNumber(list, entry, false, "S12n", DirOutgoing), entry);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(entry->number, "S12n");
    EXPECT_EQ(entry->direction, DirOutgoing);
}

TEST(PhoneNumberRules, NewAndCopyAppendAtTheEnd)
{
    PhoneNumbers list = Numbers({"0911-1", "s12"});
    // The pointers are read again after further appends, so this test needs a list whose elements
    // stay in place while it grows.
    PhoneNumberEntry* copied = &list.front();
    // With the copy flag set, the given entry must keep its number and both directions; the typed
    // values go into the appended entry.
    PhoneNumberEntry* copy = StorePhoneNumber(list, copied, true, "0911-2", DirIncoming);
    PhoneNumberEntry* added = StorePhoneNumber(list, nullptr, false, "030", DirOutgoing);

    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(copy, &*std::next(list.begin(), 2));
    EXPECT_EQ(added, &list.back());
    EXPECT_EQ(copied->number, "0911-1");
    EXPECT_EQ(copied->direction, DirIncoming | DirOutgoing);
    EXPECT_EQ(copy->number, "0911-2");
    EXPECT_EQ(copy->direction, DirIncoming);
    EXPECT_EQ(added->number, "030");
    EXPECT_EQ(added->direction, DirOutgoing);
}

} // namespace
} // namespace ndis
