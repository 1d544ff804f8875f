#include "config/name_keys.h"

#include "config/model.h"
#include "support/records.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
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
        const auto found = map.find(upper);
        ASSERT_TRUE(found != map.end() && found->second == static_cast<int>(i)) << upper;
    }
}

// Hands out a few allocations, then fails as memory that has run out does.
template <typename T> struct Rationed
{
    using value_type = T;

    explicit Rationed(int* allocationsLeft) : left(allocationsLeft) {}
    template <typename U> Rationed(const Rationed<U>& other) : left(other.left) {}

    T* allocate(std::size_t count)
    {
        if (--*left < 0) {
            throw std::bad_alloc();
        }
        return std::allocator<T>{}.allocate(count);
    }
    void deallocate(T* block, std::size_t count) { std::allocator<T>{}.deallocate(block, count); }
    bool operator==(const Rationed& other) const { return left == other.left; }

    int* left;
};

TEST(NameSet, RunningOutOfMemoryAsItGrowsKeepsWhatItHeld)
{
    using Keys = NameKeys<std::identity>;
    using Set =
        SafeGrowth<absl::flat_hash_set<std::string_view, Keys, Keys, Rationed<std::string_view>>>;
    std::vector<std::string> names;
    for (int i = 0; i < 1000; ++i) {
        names.push_back("Host " + std::to_string(i));
    }
    int allocationsLeft = 4;
    Set set(0, Keys{}, Keys{}, Rationed<std::string_view>(&allocationsLeft));
    std::size_t held = 0;
    EXPECT_THROW(
        for (const std::string& name
             : names) {
            set.insert(name);
            ++held;
        },
        std::bad_alloc);
    ASSERT_GT(held, 0u);
    EXPECT_EQ(set.size(), held);
    for (std::size_t i = 0; i < held; ++i) {
        EXPECT_TRUE(set.contains(names[i])) << names[i];
    }
}

// Erased entries may leave their slots marked taken: a table kept near full by erasing and
// inserting must still grow only as it says, so that running out of memory leaves it whole.
TEST(NameSet, RunningOutOfMemoryAfterErasuresKeepsWhatItHeld)
{
    using Keys = NameKeys<std::identity>;
    using Set =
        SafeGrowth<absl::flat_hash_set<std::string_view, Keys, Keys, Rationed<std::string_view>>>;
    std::vector<std::string> names;
    for (int i = 0; i < 20000; ++i) {
        names.push_back("Host " + std::to_string(i));
    }
    int allocationsLeft = 1000;
    Set set(0, Keys{}, Keys{}, Rationed<std::string_view>(&allocationsLeft));
    for (std::size_t i = 0; i < 1000; ++i) {
        set.insert(names[i]);
    }
    allocationsLeft = 0;
    // One in, one out: the size stays, the erased slots pile up.
    std::size_t first = 0;
    std::size_t next = 1000;
    EXPECT_THROW(
        for (; next < names.size(); ++next) {
            set.insert(names[next]);
            set.erase(set.find(names[first++]));
        },
        std::bad_alloc);
    EXPECT_EQ(set.size(), next - first);
    for (std::size_t i = first; i < next; ++i) {
        EXPECT_TRUE(set.contains(names[i])) << names[i];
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
