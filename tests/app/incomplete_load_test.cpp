// A file that memory ran out reading: the editor shows what it read and never saves it over the
// file it came from.
#include "app/main_dialog_fixture.h"
#include "resources/main_template.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "support/sanitizer.h"

#include <QPushButton>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace ndis {
namespace {

// The address space this process uses now and `room` more, as `ulimit -v` would set it, until
// the end of the scope.
class AddressSpaceLimit
{
public:
    explicit AddressSpaceLimit(std::size_t room)
    {
        getrlimit(RLIMIT_AS, &saved);
        rlimit limited = saved;
        limited.rlim_cur = InUse() + room;
        EXPECT_EQ(setrlimit(RLIMIT_AS, &limited), 0);
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &saved); }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
    static std::size_t InUse()
    {
        std::ifstream statm("/proc/self/statm");
        std::size_t pages = 0;
        statm >> pages;
        return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    }

    rlimit saved{};
};

struct stat StatusOf(const std::string& path)
{
    struct stat status
    {
    };
    EXPECT_EQ(::stat(path.c_str(), &status), 0);
    return status;
}

using IncompleteLoadTest = MainDialogFixture;

TEST_F(IncompleteLoadTest, IsShownButNeverSavedOverItsFile)
{
    if (testing::UnderSanitizer) {
        GTEST_SKIP() << "a sanitizer's shadow memory does not fit under the limit";
    }
    // Three partners, then a gigabyte more of the file, as a hole that costs no disk.
    const std::string large = WriteFile("ndis.cfg", ThreePartners);
    ASSERT_EQ(::truncate(large.c_str(), 1 << 30), 0);
    const struct stat before = StatusOf(large);
    Open(WriteFile("small.cfg", ThreePartners));
    {
        const AddressSpaceLimit limit(256 << 20);
        window->OpenFile(large);
    }
    ASSERT_EQ(fakes.messages.Ids(), std::vector<int>{TextNotInRightFormat});
    EXPECT_NE(fakes.messages.shown[0].message.text.find("cannot allocate buffer memory"),
              std::string::npos);

    // Whatever the user adds, the file keeps what the load could not hold.
    partners.onRun = [this](HostRecord*) {
        HostRecord& added = session.Config.hosts.emplace_back();
        InitHostRecord(added);
        added.name = "Added";
        added.ipAddress = IpAddress{{10, 0, 0, 9}};
        session.Config.changed = true;
        session.CurrentHost = &added;
        return DialogResult::Ok;
    };
    QTest::mouseClick(window->control<QPushButton>(MainNew), Qt::LeftButton);
    QTest::mouseClick(window->control<QPushButton>(MainSave), Qt::LeftButton);
    fakes.files.Answer(large);
    QTest::mouseClick(window->control<QPushButton>(MainSaveAs), Qt::LeftButton);
    const std::vector<int> refused = {TextNotInRightFormat, TextSaveOverIncompleteLoad,
                                      TextSaveOverIncompleteLoad};
    EXPECT_EQ(fakes.messages.Ids(), refused);
    EXPECT_EQ(fakes.messages.shown[1].message.text,
              FormatString(TextSaveOverIncompleteLoad, large.c_str()));
    EXPECT_TRUE(session.Config.changed);
    const struct stat after = StatusOf(large);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, before.st_size);

    // Another file takes what was read.
    const std::string copy = PathIn("copy.cfg");
    fakes.files.Answer(copy);
    QTest::mouseClick(window->control<QPushButton>(MainSaveAs), Qt::LeftButton);
    EXPECT_EQ(fakes.messages.Ids(), refused);
    EXPECT_NE(ReadFile(copy).find("[Host Added]"), std::string::npos);
    EXPECT_FALSE(session.Config.changed);
}

} // namespace
} // namespace ndis
