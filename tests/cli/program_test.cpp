// Runs the built program itself: exit status and standard streams as a shell sees them.
#include "cli/cli_fixture.h"
#include "support/sanitizer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace ndis {
namespace {

// std::system returns a wait status, not an exit code, so it has to be unpacked. A command that
// did not exit normally gives -1, which no expected status equals.
int ShellStatus(const std::string& command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The arguments reach the shell unquoted so that the tests can add redirections; paths put into
// them must therefore hold no spaces or other characters special to a shell.
int ExitStatus(const std::string& arguments)
{
    return ShellStatus(NDISCFG_BINARY_DIR "/bin/ndiscfg-cli " + arguments);
}

using ProgramTest = testing::CliTest;

TEST_F(ProgramTest, ExitStatusAsAShellSeesIt)
{
    const std::string file =
        WriteFile("ndis.cfg", "[System]\r\nIP = 10.0.0.1\r\n[Host A]\r\nIP = 10.0.0.2\r\n");
    const std::string missing = (directory / "missing.cfg").string();
    const std::string output = (directory / "out.cfg").string();
    EXPECT_EQ(ExitStatus("check " + file), 0);
    EXPECT_EQ(ExitStatus("format " + file + " > " + output), 0);
    EXPECT_EQ(ExitStatus("check " + output), 0);
    EXPECT_EQ(ExitStatus("check " + missing + " > /dev/null"), 2);
    EXPECT_EQ(ExitStatus("format " + missing + " 2> /dev/null"), 2);
    // Writes to /dev/full fail for lack of space, which gives a real output error. The help text
    // below must report it too.
    EXPECT_EQ(ExitStatus("format " + file + " > /dev/full 2> /dev/null"), 3);
    EXPECT_EQ(ExitStatus("--help > /dev/full"), 3);
    EXPECT_EQ(ExitStatus("--version > /dev/null"), 0);
    // The string is only a redirection, so the program gets no arguments at all.
    EXPECT_EQ(ExitStatus("2> /dev/null"), 64);
    EXPECT_EQ(ExitStatus("check 2> /dev/null"), 64);
}

// Edits as a shell sees them: refused, done, and a save that fails (a file-size limit) and keeps
// the old file, with a message and no scratch file left.
TEST_F(ProgramTest, EditExitStatusAsAShellSeesIt)
{
    const std::string example = NDISCFG_SOURCE_DIR "/examples/ndis.cfg";
    const std::string file = (directory / "ndis.cfg").string();
    std::filesystem::copy_file(example, file);
    EXPECT_EQ(ExitStatus("partner set " + file + " K\xc3\xb6ln --ip 0.0.0.1 2> /dev/null"), 4);
    EXPECT_EQ(ExitStatus("partner set " + file + " K\xc3\xb6ln --eaz 7 > /dev/null"), 0);
    const std::string before = testing::ReadBytes(file);
    const std::string messages = (directory / "messages").string();
    EXPECT_EQ(ShellStatus("sh -c 'ulimit -f 1; exec " NDISCFG_BINARY_DIR
                          "/bin/ndiscfg-cli partner set " +
                          file + " K\xc3\xb6ln --eaz 8' 2> " + messages),
              3);
    EXPECT_NE(testing::ReadBytes(messages).find("File too large; the file is kept as it was"),
              std::string::npos)
        << testing::ReadBytes(messages);
    std::filesystem::remove(messages);
    EXPECT_EQ(testing::ReadBytes(file), before);
    const auto entries = std::distance(std::filesystem::directory_iterator(directory), {});
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(ExitStatus("partner set " + file + " --json 2> /dev/null"), 64);
}

// What a script types in one line: make a partner so, a MAC address as other tools print it,
// and the hint after a message that asks to click, ready to run.
TEST_F(ProgramTest, MakeItSoFromAShell)
{
    const std::string file = WriteFile("ndis.cfg", "[System]\r\nNumChannel = 1\r\n"
                                                   "[Profile Fast]\r\nMinConn = 1\r\n"
                                                   "MaxConn = 2\r\nInitConn = 1\r\n"
                                                   "[Host A]\r\nIP = 10.0.0.2\r\nTelno = 1\r\n");
    // The controllers of a machine without the library, whatever this one has.
    ASSERT_EQ(setenv("NDISCFG_CAPI_LIBRARY", "/nonexistent/libcapi20.so.3", 1), 0);
    const std::string cli = NDISCFG_BINARY_DIR "/bin/ndiscfg-cli ";
    const std::string set = "partner set " + file + " 'New York' --create --ip 10.0.0.3 ";
    EXPECT_EQ(ExitStatus(set + "--add-number 212 > /dev/null"), 0);
    EXPECT_EQ(ExitStatus(set + "--eaz 5 > /dev/null"), 0);
    EXPECT_EQ(ExitStatus("partner add " + file +
                         " 'New York' --ip 10.0.0.4 --add-number 1 "
                         "2> /dev/null"),
              4);
    EXPECT_EQ(ExitStatus("local set " + file + " --mac 02:00:00:00:0a:01 > /dev/null"), 0);
    const std::string hint = (directory / "hint").string();
    EXPECT_EQ(ShellStatus(cli + "partner set " + file +
                          " A --profile Fast 2>&1 | sed -n "
                          "'s/^hint: //p' > " +
                          hint),
              0);
    EXPECT_EQ(testing::ReadBytes(hint), "ndiscfg-cli local set " + file + " --channels 2\n");
    EXPECT_EQ(ShellStatus("PATH=" NDISCFG_BINARY_DIR "/bin:$PATH sh " + hint + " > /dev/null"), 0);
    EXPECT_EQ(ExitStatus("partner set " + file + " A --profile Fast > /dev/null"), 0);
    const std::string saved = testing::ReadBytes(file);
    EXPECT_NE(saved.find("[Host New York]"), std::string::npos);
    EXPECT_NE(saved.find("020000000a01"), std::string::npos) << saved;
    unsetenv("NDISCFG_CAPI_LIBRARY");
}

// Exit status 3 says the file is as it was; an answer lost after the save must not say that.
TEST_F(ProgramTest, AnswerLostAfterASaveHasAStatusOfItsOwn)
{
    const std::string file = (directory / "ndis.cfg").string();
    std::filesystem::copy_file(NDISCFG_SOURCE_DIR "/examples/ndis.cfg", file);
    const std::string messages = (directory / "messages").string();
    const std::string edit = "partner set " + file + " K\xc3\xb6ln --eaz 5 --json > /dev/full 2> ";
    EXPECT_EQ(ExitStatus(edit + messages), 5);
    EXPECT_NE(testing::ReadBytes(messages).find("cannot write the answer; " + file + " was saved"),
              std::string::npos)
        << testing::ReadBytes(messages);
    EXPECT_NE(testing::ReadBytes(file).find("LocalTelno                = 5"), std::string::npos);
    // Nothing left to change: nothing saved, and the file is as it was.
    EXPECT_EQ(ExitStatus(edit + messages), 3);
    EXPECT_NE(testing::ReadBytes(messages).find(file + " is kept as it was"), std::string::npos);
}

// Under a memory limit as `ulimit -v` sets it: a file, or standard input, too large to hold is
// refused whole, with the reason, and never taken for what it holds; a password source without a
// line break is read no further than a password's line.
TEST_F(ProgramTest, ShortageOfMemoryCostsNoData)
{
    if (testing::UnderSanitizer) {
        GTEST_SKIP() << "a sanitizer's shadow memory does not fit under the limit";
    }
    const std::string limited = "ulimit -v 100000; exec " NDISCFG_BINARY_DIR "/bin/ndiscfg-cli ";
    const std::string messages = (directory / "messages").string();
    const auto said = [&](const std::string& text) {
        return testing::ReadBytes(messages).find(text) != std::string::npos;
    };
    // A partner, then 200 MB more of the file, as a hole that costs no disk.
    const std::string file =
        WriteFile("ndis.cfg", "[System]\r\nIP = 10.0.0.1\r\n[Host A]\r\nIP = 10.0.0.2\r\n");
    ASSERT_EQ(::truncate(file.c_str(), 200'000'000), 0);
    const testing::FileStamp stamp = testing::StampOf(file);
    for (const std::string& command :
         {"local set " + file + " --nui ABC --json", "partner add " + file + " B --ip 10.0.0.3",
          "format " + file, "export " + file}) {
        EXPECT_EQ(ShellStatus("sh -c '" + limited + command + "' > /dev/null 2> " + messages), 2)
            << command;
        EXPECT_TRUE(said("Cannot allocate memory")) << command << testing::ReadBytes(messages);
    }
    EXPECT_TRUE(testing::SameStamp(testing::StampOf(file), stamp));
    EXPECT_EQ(std::filesystem::file_size(file), 200'000'000u);

    const std::string small = WriteFile("small.cfg", "[System]\r\n[Host A]\r\nIP = 10.0.0.2\r\n");
    const std::string smallBefore = testing::ReadBytes(small);
    EXPECT_EQ(ShellStatus("head -c 150000000 /dev/zero | sh -c '" + limited + "import " + small +
                          " -' 2> " + messages),
              2);
    EXPECT_TRUE(said("standard input: cannot be read: Cannot allocate memory"))
        << testing::ReadBytes(messages);
    EXPECT_EQ(
        ShellStatus("head -c 150000000 /dev/zero | sh -c '" + limited + "check -' > " + messages),
        2);
    EXPECT_EQ(ShellStatus("sh -c '" + limited + "partner set " + small +
                          " A --ppp-password-file /dev/zero' 2> " + messages),
              4);
    EXPECT_TRUE(said("the first line of /dev/zero is longer than")) << testing::ReadBytes(messages);
    EXPECT_EQ(testing::ReadBytes(small), smallBefore);
}

// Under every memory limit from the least the program starts with up, an edit of a file of many
// partners is either done whole or refused with FILE as it was: never saved from a part.
TEST_F(ProgramTest, EditUnderAnyMemoryLimitIsWholeOrNothing)
{
    if (testing::UnderSanitizer) {
        GTEST_SKIP() << "a sanitizer's shadow memory does not fit under the limit";
    }
    constexpr int Partners = 20000;
    std::string bytes = "[System]\r\nNumChannel = 2\r\n[Profile Fast]\r\nMaxFail = 3\r\n";
    for (int i = 0; i < Partners; ++i) {
        const std::string n = std::to_string(10000 + i);
        bytes += "[Host Partner " + n + "]\r\nIP = 10.1." + std::to_string(i / 250) + "." +
                 std::to_string(i % 250 + 1) + "\r\nTelno = 0301" + n + "\r\nTelno = >0302" + n +
                 "\r\nProtocol = X.75\r\nProfile = Fast\r\n";
    }
    const std::string original = (directory / "original.cfg").string();
    const std::string file = WriteFile("ndis.cfg", bytes);
    std::filesystem::copy_file(file, original);
    const std::string json = (directory / "other.json").string();
    // Another configuration to import: the first partner at another address.
    ASSERT_EQ(ShellStatus(NDISCFG_BINARY_DIR "/bin/ndiscfg-cli export " + original +
                          " | sed s/\\\"10.1.0.1\\\"/\\\"10.9.0.1\\\"/ > " + json),
              0);
    const auto underLimit = [&](int kilobytes, const std::string& arguments) {
        return ShellStatus("sh -c 'ulimit -v " + std::to_string(kilobytes) + "; exec " +
                           NDISCFG_BINARY_DIR "/bin/ndiscfg-cli " + arguments +
                           "' > /dev/null 2> " + (directory / "said").string());
    };
    int least = 2000;
    while (underLimit(least, "--version") != 0 && least < 200000) {
        least += 1000;
    }
    // Each edit as it ends with all the memory it wants; short of it, it must leave FILE whole.
    // A shortage shows at many places (the read, the edit's own records, what names the
    // members it changed, a parser's buffers), hence the fine steps.
    for (const std::string& edit : {"profile set " + file + " Fast --max-fail 7 --json",
                                    "partner set " + file + " \"Partner 10005\" --ip 10.9.9.9",
                                    "import " + file + " " + json}) {
        std::filesystem::copy_file(original, file,
                                   std::filesystem::copy_options::overwrite_existing);
        ASSERT_EQ(ExitStatus(edit + " > /dev/null"), 0) << edit;
        const std::string edited = testing::ReadBytes(file);
        ASSERT_NE(edited, bytes) << edit;
        int done = 0;
        int refused = 0;
        // Up to where the edit surely fits: the memory goals allow eight times the file, and
        // an import three times its JSON besides.
        const std::size_t read = edit.starts_with("import")
                                     ? bytes.size() + 3 * std::filesystem::file_size(json)
                                     : bytes.size();
        const int most = least + 8 * static_cast<int>(read / 1024) + 8192;
        for (int limit = least; limit <= most; limit += (most - least) / 80) {
            std::filesystem::copy_file(original, file,
                                       std::filesystem::copy_options::overwrite_existing);
            const int status = underLimit(limit, edit);
            ASSERT_TRUE(status == 0 || status == 2)
                << edit << ", " << limit << " KB: " << status << ", "
                << testing::ReadBytes((directory / "said").string());
            const std::string after = testing::ReadBytes(file);
            ASSERT_EQ(after, status == 0 ? edited : bytes) << edit << ", " << limit << " KB";
            ++(status == 0 ? done : refused);
        }
        EXPECT_GT(refused, 0) << edit << " from " << least << " KB";
        EXPECT_GT(done, 0) << edit << " to " << most << " KB";
    }
}

} // namespace
} // namespace ndis
