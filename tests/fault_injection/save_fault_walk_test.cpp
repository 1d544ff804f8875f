// Every file call a save makes is failed in turn, at its first, second, third... making, with
// each error a disk gives, until the save makes no more of that call. Whatever fails, the file
// is the old one or the whole new one, no scratch file stays, nobody gains access, and the front
// end says the save failed exactly when the new file is not in place.
#include "app/main_dialog.h"
#include "cli/command_line.h"
#include "config/queries.h"
#include "fault_injection/faults.h"
#include "resources/main_template.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "storage/save_file.h"
#include "storage/storage_fixture.h"
#include "support/fake_platform.h"

#include <QPushButton>

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace ndis {
namespace {

using test_files::AttributesOf;
using test_files::ReadBytes;

// Enough partners that the editor's writer hands the new file over in several blocks.
std::string ManyPartners()
{
    std::string file = "[System]\r\nNumChannel = 2\r\n";
    for (int i = 0; i < 600; ++i) {
        file += "[Host Partner" + std::to_string(i) + "]\r\nIP = 10.0." + std::to_string(i / 250) +
                "." + std::to_string(i % 250 + 1) + "\r\n";
    }
    return file;
}

const std::string OldFile = ManyPartners();

// What a front end told its user about one save.
struct Outcome
{
    bool inPlace = false;            // it counts the save as done
    bool failureReported = false;    // it said the save did not happen
    bool notDurableReported = false; // it said the save may not survive a power failure
    bool attributesReported = false; // it said which attributes could not be kept
    std::map<std::string, int> made; // the file calls of the save, by name
};

// One way a user saves. It arms the fault library with `plan` just before the save and disarms
// it right after, before anything else it does.
struct FrontEnd
{
    const char* name;
    std::function<Outcome(const std::string& path, const faults::Plan& plan)> save;
};

void PrintTo(const FrontEnd& frontEnd, std::ostream* out)
{
    *out << frontEnd.name;
}

// The save as the command line and anything else without a window calls it.
Outcome SaveThroughTheCore(const std::string& path, const faults::Plan& plan)
{
    Configuration config;
    config.filePath = path;
    LoadConfiguration(config);
    faults::Arm(plan);
    const SaveResult result = SaveConfiguration(config, path);
    std::map<std::string, int> made = faults::Disarm();
    return {result.InPlace(), !result.InPlace(), result.status == SaveStatus::SavedNotDurable,
            !result.attributesNotKept.empty(), std::move(made)};
}

// The editor's Save button, on a window that loaded the file: the messages it showed, whether
// it counts the file as saved, and the file calls made.
struct EditorSave
{
    std::vector<MessageBox> shown;
    bool saved = false;
    std::map<std::string, int> made;

    bool Showed(int id) const
    {
        return std::any_of(shown.begin(), shown.end(),
                           [id](const MessageBox& box) { return box.message.id == id; });
    }
};

EditorSave SaveInTheEditor(const std::string& path, const faults::Plan& plan)
{
    Session session;
    FakePlatform fakes;
    session.Config.filePath = path;
    MainDialog window(session, fakes.Seams(), MainDialogStart{[](ControllerInventory&) {}});
    window.LoadAtStart();
    session.Config.changed = true;
    faults::Arm(plan);
    window.control<QPushButton>(MainSave)->click();
    EditorSave save;
    save.made = faults::Disarm();
    save.shown = fakes.messages.shown;
    save.saved = !session.Config.changed;
    return save;
}

Outcome SaveThroughTheEditor(const std::string& path, const faults::Plan& plan)
{
    EditorSave save = SaveInTheEditor(path, plan);
    // A failed look at the file may read as a change someone made: the question, unanswered,
    // says No, and that is the user's report too.
    const bool failureReported = save.Showed(TextSaveError) || save.Showed(TextSaveCannotOpen) ||
                                 save.Showed(TextFileChangedSinceRead);
    return {save.saved, failureReported, save.Showed(TextSaveNotDurable),
            save.Showed(TextSaveAttributesNotKept), std::move(save.made)};
}

// A writing command of ndiscfg-cli, run in-process: its exit status says whether it saved, and
// its standard error says what the save could not do.
Outcome SaveThroughTheCommandLine(const std::string& path, const faults::Plan& plan)
{
    std::ostringstream out;
    std::ostringstream err;
    faults::Arm(plan);
    const ExitCode code = RunCommandLine({"partner", "delete", path, "Partner0"}, out, err);
    std::map<std::string, int> made = faults::Disarm();
    const std::string said = err.str();
    return {code == ExitCode::Clean, code != ExitCode::Clean,
            said.find("power failure") != std::string::npos,
            said.find("could not keep") != std::string::npos, std::move(made)};
}

// What a user with these ids may do with the file at `path`: bit 0 read, bit 1 write.
int AccessFor(const std::string& path, uid_t user, const std::vector<gid_t>& groups)
{
    const pid_t child = fork();
    if (child == 0) {
        if (setgroups(groups.size(), groups.data()) != 0 || setgid(groups.front()) != 0 ||
            setuid(user) != 0) {
            _exit(100);
        }
        const int access = (faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) == 0 ? 1 : 0) |
                           (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 2 : 0);
        _exit(access);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

struct Probe
{
    const char* who;
    uid_t user;
    std::vector<gid_t> groups;
};

// The owner, a member of the owning group, the named user in the owning group and out of it,
// and anyone else.
const Probe Probes[] = {
    {"owner", 4242, {4343}},
    {"group member", 5000, {4343}},
    {"named user in the group", 1234, {4343}},
    {"named user", 1234, {1234}},
    {"anyone", 6000, {6000}},
};

std::map<std::string, int> AccessOfEveryone(const std::string& path)
{
    std::map<std::string, int> access;
    for (const Probe& probe : Probes) {
        access[probe.who] = AccessFor(path, probe.user, probe.groups);
    }
    return access;
}

// The old file each save replaces, made afresh for every save.
class SaveOverOldFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(chmod(folder.path.c_str(), 0755), 0); // for the probes
        path = folder.File("ndis.cfg");
        aclSupported = ResetOldFile();
        if (!aclSupported) {
            std::cerr << "this file system takes no ACL: the walk runs without one\n";
        }
        old = AttributesOf(path);
        if (geteuid() == 0) {
            oldAccess = AccessOfEveryone(path);
        } else {
            std::cerr << "not root: access is compared by the mode bits only\n";
        }
    }

    // The old file as each run finds it: given away to another owner where this user may,
    // with a user attribute and an ACL whose mask is wider than the owning group's entry.
    // False when the file system takes no ACL.
    bool ResetOldFile()
    {
        unlink(path.c_str());
        test_files::WriteBytes(path, OldFile, 0640);
        if (geteuid() == 0) {
            EXPECT_EQ(chown(path.c_str(), 4242, 4343), 0);
        }
        setxattr(path.c_str(), "user.origin", "kept", 4, 0);
        return test_files::SetAcl(path, test_files::WriterUser1234());
    }

    // Nobody may do more with the new file than with the old.
    void ExpectNoWiderAccess(const test_files::Attributes& now)
    {
        if (geteuid() == 0) {
            const std::map<std::string, int> access = AccessOfEveryone(path);
            for (const auto& [who, rights] : access) {
                EXPECT_EQ(rights & ~oldAccess[who], 0) << who;
            }
        } else {
            EXPECT_EQ(now.mode & ~old.mode, 0u);
        }
    }

    // What the run left is the old file or the whole new one, alone in its folder, and the
    // front end said which.
    void ExpectOldOrNew(const Outcome& outcome, const std::string& saved)
    {
        const std::string now = ReadBytes(path);
        ASSERT_TRUE(now == OldFile || now == saved) << "a mix of " << now.size() << " bytes";
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"ndis.cfg"});
        EXPECT_EQ(outcome.inPlace, now == saved);
        EXPECT_EQ(outcome.failureReported, now == OldFile);
        const test_files::Attributes attributes = AttributesOf(path);
        ExpectNoWiderAccess(attributes);
        if (now == saved && (attributes.owner != old.owner || attributes.group != old.group ||
                             attributes.mode != old.mode || attributes.extended != old.extended)) {
            EXPECT_TRUE(outcome.attributesReported);
        }
    }

    test_files::ScratchFolder folder;
    std::string path;
    bool aclSupported = false;
    test_files::Attributes old;
    std::map<std::string, int> oldAccess;
};

class SaveFaultWalk : public SaveOverOldFile, public ::testing::WithParamInterface<FrontEnd>
{
};

TEST_P(SaveFaultWalk, EveryFailedCallLeavesTheOldFileOrTheNewOneAndSaysWhich)
{
    struct Fault
    {
        const char* name;
        int error;
        bool shortWrite;
    };
    const Fault faultsGiven[] = {{"EIO", EIO, false},
                                 {"ENOSPC", ENOSPC, false},
                                 {"EINTR", EINTR, false},
                                 {"a short write", 0, true}};
    const std::set<std::string> mustFail = {"write", "fdatasync", "linkat", "renameat"};
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed new file" : "new file under a scratch name");
        ResetOldFile();
        Outcome clean = GetParam().save(path, {"", 0, 0, false, !unnamed});
        ASSERT_TRUE(clean.inPlace);
        ASSERT_FALSE(clean.attributesReported);
        const std::string saved = ReadBytes(path);
        ASSERT_NE(saved, OldFile);
        // The library sees every kind of call the save makes.
        for (const char* call :
             {"open", "openat", "write", "fdatasync", "close", "renameat", "fsync", "fchown",
              "fchmod", "getxattr", "listxattr", "fsetxattr", "lstat", "fstatat"}) {
            EXPECT_GT(clean.made[call], 0) << call;
        }
        EXPECT_EQ(clean.made["linkat"] > 0, unnamed);

        for (const char* const* call = faults::Calls(); *call; ++call) {
            for (const Fault& fault : faultsGiven) {
                if (fault.shortWrite && std::string(*call) != "write") {
                    continue;
                }
                for (int nth = 1;; ++nth) {
                    SCOPED_TRACE(std::string(*call) + " #" + std::to_string(nth) + ": " +
                                 fault.name);
                    ResetOldFile();
                    Outcome outcome = GetParam().save(
                        path, {*call, nth, fault.error, fault.shortWrite, !unnamed});
                    ExpectOldOrNew(outcome, saved);
                    const bool struck = outcome.made[*call] >= nth;
                    if (struck && std::string(*call) == "write" &&
                        (fault.shortWrite || fault.error == EINTR)) {
                        EXPECT_TRUE(outcome.inPlace) << "a write is taken up again";
                    }
                    // A failed write, sync of the file, link or rename keeps the old file.
                    if (struck && fault.error != EINTR && !fault.shortWrite &&
                        mustFail.count(*call) != 0) {
                        EXPECT_FALSE(outcome.inPlace);
                    }
                    // Only the folder is synced, after the rename: the new file stands.
                    if (struck && fault.error != EINTR && std::string(*call) == "fsync") {
                        EXPECT_TRUE(outcome.notDurableReported);
                    }
                    if (outcome.notDurableReported) {
                        EXPECT_EQ(std::string(*call), "fsync");
                    }
                    if (HasFailure() || !struck) {
                        break;
                    }
                }
                if (HasFailure()) {
                    return;
                }
            }
        }
    }
}

// What the user reads when the save stands but not all of it as wished.
TEST_F(SaveOverOldFile, TheEditorSaysWhatTheSaveCouldNotDo)
{
    if (!aclSupported) {
        GTEST_SKIP() << "this file system takes no ACL";
    }
    struct Case
    {
        const char* name;
        faults::Plan plan;
        Message expected;
    };
    const Case cases[] = {
        {"the ACL not copied",
         {"fsetxattr", 1, EIO},
         FormatMessage(TextSaveAttributesNotKept, path.c_str(), "ACL")},
        {"the folder not synced",
         {"fsync", 1, EIO},
         FormatMessage(TextSaveNotDurable, path.c_str())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetOldFile();
        const EditorSave save = SaveInTheEditor(path, c.plan);
        EXPECT_TRUE(save.saved);
        ASSERT_EQ(save.shown.size(), 1u);
        EXPECT_EQ(save.shown[0].message, c.expected);
        EXPECT_EQ(save.shown[0].icon, MessageIcon::Exclamation);
    }
}

INSTANTIATE_TEST_SUITE_P(FrontEnds, SaveFaultWalk,
                         ::testing::Values(FrontEnd{"Core", SaveThroughTheCore},
                                           FrontEnd{"Editor", SaveThroughTheEditor},
                                           FrontEnd{"CommandLine", SaveThroughTheCommandLine}),
                         [](const ::testing::TestParamInfo<FrontEnd>& row) {
                             return std::string(row.param.name);
                         });

} // namespace
} // namespace ndis
