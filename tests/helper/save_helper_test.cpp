// The built helper, run as pkexec runs it: bytes on standard input, the target and what the
// editor loaded as arguments. Whatever it refuses, it changes nothing.
#include "config/reader.h"
#include "config/warning_log.h"
#include "config/writer.h"
#include "helper/helper_exit.h"
#include "storage/storage_fixture.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ndis {
namespace {

using test_files::ReadBytes;
using test_files::ScratchFolder;
using test_files::WriteBytes;

const std::string Helper = NDISCFG_BINARY_DIR "/bin/ndiscfg-save-helper";

// What the writer makes of `text`, which reads back to the same bytes.
std::string Canonical(const std::string& text)
{
    Configuration config;
    WarningLog log;
    ReadConfigurationFile(text, config, log);
    StringSink sink;
    WriteConfiguration(config, sink);
    return sink.Text();
}

// Loaded and Edited are built from this string during static initialisation, which follows the
// order of definition within a file, so it must stay above them.
const std::string Local = "[System]\r\nNumChannel = 2\r\nX.121address = 2624501\r\n"
                          "PPPid = hamburg\r\n";
const std::string Loaded = Canonical(Local + "[Host A]\r\nIP = 10.0.0.1\r\n");
const std::string Edited =
    Canonical(Local + "[Host A]\r\nIP = 10.0.0.1\r\n[Host B]\r\nIP = 10.0.0.2\r\n");

// Identifies a file as device and inode, so device 5 and inode 12 give "5:12". Because stat
// follows links, a link yields the identity of the file it points to.
std::string Node(const std::filesystem::path& path)
{
    struct stat status
    {
    };
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
}

struct HelperRun
{
    // Stays -1 unless the helper exits by itself; an end by a signal is reported as -1 too.
    int status = -1;
    std::string error;
};

// Runs the helper to its end with files as its standard input and error. Unlike pipes, these
// cannot fill up and leave parent and child waiting for each other.
HelperRun RunHelper(const std::vector<std::string>& arguments, const std::string& input)
{
    // A folder apart from the test's own, so that these two files do not appear in the Tree
    // snapshots.
    ScratchFolder io;
    WriteBytes(io.File("in"), input, 0600);
    const int in = open(io.File("in").c_str(), O_RDONLY | O_CLOEXEC);
    const int err = open(io.File("err").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    // The array holds pointers into Helper and the caller's strings, which must outlive the execv
    // call. The casts only satisfy its signature; execv does not modify the strings.
    std::vector<char*> argv{const_cast<char*>(Helper.c_str())};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // The copies dup2 makes do not inherit O_CLOEXEC, so descriptors 0 and 2 survive execv
        // while the originals close.
        dup2(in, STDIN_FILENO);
        dup2(err, STDERR_FILENO);
        execv(Helper.c_str(), argv.data());
        // Reached only if execv fails. _exit skips the exit handlers and stream buffers copied
        // from the test process, which exit would run and flush a second time.
        _exit(99);
    }
    close(in);
    close(err);
    int status = 0;
    // Waiting first ensures that the error file is complete when it is read below.
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(io.File("err"))};
}

// Every entry under a folder with what it holds: its kind, inode, mode, owner and bytes.
std::map<std::string, std::string> Tree(const std::filesystem::path& root)
{
    std::map<std::string, std::string> tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        struct stat status
        {
        };
        // lstat records a link itself rather than its target, so a link replaced by a plain file
        // shows up.
        lstat(entry.path().c_str(), &status);
        std::string held = std::to_string(status.st_mode) + " " + std::to_string(status.st_ino) +
                           " " + std::to_string(status.st_uid) + ":" +
                           std::to_string(status.st_gid);
        // Only regular files are read: opening a fifo that has no writer would block the test.
        if (S_ISREG(status.st_mode)) {
            held += " " + ReadBytes(entry.path());
        }
        tree[entry.path().lexically_relative(root).string()] = held;
    }
    return tree;
}

// One call: the helper's arguments and its standard input, set up in a scratch folder.
struct Call
{
    std::vector<std::string> arguments;
    std::string bytes = Edited;
    // The test closes this descriptor after the run; -1 means that no lock is held.
    int lockedFolder = -1; // a folder another writer holds the writers' lock of meanwhile
};

// The driver's file in `folder/etc`, as the editor loaded it, and the call that saves over it.
Call SaveOver(const std::filesystem::path& file, const std::string& bytes = Edited)
{
    return {{file.string(), Node(file), Node(file.parent_path())}, bytes};
}

// May be called again after "etc" has been moved away, and then makes a new folder and file;
// create_directory accepts a folder that already exists.
std::filesystem::path DriverFile(const ScratchFolder& folder, const std::string& name = "ndis.cfg")
{
    std::filesystem::create_directory(folder.path / "etc");
    const std::filesystem::path file = folder.path / "etc" / name;
    WriteBytes(file, Loaded, 0644);
    return file;
}

struct Refusal
{
    // Also becomes the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* label;
    HelperExit status;
    // Runs inside the test rather than when the table is built, because it needs that test's own
    // scratch folder.
    std::function<Call(const ScratchFolder&)> arrange;
};

void PrintTo(const Refusal& refusal, std::ostream* out)
{
    *out << refusal.label;
}

class HelperRefuses : public testing::TestWithParam<Refusal>
{
};

TEST_P(HelperRefuses, AndChangesNothing)
{
    ScratchFolder folder;
    const Call call = GetParam().arrange(folder);
    // Taken after the arrangement, so that only what the helper does can make a difference.
    const std::map<std::string, std::string> before = Tree(folder.path);

    const HelperRun run = RunHelper(call.arguments, call.bytes);
    // The lock has to last for the whole run. Closing the descriptor releases it, the helper
    // having exited by now.
    if (call.lockedFolder >= 0) {
        close(call.lockedFolder);
    }

    EXPECT_EQ(run.status, static_cast<int>(GetParam().status)) << run.error;
    EXPECT_EQ(Tree(folder.path), before);
    // One line, and never the bytes.
    EXPECT_EQ(std::count(run.error.begin(), run.error.end(), '\n'), 1) << run.error;
    EXPECT_EQ(run.error.find("10.0.0.2"), std::string::npos) << run.error;
}

INSTANTIATE_TEST_SUITE_P(
    SaveHelper, HelperRefuses,
    testing::Values(
        Refusal{
            "NameOtherThanNdisCfg", HelperExit::TargetRefused,
            [](const ScratchFolder& folder) { return SaveOver(DriverFile(folder, "ndis.cfg.d")); }},
        // Its one line of refusal names the path, which stays one line.
        Refusal{"NameWithALineBreak", HelperExit::TargetRefused,
                [](const ScratchFolder& folder) {
                    return SaveOver(DriverFile(folder, "saved\nndis.cfg"));
                }},
        // A link of the user's, named right, to a file of root's named otherwise.
        Refusal{"LinkToARootFile", HelperExit::TargetRefused,
                [](const ScratchFolder& folder) {
                    const std::filesystem::path shadow = DriverFile(folder, "shadow");
                    std::filesystem::create_directory(folder.path / "home");
                    const std::filesystem::path link = folder.path / "home" / "NDIS.CFG";
                    std::filesystem::create_symlink(shadow, link);
                    // The identities match the real file and the link's folder, so the refusal
                    // cannot be put down to a change since loading.
                    return Call{{link.string(), Node(shadow), Node(link.parent_path())}};
                }},
        Refusal{"Fifo", HelperExit::TargetRefused,
                [](const ScratchFolder& folder) {
                    const std::filesystem::path fifo = folder.path / "ndis.cfg";
                    EXPECT_EQ(mkfifo(fifo.c_str(), 0644), 0);
                    return SaveOver(fifo);
                }},
        Refusal{"Folder", HelperExit::TargetRefused,
                [](const ScratchFolder& folder) {
                    std::filesystem::create_directory(folder.path / "ndis.cfg");
                    return SaveOver(folder.path / "ndis.cfg");
                }},
        Refusal{"BytesThatReadWithAProblem", HelperExit::BytesRefused,
                [](const ScratchFolder& folder) {
                    // Appended as plain text instead of through Canonical, so that the address
                    // reaches the helper as written; its last part, 300, is above the 255 an IPv4
                    // address allows.
                    return SaveOver(DriverFile(folder), Edited + "[Host C]\r\nIP = 10.0.0.300\r\n");
                }},
        Refusal{"BytesThatDoNotFormatBack", HelperExit::BytesRefused,
                [](const ScratchFolder& folder) {
                    // Sent without passing through Canonical, with no spaces around the last
                    // equals sign, so the text is readable but not the writer's own form.
                    return SaveOver(DriverFile(folder),
                                    Local +
                                        "[Host A]\r\nIP = 10.0.0.1\r\n[Host B]\r\nIP=10.0.0.2\r\n");
                }},
        Refusal{"BytesFailingASaveCheck", HelperExit::BytesRefused,
                [](const ScratchFolder& folder) {
                    // Canonical gives these bytes the writer's form, leaving the save check as the
                    // reason for refusal. The system section lacks the X.121address that Local
                    // has, while the partner uses X.25.
                    return SaveOver(DriverFile(folder),
                                    Canonical("[System]\r\nNumChannel = 2\r\n[Host B]\r\n"
                                              "IP = 10.0.0.2\r\nProtocol = X.25\r\n"));
                }},
        Refusal{"BytesWithoutAPartner", HelperExit::BytesRefused,
                [](const ScratchFolder& folder) {
                    return SaveOver(DriverFile(folder), Canonical(Local));
                }},
        Refusal{"FileReplacedSinceLoad", HelperExit::ChangedSinceLoad,
                [](const ScratchFolder& folder) {
                    const std::filesystem::path file = DriverFile(folder);
                    Call call = SaveOver(file);
                    // The replacement holds the same bytes, so only its identity tells it apart.
                    // It is made while the old file still exists, which guarantees a different
                    // inode.
                    WriteBytes(folder.File("replacement"), Loaded, 0644);
                    std::filesystem::rename(folder.File("replacement"), file);
                    return call;
                }},
        Refusal{"FolderReplacedSinceLoad", HelperExit::ChangedSinceLoad,
                [](const ScratchFolder& folder) {
                    const std::filesystem::path file = DriverFile(folder);
                    Call call = SaveOver(file);
                    // Renaming keeps the old folder alive, so its inode cannot be reused for the
                    // new "etc". The path then leads to equal bytes in a different folder.
                    std::filesystem::rename(file.parent_path(), folder.path / "old");
                    DriverFile(folder);
                    return call;
                }},
        Refusal{"FileWhereNoneWasLoaded", HelperExit::ChangedSinceLoad,
                [](const ScratchFolder& folder) {
                    const std::filesystem::path file = DriverFile(folder);
                    // The "-" says that the editor found no file at this path, yet one is there
                    // now.
                    return Call{{file.string(), "-", Node(file.parent_path())}};
                }},
        // Another writer keeps the lock for the whole of the helper's wait.
        Refusal{"FolderLockedByAnotherWriter", HelperExit::SaveFailed,
                [](const ScratchFolder& folder) {
                    Call call = SaveOver(DriverFile(folder));
                    // A flock lock belongs to the open file description, so the helper conflicts
                    // with it as soon as it opens the folder for itself and asks for the lock.
                    call.lockedFolder = open((folder.path / "etc").c_str(), O_RDONLY | O_DIRECTORY);
                    EXPECT_EQ(flock(call.lockedFolder, LOCK_EX), 0);
                    return call;
                }},
        Refusal{"RelativePath", HelperExit::Usage,
                [](const ScratchFolder& folder) {
                    const std::filesystem::path file = DriverFile(folder);
                    // Both identities are right, which leaves the relative path as the only thing
                    // to refuse.
                    return Call{{"etc/ndis.cfg", Node(file), Node(file.parent_path())}};
                }}),
    [](const testing::TestParamInfo<Refusal>& row) { return row.param.label; });

TEST(SaveHelper, SavesOverTheLoadedFileKeepingOwnerGroupAndMode)
{
    ScratchFolder folder;
    const std::filesystem::path file = DriverFile(folder);
    // Giving a file to another user takes root's privileges on Linux, so the test stops here
    // without them. The unusual owner and group make a file newly created by the helper's own user
    // easy to tell apart.
    ASSERT_EQ(chown(file.c_str(), 1234, 5678), 0);
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);
    const test_files::Attributes before = test_files::AttributesOf(file);

    const Call call = SaveOver(file);
    const HelperRun run = RunHelper(call.arguments, call.bytes);

    EXPECT_EQ(run.status, 0) << run.error;
    EXPECT_EQ(ReadBytes(file), Edited);
    const test_files::Attributes after = test_files::AttributesOf(file);
    EXPECT_EQ(after.owner, before.owner);
    EXPECT_EQ(after.group, before.group);
    EXPECT_EQ(after.mode, before.mode);
    // No scratch file stays beside it.
    EXPECT_EQ(Tree(file.parent_path()).size(), 1u);
}

TEST(SaveHelper, MakesAFileWhereNoneWasForItsOwnerOnly)
{
    ScratchFolder folder;
    const std::filesystem::path file = folder.path / "NDIS.CFG";

    // With no earlier file there is no identity to pass and no mode to keep, but the folder's
    // identity is still given. The name in capitals is accepted as well.
    const HelperRun run = RunHelper({file.string(), "-", Node(folder.path)}, Edited);

    EXPECT_EQ(run.status, 0) << run.error;
    EXPECT_EQ(ReadBytes(file), Edited);
    EXPECT_EQ(test_files::AttributesOf(file).mode, 0600u);
}

} // namespace
} // namespace ndis
