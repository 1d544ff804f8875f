// Another user changes the file system while a front end saves: the fault library's hooks swap
// the file or its folder at a call of the save, between the load and the replacement. Whatever
// is swapped in, no file but the one read is ever written, and the front end says so. Run as
// root (who may write everywhere, and on whom the swaps are aimed) and as an ordinary user.
#include "app/main_dialog.h"
#include "cli/command_line.h"
#include "fault_injection/faults.h"
#include "resources/main_template.h"
#include "resources/string_ids.h"
#include "storage/storage_fixture.h"
#include "support/fake_platform.h"

#include <QPushButton>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace ndis {
namespace {

using test_files::AttributesOf;
using test_files::ReadBytes;
using test_files::ScratchFolder;
using test_files::WriteBytes;

const std::string OldFile = "[System]\r\nNumChannel = 2\r\n"
                            "[Host Partner0]\r\nIP = 10.0.0.1\r\n"
                            "[Host Partner1]\r\nIP = 10.0.0.2\r\n"
                            "[Host Partner2]\r\nIP = 10.0.0.3\r\n";

constexpr uid_t OtherUser = 4242;

bool IsRoot()
{
    return geteuid() == 0;
}

// Gives a file or link to the other user, where this user may.
void GiveAway(const std::string& path)
{
    if (IsRoot()) {
        ASSERT_EQ(lchown(path.c_str(), OtherUser, OtherUser), 0) << path;
    }
}

void Rename(const std::string& from, const std::string& to)
{
    ASSERT_EQ(std::rename(from.c_str(), to.c_str()), 0) << from << " -> " << to;
}

// What a front end did with one save.
struct Outcome
{
    bool saved = false;
    std::string said; // standard error, or the texts of the messages shown
    std::vector<int> messages;
};

// A call of the save a swap comes before: its name and the how-manieth it is.
struct Moment
{
    const char* call;
    int nth;
};

struct FrontEnd
{
    const char* name;
    std::function<Outcome(const std::string& path, const faults::Plan& plan)> save;
    // The first is the save's first look at the file, after the load.
    std::vector<Moment> moments;
};

void PrintTo(const FrontEnd& frontEnd, std::ostream* out)
{
    *out << frontEnd.name;
}

Outcome SaveThroughTheCommandLine(const std::string& path, const faults::Plan& plan)
{
    std::ostringstream out;
    std::ostringstream err;
    faults::Arm(plan);
    const ExitCode code = RunCommandLine({"partner", "delete", path, "Partner0"}, out, err);
    faults::Disarm();
    Outcome outcome{code == ExitCode::Clean, err.str(), {}};
    // Whatever stopped it, it is a save that did not happen.
    if (!outcome.saved) {
        EXPECT_TRUE(code == ExitCode::WriteFailed || code == ExitCode::CannotOpen) << err.str();
    }
    return outcome;
}

// The editor's Save on a window that loaded the file at start; a question whether to replace
// a changed file is answered `replace`.
Outcome SaveInTheEditor(const std::string& path, const faults::Plan& plan, MessageAnswer replace)
{
    Session session;
    session.Config.filePath = path;
    FakePlatform fakes;
    MainDialog window(session, fakes.Seams(), MainDialogStart{[](ControllerInventory&) {}});
    window.LoadAtStart();
    session.Config.changed = true;
    fakes.messages.Answer(replace);
    faults::Arm(plan);
    window.control<QPushButton>(MainSave)->click();
    faults::Disarm();
    Outcome outcome{!session.Config.changed, {}, {}};
    for (const MessageBox& box : fakes.messages.shown) {
        outcome.messages.push_back(box.message.id);
        outcome.said += box.message.text;
    }
    return outcome;
}

Outcome SaveThroughTheEditor(const std::string& path, const faults::Plan& plan)
{
    return SaveInTheEditor(path, plan, MessageAnswer::No);
}

// One way the file system is changed under a save: the layout before it, the swap, and what
// must then be true of the files.
struct Swap
{
    const char* name;
    std::function<void(const ScratchFolder&)> lay;
    std::function<void(const ScratchFolder&)> swap;
    std::function<void(const ScratchFolder&)> expectUntouched;
    const char* path; // the file the front end saves, in the scratch folder
};

const Swap Swaps[] = {
    {"the folder swapped for a link to another folder",
     [](const ScratchFolder& s) {
         ASSERT_EQ(mkdir(s.File("config").c_str(), 0755), 0);
         WriteBytes(s.File("config/ndis.cfg"), OldFile, 0600);
     },
     [](const ScratchFolder& s) {
         Rename(s.File("config"), s.File("moved"));
         ASSERT_EQ(mkdir(s.File("elsewhere").c_str(), 0755), 0);
         ASSERT_EQ(symlink("elsewhere", s.File("config").c_str()), 0);
     },
     [](const ScratchFolder& s) {
         EXPECT_EQ(ReadBytes(s.File("moved/ndis.cfg")), OldFile);
         EXPECT_EQ(ReadBytes(s.File("elsewhere/ndis.cfg")), "-");
     },
     "config/ndis.cfg"},
    {"in a sticky folder every user may write to, the file swapped for another user's link to a "
     "file only its owner may write",
     [](const ScratchFolder& s) {
         ASSERT_EQ(mkdir(s.File("shared").c_str(), 0755), 0);
         ASSERT_EQ(chmod(s.File("shared").c_str(), 01777), 0);
         WriteBytes(s.File("shared/ndis.cfg"), OldFile, 0600);
         WriteBytes(s.File("secret"), "the owner's own\n", 0640);
     },
     [](const ScratchFolder& s) {
         ASSERT_EQ(unlink(s.File("shared/ndis.cfg").c_str()), 0);
         ASSERT_EQ(symlink(s.File("secret").c_str(), s.File("shared/ndis.cfg").c_str()), 0);
         GiveAway(s.File("shared/ndis.cfg"));
     },
     [](const ScratchFolder& s) { EXPECT_EQ(ReadBytes(s.File("secret")), "the owner's own\n"); },
     "shared/ndis.cfg"},
    {"in another user's folder, the file swapped for that user's file that everyone may read",
     [](const ScratchFolder& s) {
         ASSERT_EQ(mkdir(s.File("theirs").c_str(), 0777), 0);
         ASSERT_EQ(chmod(s.File("theirs").c_str(), 0777), 0);
         GiveAway(s.File("theirs"));
         WriteBytes(s.File("theirs/ndis.cfg"), OldFile, 0600);
     },
     [](const ScratchFolder& s) {
         WriteBytes(s.File("theirs/planted"), "planted\n", 0666);
         GiveAway(s.File("theirs/planted"));
         Rename(s.File("theirs/planted"), s.File("theirs/ndis.cfg"));
     },
     [](const ScratchFolder& s) {
         EXPECT_EQ(ReadBytes(s.File("theirs/ndis.cfg")), "planted\n");
         EXPECT_EQ(AttributesOf(s.File("theirs/ndis.cfg")).mode, 0666u);
     },
     "theirs/ndis.cfg"},
};

class TargetSwap : public ::testing::TestWithParam<FrontEnd>
{
};

// The swap comes just before the save first looks at the file after the load, while it reads
// the old file's attributes, and once the new file is written.
TEST_P(TargetSwap, NoFileButTheOneReadIsWritten)
{
    for (const Moment& moment : GetParam().moments) {
        for (const Swap& swap : Swaps) {
            SCOPED_TRACE(std::string(swap.name) + ", at " + moment.call + " #" +
                         std::to_string(moment.nth));
            const ScratchFolder scratch;
            ASSERT_EQ(chmod(scratch.path.c_str(), 0755), 0);
            swap.lay(scratch);
            faults::Plan plan;
            plan.hooks = {{moment.call, moment.nth, [&] { swap.swap(scratch); }}};
            const Outcome outcome = GetParam().save(scratch.File(swap.path), plan);
            EXPECT_FALSE(outcome.saved);
            EXPECT_FALSE(outcome.said.empty());
            swap.expectUntouched(scratch);
            for (const std::string& name : scratch.Names()) {
                EXPECT_FALSE(name.starts_with(".ndis.cfg.")) << "a scratch file is left";
            }
        }
    }
}

// The command line and the editor say why in their words.
TEST(TargetSwapWords, TheSaveSaysWhyItWroteNothing)
{
    const ScratchFolder scratch;
    Swaps[0].lay(scratch);
    faults::Plan plan;
    plan.hooks = {{"fdatasync", 1, [&] { Swaps[0].swap(scratch); }}};
    const std::string path = scratch.File(Swaps[0].path);
    EXPECT_EQ(SaveThroughTheCommandLine(path, plan).said,
              "ndiscfg-cli: " + path + " changed since it was read; nothing was written\n");
    const ScratchFolder again;
    Swaps[0].lay(again);
    plan.hooks = {{"fdatasync", 1, [&] { Swaps[0].swap(again); }}};
    EXPECT_EQ(SaveThroughTheEditor(again.File(Swaps[0].path), plan).messages,
              std::vector<int>{TextFileChangedSinceRead});
}

// A file swapped in while the attributes are read and swapped out again before the replacement
// gives the new file nothing: owner, mode and attributes are those of the file compared.
TEST_P(TargetSwap, AttributesComeFromTheFileCompared)
{
    const ScratchFolder scratch;
    ASSERT_EQ(chmod(scratch.path.c_str(), 0777), 0);
    const std::string path = scratch.File("ndis.cfg");
    WriteBytes(path, OldFile, 0640);
    if (setxattr(path.c_str(), "user.origin", "ours", 4, 0) != 0) {
        GTEST_SKIP() << "no user attributes on this file system";
    }
    WriteBytes(scratch.File("theirs"), OldFile, 0666);
    ASSERT_EQ(setxattr(scratch.File("theirs").c_str(), "user.origin", "theirs", 6, 0), 0);
    GiveAway(scratch.File("theirs"));
    const test_files::Attributes ours = AttributesOf(path);
    faults::Plan plan;
    plan.hooks = {{"getxattr", 1,
                   [&] {
                       Rename(path, scratch.File("ours"));
                       Rename(scratch.File("theirs"), path);
                   }},
                  {"fdatasync", 1, [&] {
                       Rename(path, scratch.File("theirs"));
                       Rename(scratch.File("ours"), path);
                   }}};
    const Outcome outcome = GetParam().save(path, plan);
    ASSERT_TRUE(outcome.saved) << outcome.said;
    const test_files::Attributes saved = AttributesOf(path);
    EXPECT_NE(saved.inode, ours.inode);
    EXPECT_EQ(saved.owner, ours.owner);
    EXPECT_EQ(saved.group, ours.group);
    EXPECT_EQ(saved.mode, ours.mode);
    EXPECT_EQ(saved.extended.at("user.origin"), "ours");
}

// A link another user planted in /tmp before anything ran: every front end refuses to read or
// write through it and says why.
TEST(PlantedLink, NoFrontEndFollowsIt)
{
    if (!IsRoot()) {
        GTEST_SKIP() << "only root can plant a link owned by another user";
    }
    const ScratchFolder scratch;
    Swaps[1].lay(scratch);
    Swaps[1].swap(scratch);
    const std::string path = scratch.File(Swaps[1].path);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunCommandLine({"check", path}, out, err), ExitCode::CannotOpen);
    EXPECT_NE(out.str().find("another user's link"), std::string::npos) << out.str();
    const Outcome edited = SaveThroughTheCommandLine(path, {});
    EXPECT_FALSE(edited.saved);
    EXPECT_EQ(edited.said, "ndiscfg-cli: " + path +
                               ": another user's link in a folder every user may write to: not "
                               "followed; the file is kept as it was\n");
    // The editor started on it says so; one that loaded the file before the link was planted
    // says so when it saves.
    EXPECT_EQ(SaveThroughTheEditor(path, {}).messages.front(), TextLinkNotFollowed);
    const ScratchFolder again;
    Swaps[1].lay(again);
    faults::Plan plan;
    plan.hooks = {{"lstat", 1, [&] { Swaps[1].swap(again); }}};
    const Outcome editor = SaveThroughTheEditor(again.File(Swaps[1].path), plan);
    EXPECT_FALSE(editor.saved);
    EXPECT_EQ(editor.messages, std::vector<int>{TextLinkNotFollowed}) << editor.said;
    Swaps[1].expectUntouched(again);
    Swaps[1].expectUntouched(scratch);
}

// Told to replace a file put in place of the one it loaded, the editor gives the new file the
// owner and mode of the file it loaded, not those of the file put there.
TEST(TargetSwapReplaced, TheNewFileHasTheLoadedFilesAttributes)
{
    const ScratchFolder scratch;
    ASSERT_EQ(chmod(scratch.path.c_str(), 0755), 0);
    Swaps[2].lay(scratch);
    const std::string path = scratch.File(Swaps[2].path);
    const test_files::Attributes loaded = AttributesOf(path);
    faults::Plan plan;
    plan.hooks = {{"flock", 1, [&] { Swaps[2].swap(scratch); }}};
    const Outcome outcome = SaveInTheEditor(path, plan, MessageAnswer::Yes);
    ASSERT_TRUE(outcome.saved);
    EXPECT_EQ(outcome.messages, std::vector<int>{TextFileChangedSinceRead});
    const test_files::Attributes saved = AttributesOf(path);
    EXPECT_EQ(saved.owner, loaded.owner);
    EXPECT_EQ(saved.group, loaded.group);
    EXPECT_EQ(saved.mode, loaded.mode);
}

INSTANTIATE_TEST_SUITE_P(
    FrontEnds, TargetSwap,
    // The command line reads under the lock: its first look
    // after the load is the save's second fstatat. The editor loaded
    // before; its save begins with the lock.
    ::testing::Values(FrontEnd{"CommandLine",
                               SaveThroughTheCommandLine,
                               {{"fstatat", 2}, {"getxattr", 1}, {"fdatasync", 1}}},
                      FrontEnd{"Editor",
                               SaveThroughTheEditor,
                               {{"flock", 1}, {"getxattr", 1}, {"fdatasync", 1}}}),
    [](const ::testing::TestParamInfo<FrontEnd>& row) { return std::string(row.param.name); });

} // namespace
} // namespace ndis
