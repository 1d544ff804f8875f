/*
 * Fixes the behaviour that callers rely on in the storage types for configuration records: texts
 * of limited length, and lists whose records stay at their address. The text tests assign, copy
 * and move values and check what is kept. The list tests hold on to the pointers that emplace_back
 * returns, erase through them and then check order, ends and surviving addresses. They also look
 * at cases next to an empty list, and at copies, which must not share records with their source.
 */
#include "config/model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ndis {
namespace {

using namespace std::string_literals;

TEST(RecordText, KeepsTheTextUpToItsCapacityAndFirstNul)
{
    // Exactly at the capacity, so it must survive whole, while full + "cut" goes over it and must
    // lose just the three extra letters.
    const std::string full(RecordText::Capacity, 'n');
    const struct
    {
        // A std::string with its own length, so that a case can hold a NUL in the middle or at the
        // start.
        std::string assigned;
        std::string kept;
    } cases[] = {
        {"", ""},          {"Office", "Office"}, {full, full}, {full + "cut", full},
        {"ab\0cd"s, "ab"}, {"\0ab"s, ""},
    };
    for (const auto& c : cases) {
        RecordText text;
        // Goes through assignment to an existing text; the InlineText below is filled by its
        // constructor instead.
        text = c.assigned;
        EXPECT_EQ(text, c.kept) << c.assigned;
        EXPECT_EQ(text.size(), c.kept.size()) << c.assigned;
        EXPECT_EQ(std::string(text.c_str()), c.kept) << c.assigned;

        InlineText<PhoneNumberCapacity> inlineText(c.assigned);
        // Deriving this from kept needs PhoneNumberCapacity to be no larger than
        // RecordText::Capacity; otherwise the longest case would keep more here than kept holds.
        EXPECT_EQ(inlineText, std::string_view(c.kept).substr(0, PhoneNumberCapacity));
    }
}

TEST(RecordText, CopiesStayApartWhenOneChanges)
{
    RecordText original("Berlin");
    std::vector<RecordText> copies(70000, original); // more holders than a block counts
    // Changed after the copies were made, so a copy that still shared its text with original would
    // turn into "Hamburg".
    original = "Hamburg";
    RecordText moved(std::move(copies.back()));
    copies.pop_back();
    EXPECT_EQ(original, "Hamburg");
    EXPECT_EQ(moved, "Berlin");
    for (const RecordText& copy : copies) {
        // ASSERT stops at the first wrong copy; EXPECT could report tens of thousands.
        ASSERT_EQ(copy, "Berlin");
    }
}

std::vector<std::string> Names(const RecordList<ProfileRecord>& list)
{
    std::vector<std::string> names;
    for (const ProfileRecord& record : list) {
        names.push_back(record.name);
    }
    return names;
}

TEST(RecordList, DeletesAnywhereWithoutMovingTheRest)
{
    RecordList<ProfileRecord> list;
    // Filled while the list still grows, so the test works only if appending never moves earlier
    // records.
    std::vector<ProfileRecord*> added;
    std::vector<std::string> expected;
    for (int i = 0; i < 300; ++i) { // across several chunks
        ProfileRecord& record = list.emplace_back();
        record.name = std::to_string(i);
        added.push_back(&record);
    }
    for (int i = 0; i < 300; ++i) {
        // Takes out every third record and also 299, which is not a multiple of 3, so that both
        // the first and the last record go. 199 of the 300 stay.
        if (i % 3 == 0 || i == 299) {
            EXPECT_TRUE(list.erase(added[static_cast<std::size_t>(i)]));
        } else {
            expected.push_back(std::to_string(i));
        }
    }
    // erase tells by its result whether the pointer names a record of this list; a deleted one and
    // one that was never in it both give false.
    EXPECT_FALSE(list.erase(added[0])); // already gone
    ProfileRecord stranger;
    EXPECT_FALSE(list.erase(&stranger));

    list.emplace_back().name = "new";
    expected.push_back("new");
    EXPECT_EQ(Names(list), expected);
    EXPECT_EQ(list.size(), expected.size());
    EXPECT_EQ(&list.front(), added[1]);
    EXPECT_EQ(list.back().name, "new");
    EXPECT_EQ(added[298]->name, "298"); // still where it was
    // "new" is last, so two steps back from the end is 298. This also walks the iterator
    // backwards.
    EXPECT_EQ(std::prev(list.end(), 2)->name, "298");

    const RecordList<ProfileRecord> copy(list);
    EXPECT_EQ(Names(copy), expected);
    EXPECT_NE(&copy.front(), &list.front());
}

TEST(RecordList, EmptiedListTakesNewRecords)
{
    RecordList<HostRecord> list;
    HostRecord* only = &list.emplace_back();
    EXPECT_TRUE(list.erase(only));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.begin(), list.end());
    list.emplace_back().name = "A";
    list.emplace_back().name = "B";
    EXPECT_EQ(list.front().name, "A");
    EXPECT_EQ(list.back().name, "B");
    list.clear();
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(list.begin(), list.end());
}

std::vector<std::string> Numbers(const PhoneNumbers& list)
{
    std::vector<std::string> numbers;
    for (const PhoneNumberEntry& entry : list) {
        numbers.push_back(entry.number);
    }
    return numbers;
}

// Places span the list's chunks and outlast deletions, so a place names the same record until
// it is deleted, and later records always have higher places.
TEST(RecordList, PlacesGrowWithTheOrderAndNameTheirRecords)
{
    RecordList<ProfileRecord> list;
    std::vector<ProfileRecord*> records;
    for (int i = 0; i < 200; ++i) { // several chunks
        records.push_back(&list.emplace_back());
        records.back()->name = std::to_string(i);
    }
    // 0 and 199 are also the first and last record, so places must hold when either end of the
    // list goes.
    for (const int deleted : {0, 15, 16, 47, 48, 199}) { // at the ends of chunks
        ASSERT_TRUE(list.erase(records[static_cast<std::size_t>(deleted)]));
    }
    std::vector<std::pair<const ProfileRecord*, std::size_t>> placed;
    list.ForEachPlaced([&placed](ProfileRecord& record, std::size_t place) {
        placed.emplace_back(&record, place);
    });
    // ASSERT, because the loop below moves the list's iterator once for each placed entry and
    // would run past the end if there were more of them.
    ASSERT_EQ(placed.size(), list.size());
    auto record = list.begin();
    for (std::size_t i = 0; i < placed.size(); ++i, ++record) {
        EXPECT_EQ(placed[i].first, &*record);
        EXPECT_EQ(list.Position(placed[i].first), placed[i].second);
        EXPECT_EQ(list.AtPosition(placed[i].second), placed[i].first);
        if (i > 0) {
            EXPECT_LT(placed[i - 1].second, placed[i].second);
        }
    }
    // Whatever Position gives for a deleted record, looking that up must not lead to another
    // record.
    EXPECT_EQ(list.AtPosition(list.Position(records[16])), nullptr) << "deleted";
    EXPECT_EQ(list.AtPosition(1u << 20), nullptr) << "never made";
    const ProfileRecord elsewhere;
    EXPECT_EQ(list.Position(&elsewhere), RecordList<ProfileRecord>::NoPosition);
}

TEST(PhoneNumbers, DeletingFirstLastAndOnlyEntryKeepsTheRing)
{
    PhoneNumbers list;
    std::vector<PhoneNumberEntry*> entries;
    for (const char* number : {"1", "2", "3", "4"}) {
        entries.push_back(&list.emplace_back());
        entries.back()->number = number;
    }
    EXPECT_TRUE(list.erase(entries[3])); // the last: appending goes after the new last
    list.emplace_back().number = "5";
    EXPECT_TRUE(list.erase(entries[0]));
    EXPECT_EQ(Numbers(list), (std::vector<std::string>{"2", "3", "5"}));
    EXPECT_EQ(&list.front(), entries[1]);
    EXPECT_EQ(list.back().number, "5");
    EXPECT_FALSE(list.erase(entries[0]));

    // Copied before the original is drained, so the last check shows that the copy owns its
    // entries.
    PhoneNumbers copy(list);
    while (!list.empty()) {
        // Erasing through back() goes down to the only entry; the push_back that follows must then
        // start the list afresh, with front and back the same entry.
        EXPECT_TRUE(list.erase(&list.back()));
    }
    list.push_back({DirIncoming, "6"});
    EXPECT_EQ(Numbers(list), (std::vector<std::string>{"6"}));
    EXPECT_EQ(list.front().direction, DirIncoming);
    EXPECT_EQ(Numbers(copy), (std::vector<std::string>{"2", "3", "5"}));
}

} // namespace
} // namespace ndis
