// Edit scripts against the same lines run one by one: a script is its lines, saved once.
#include "cli/cli_fixture.h"
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace ndis {
namespace {

const std::string Example = NDISCFG_SOURCE_DIR "/examples/ndis.cfg";

class EditScripts : public testing::CliTest
{
protected:
    std::string CopyOfExample(const std::string& name)
    {
        const std::string path = (directory / name).string();
        std::filesystem::copy_file(Example, path,
                                   std::filesystem::copy_options::overwrite_existing);
        return path;
    }

    // The example as a save leaves it, saved twice: the reader lists a partner's numbers by
    // keyword, so a file's first save may order them anew, and one-by-one runs save more often
    // than a script does.
    std::string CopyOfSavedExample(const std::string& name)
    {
        std::string bytes = testing::ReadBytes(Example);
        for (int save = 0; save < 2; ++save) {
            std::istringstream in(bytes);
            std::ostringstream out, err;
            EXPECT_EQ(RunCommandLine({"format", "-"}, in, out, err), ExitCode::Clean);
            bytes = out.str();
        }
        return WriteFile(name, bytes);
    }

    ExitCode Run(const std::vector<std::string>& arguments, const std::string& input = "")
    {
        std::istringstream in(input);
        std::ostringstream out;
        lastErr.str("");
        return RunCommandLine(arguments, in, out, lastErr);
    }

    // The words of a line as one edit on the command line: the two command words, FILE, the rest.
    ExitCode RunLine(const std::string& file, const std::vector<std::string>& words)
    {
        std::vector<std::string> arguments{words[0], words[1], file};
        arguments.insert(arguments.end(), words.begin() + 2, words.end());
        return Run(arguments);
    }

    std::ostringstream lastErr;
};

std::string ScriptLine(const std::vector<std::string>& words)
{
    std::string line;
    for (const std::string& word : words) {
        line.append(line.empty() ? "" : " ").append("'").append(word).append("'");
    }
    return line + "\n";
}

// Lines that mostly succeed on the example: its partners' names and a few new ones, sets of
// every kind, renames and deletions, each line naming a partner that some earlier line may have
// added, renamed or deleted.
std::vector<std::vector<std::string>> RandomLines(std::mt19937& random, std::size_t count)
{
    const std::vector<std::string> names = {"M\xc3\xbcnchen",
                                            "K\xc3\xb6ln",
                                            "D\xc3\xbcsseldorf",
                                            "Frankfurt X.25",
                                            "Kiel",
                                            "Ulm",
                                            "ulm"};
    const auto pick = [&](std::size_t size) {
        return std::uniform_int_distribution<std::size_t>(0, size - 1)(random);
    };
    const auto name = [&] { return names[pick(names.size())]; };
    const auto number = [&](int highest) {
        return std::to_string(std::uniform_int_distribution<int>(1, highest)(random));
    };
    std::vector<std::vector<std::string>> lines;
    for (std::size_t i = 0; i < count; ++i) {
        switch (pick(8)) {
        case 0:
            lines.push_back({"partner", "add", name(), "--ip", "10.1.0." + number(40),
                             "--add-number", "0" + number(999)});
            break;
        case 1:
            lines.push_back({"partner", "delete", name()});
            break;
        case 2:
            lines.push_back({"partner", "set", name(), "--name", name()});
            break;
        case 3:
            lines.push_back({"partner", "set", name(), "--ip", "10.1.0." + number(40)});
            break;
        case 4:
            lines.push_back({"partner", "set", name(), "--add-number", "0" + number(999)});
            break;
        case 5:
            lines.push_back({"partner", "set", name(), "--calls", pick(2) ? "in" : "both"});
            break;
        default:
            lines.push_back({"partner", "set", name(), "--eaz", number(9)});
            break;
        }
    }
    return lines;
}

// The lines run one by one, those refused left out, then as one script on another copy: both
// files hold the same bytes.
TEST_F(EditScripts, ScriptGivesWhatItsLinesGiveOneByOne)
{
    std::mt19937 random(20270103);
    for (int round = 0; round < 60; ++round) {
        const std::string single = CopyOfSavedExample("single.cfg");
        const std::string batch = CopyOfSavedExample("batch.cfg");
        std::string script;
        for (const std::vector<std::string>& words : RandomLines(random, 14)) {
            const ExitCode code = RunLine(single, words);
            ASSERT_TRUE(code == ExitCode::Clean || code == ExitCode::Refused) << lastErr.str();
            if (code == ExitCode::Clean) {
                script += ScriptLine(words);
            }
        }
        ASSERT_EQ(Run({"edit", batch, "-"}, script), ExitCode::Clean) << lastErr.str() << "\n"
                                                                      << script;
        ASSERT_EQ(testing::ReadBytes(batch), testing::ReadBytes(single)) << script;
    }
}

// Scripts that once lost track of their partner once the index of names took over.
TEST_F(EditScripts, LaterLinesFindThePartnerEarlierLinesSet)
{
    struct Case
    {
        const char* script;
        const char* present; // a line the saved file holds, or must not
        bool held;
    };
    const Case cases[] = {
        {"partner set M\xc3\xbcnchen\npartner set M\xc3\xbcnchen\npartner set M\xc3\xbcnchen\n",
         "[Host M\xfcnchen]", true},
        {"partner set K\xc3\xb6ln --eaz 3\npartner set K\xc3\xb6ln --eaz 3\n"
         "partner set K\xc3\xb6ln --eaz 4\n",
         "LocalTelno                = 4", true},
        {"partner add Kiel --ip 10.1.0.1 --add-number 0431\npartner set Kiel --eaz 2\n"
         "partner delete Kiel\n",
         "[Host Kiel]", false},
    };
    for (const Case& row : cases) {
        const std::string file = CopyOfExample("ndis.cfg");
        EXPECT_EQ(Run({"edit", file, "-"}, row.script), ExitCode::Clean)
            << row.script << lastErr.str();
        EXPECT_EQ(testing::ReadBytes(file).find(row.present) != std::string::npos, row.held)
            << row.script;
    }
}

// A source that gives its first line and then fails, as a disk with a bad block does.
class FailingAfterFirstLine : public std::streambuf
{
public:
    FailingAfterFirstLine() { setg(line, line, line + sizeof line - 1); }

protected:
    int_type underflow() override { throw std::ios_base::failure("read error"); }

private:
    char line[26] = "partner set Kiel --eaz 3\n";
};

// A script read only in part is no script: its first lines alone are never saved.
TEST_F(EditScripts, ScriptThatCannotBeReadWholeWritesNothing)
{
    const std::string file = CopyOfExample("ndis.cfg");
    const std::string before = testing::ReadBytes(file);
    const std::string longLine =
        WriteFile("long", "partner set K\xc3\xb6ln --eaz 3\npartner set K\xc3\xb6ln --eaz " +
                              std::string(1'000'000, '4') + "\n");
    for (const std::string& script : {longLine, std::string("/dev/zero"), directory.string()}) {
        EXPECT_EQ(Run({"edit", file, script}), ExitCode::CannotOpen) << script;
        EXPECT_NE(lastErr.str().find("nothing is written"), std::string::npos) << lastErr.str();
    }
    FailingAfterFirstLine source;
    std::istream in(&source);
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLine({"edit", file, "-"}, in, out, err), ExitCode::CannotOpen);
    EXPECT_NE(err.str().find("standard input cannot be read after line 1"), std::string::npos)
        << err.str();
    EXPECT_EQ(testing::ReadBytes(file), before);
}

} // namespace
} // namespace ndis
