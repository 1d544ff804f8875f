// Writers started at once on one file: edits and imports of the built ndiscfg-cli, each a
// process of its own, and the editor's save in this one. Round after round, the file they leave
// must be one that the writers that said they saved give when run one after another in some
// order: no update is lost. A writer that finds the lock taken for all of its wait writes
// nothing and says so.
#include "app/main_dialog.h"
#include "resources/main_template.h"
#include "resources/string_ids.h"
#include "support/fake_platform.h"

#include <QPushButton>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace ndis {
namespace {

using namespace std::chrono_literals;

const std::string Cli = NDISCFG_BINARY_DIR "/bin/ndiscfg-cli";
const std::string Example = NDISCFG_SOURCE_DIR "/examples/ndis.cfg";
constexpr int Rounds = 20;

// What the writers change: each partner's address, and the local NUI.
struct State
{
    std::map<std::string, std::string> addresses;
    std::string nui;

    friend bool operator==(const State&, const State&) = default;
};

std::string Output(const std::string& command)
{
    std::string output;
    std::FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    for (std::size_t got; pipe && (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, got);
    }
    if (pipe) {
        pclose(pipe);
    }
    return output;
}

State StateOf(const std::string& path)
{
    const nlohmann::json exported = nlohmann::json::parse(Output(Cli + " export '" + path + "'"));
    State state;
    for (const auto& partner : exported["partners"]) {
        state.addresses[partner["name"]] = partner["ip"];
    }
    state.nui = exported["local"]["nui"];
    return state;
}

void RunShell(const std::string& command)
{
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// A process of ndiscfg-cli, started at once and waited for later.
class Writer
{
public:
    Writer(std::vector<std::string> arguments, std::function<void(State&)> effect)
        : words(std::move(arguments)), apply(std::move(effect))
    {
    }

    void Start()
    {
        std::vector<char*> argv{const_cast<char*>(Cli.c_str())};
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        ASSERT_EQ(posix_spawn(&child, Cli.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
    }

    int Wait() const
    {
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    void Apply(State& state) const { apply(state); }

private:
    std::vector<std::string> words;
    std::function<void(State&)> apply;
    pid_t child = -1;
};

// Whether running the writers one after another in some order gives `final` from `start`.
bool SomeOrderGives(std::vector<const Writer*> writers, const State& start, const State& final)
{
    std::sort(writers.begin(), writers.end());
    do {
        State state = start;
        for (const Writer* writer : writers) {
            writer->Apply(state);
        }
        if (state == final) {
            return true;
        }
    } while (std::next_permutation(writers.begin(), writers.end()));
    return false;
}

class ConcurrentWriters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = std::filesystem::temp_directory_path() / "ndiscfg-writers-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string File(const std::string& name) const { return folder + "/" + name; }

    // The example without its callback partner, which an import of its export would refuse.
    std::string Base()
    {
        const std::string base = File("base.cfg");
        if (!std::filesystem::exists(base)) {
            std::filesystem::copy_file(Example, base);
            RunShell(Cli + " partner delete '" + base + "' Düsseldorf");
        }
        return base;
    }

    // The base with one partner more, exported as an import's JSON.
    std::string ImportWith(const std::string& partner, const std::string& address)
    {
        const std::string made = File(partner + ".cfg");
        std::filesystem::copy_file(Base(), made);
        RunShell(Cli + " partner add '" + made + "' " + partner + " --ip " + address +
                 " --add-number 0401234 >/dev/null");
        const std::string json = File(partner + ".json");
        RunShell(Cli + " export '" + made + "' > '" + json + "'");
        return json;
    }

    // The editor's save on a window that loaded `path` just now, with the local NUI changed; a
    // question whether to replace a file changed since the load is answered No.
    bool SaveInTheEditor(const std::string& path, const std::string& nui,
                         std::chrono::milliseconds wait, std::vector<int>& shown)
    {
        Session session;
        session.Config.filePath = path;
        FakePlatform fakes;
        MainDialogStart start{[](ControllerInventory&) {}};
        start.saveWait = wait;
        MainDialog window(session, fakes.Seams(), start);
        window.LoadAtStart();
        session.Config.system.nui = nui;
        session.Config.changed = true;
        fakes.messages.Answer(MessageAnswer::No);
        window.control<QPushButton>(MainSave)->click();
        for (const MessageBox& box : fakes.messages.shown) {
            shown.push_back(box.message.id);
        }
        return !session.Config.changed;
    }

    std::string folder;
};

TEST_F(ConcurrentWriters, NoUpdateIsLost)
{
    const std::string target = File("ndis.cfg");
    std::filesystem::copy_file(Base(), target);
    const State start = StateOf(target);
    std::vector<std::pair<std::string, State>> imports;
    for (const char* name : {"ImportedA", "ImportedB"}) {
        const std::string json = ImportWith(name, name[8] == 'A' ? "10.3.0.1" : "10.3.0.2");
        imports.emplace_back(json, StateOf(File(std::string(name) + ".cfg")));
    }
    const std::string script = File("script");
    std::ofstream(script) << "partner add Scripted --ip 10.4.0.1 --add-number 0301234\n"
                             "partner set Scripted --ip 10.4.0.2\n";
    int editorSaved = 0;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::filesystem::copy_file(Base(), target,
                                   std::filesystem::copy_options::overwrite_existing);
        std::vector<Writer> writers;
        for (const char* partner : {"München", "Köln", "Frankfurt X.25"}) {
            const std::string address =
                "10.1." + std::to_string(writers.size()) + "." + std::to_string(round + 1);
            writers.emplace_back(
                std::vector<std::string>{"partner", "set", target, partner, "--ip", address,
                                         "--wait", "60"},
                [partner, address](State& state) { state.addresses[partner] = address; });
        }
        writers.emplace_back(std::vector<std::string>{"edit", target, script, "--wait", "60"},
                             [](State& state) { state.addresses["Scripted"] = "10.4.0.2"; });
        for (const auto& [json, imported] : imports) {
            writers.emplace_back(std::vector<std::string>{"import", target, json, "--wait", "60"},
                                 [&imported = imported](State& state) { state = imported; });
        }
        for (Writer& writer : writers) {
            writer.Start();
        }
        std::vector<int> shown;
        const std::string nui = "EDITOR" + std::to_string(round);
        const bool saved = SaveInTheEditor(target, nui, 60s, shown);
        std::vector<const Writer*> landed;
        for (const Writer& writer : writers) {
            EXPECT_EQ(writer.Wait(), 0);
            landed.push_back(&writer);
        }
        // Not saved, the editor was asked about a file changed since its load, and said No.
        EXPECT_EQ(shown, saved ? std::vector<int>{} : std::vector<int>{TextFileChangedSinceRead});
        const Writer editor({}, [&nui](State& state) { state.nui = nui; });
        if (saved) {
            landed.push_back(&editor);
            ++editorSaved;
        }
        EXPECT_TRUE(SomeOrderGives(landed, start, StateOf(target)));
        if (HasFailure()) {
            return;
        }
    }
    std::cerr << "the editor's save landed in " << editorSaved << " of " << Rounds << " rounds\n";
}

// While another program holds the lock, a writer waits as long as it is told and then gives
// up, writing nothing.
TEST_F(ConcurrentWriters, AWriterThatWaitsInVainChangesNothing)
{
    const std::string target = File("ndis.cfg");
    std::filesystem::copy_file(Example, target);
    const std::string before = Output("cat '" + target + "'");
    struct stat old
    {
    };
    ASSERT_EQ(stat(target.c_str(), &old), 0);
    const int held = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(flock(held, LOCK_EX), 0);

    const std::string said =
        Output(Cli + " partner set '" + target + "' Köln --ip 10.9.9.9 --wait 0.2 2>&1; echo $?");
    EXPECT_EQ(said, "ndiscfg-cli: " + target +
                        ": another program is writing the file (waited 0.2 s); the file is kept "
                        "as it was\n3\n");
    const std::string json = File("example.json");
    RunShell(Cli + " export '" + Example + "' > '" + json + "'");
    EXPECT_EQ(
        Output(Cli + " import '" + target + "' '" + json + "' --wait 0 >/dev/null 2>&1; echo $?"),
        "3\n");
    // A read never waits.
    EXPECT_EQ(Output(Cli + " check '" + target + "' >/dev/null; echo $?"), "0\n");
    std::vector<int> shown;
    EXPECT_FALSE(SaveInTheEditor(target, "EDITOR", 100ms, shown));
    EXPECT_EQ(shown, std::vector<int>{TextFileBeingWritten});

    struct stat now
    {
    };
    ASSERT_EQ(stat(target.c_str(), &now), 0);
    EXPECT_EQ(now.st_ino, old.st_ino);
    EXPECT_EQ(Output("cat '" + target + "'"), before);
    close(held);
}

} // namespace
} // namespace ndis
