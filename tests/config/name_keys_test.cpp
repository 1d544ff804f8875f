#include "config/name_keys.h"

#include "config/model.h"
#include "support/records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ndis {
namespace {

// The hash reads eight bytes at a time, so case is folded at every place of a word and of the
// bytes after the last whole one; letters of the code page above ASCII keep their case. A name
// kept with its hash is found by a text too.
TEST(NameMap, FindsANameInAnyAsciiCaseOnly)
{
    struct Case
    {
        const char* stored;
        const char* asked;
        bool found;
    };
    const Case cases[] = {
        {"host", "HOST", true},
        {"Zentrale", "zENTRALE", true},                   // eight bytes, one whole word
        {"Zentrale1", "ZENTRALE1", true},                 // a word and one byte after it
        {"Aussenstelle Nord", "aussenstelle nORD", true}, // two words and one after
        {"K\xf6ln", "K\xd6LN", false},                    // ö and Ö are other letters
        {"Host A", "Host A ", false},                     // blanks count
        {"@[`{", "`{@[", false},                          // beside the letters, not letters
    };
    for (const Case& row : cases) {
        NameMap<int> map;
        map.emplace(row.stored, 1);
        EXPECT_EQ(map.contains(row.asked), row.found) << row.stored << " / " << row.asked;
        NameMap<int, HashedName> hashed;
        hashed.emplace(HashedName(row.stored), 1);
        EXPECT_EQ(hashed.contains(HashedName(row.asked)), row.found) << row.stored;
        EXPECT_EQ(hashed.contains(row.asked), row.found) << row.stored << " asked as a text";
    }
}

TEST(NameMap, KeepsTheFirstOfANameInsertedTwiceAndAllAsItGrows)
{
    std::vector<std::string> names;
    for (int i = 0; i < 20000; ++i) {
        names.push_back("Host " + std::to_string(i));
    }
    NameMap<int> map;
    for (std::size_t i = 0; i < names.size(); ++i) {
        ASSERT_TRUE(map.try_emplace(names[i], static_cast<int>(i)).second);
    }
    EXPECT_FALSE(map.try_emplace("HOST 7", -1).second);
    ASSERT_EQ(map.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string upper = names[i];
        upper[1] = 'O';
        ASSERT_EQ(map.at(upper), static_cast<int>(i)) << upper;
    }
}

// Records are kept by the name they hold and looked up by a text.
TEST(NameSet, OfRecordsIsLookedUpByText)
{
    Configuration config;
    HostRecord& kiel = AddHost(config, "Kiel");
    NameSet<HostRecord*, HeldName> names;
    names.insert(&kiel);
    names.insert(&AddHost(config, "Bonn"));
    EXPECT_FALSE(names.insert(&AddHost(config, "KIEL")).second);
    EXPECT_EQ(*names.find("kiel"), &kiel);
    EXPECT_FALSE(names.contains("Kie"));
}

} // namespace
} // namespace ndis
