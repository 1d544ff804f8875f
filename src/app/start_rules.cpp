#include "app/start_rules.h"

#include "config/model.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace ndis {

namespace {

constexpr char Separator = '/';
constexpr std::string_view NoBootSwitch = "NOBOOT";
constexpr std::string_view ConfigFileName = "ndis.cfg";

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const auto letter = static_cast<unsigned char>(text[i]);
        if (letter >= 128 || std::toupper(letter) != prefix[i]) {
            return false;
        }
    }
    return true;
}

// Blanks at the ends go, as a script's line end or a stray blank would otherwise name another
// folder; the inside is kept, blanks included.
std::string DirectoryFrom(std::string_view text)
{
    std::string directory(text);
    TrimWhitespace(directory);
    if (!directory.empty() && directory.back() != Separator) {
        directory += Separator;
    }
    return directory;
}

// The directory of a d switch: `rest` is what follows the letter in its own argument, `next` the
// argument after it (null for none), which is taken when nothing is left of the own one.
std::string DirectoryOfSwitch(std::string_view rest, const std::string* next)
{
    std::string directory = DirectoryFrom(rest);
    if (directory.empty() && next != nullptr) {
        directory = DirectoryFrom(*next);
    }
    return directory;
}

} // namespace

// An argument taken as a directory is still read as a switch when it begins with '-', so that
// "-d -NOBOOT" sets noRestart as well as naming the folder -NOBOOT; otherwise it is no file to
// load. An empty argument names nothing.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine commandLine;
    std::size_t directoryArgument = arguments.size(); // the one a bare -d took, if any
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        if (!argument.starts_with('-')) {
            if (i != directoryArgument && !argument.empty()) {
                commandLine.givenFile = argument;
            }
            continue;
        }
        argument.remove_prefix(1);
        if (StartsWithIgnoringCase(argument, NoBootSwitch)) {
            commandLine.noRestart = true;
            argument.remove_prefix(NoBootSwitch.size());
        }
        if (!argument.empty() && (argument.front() == 'd' || argument.front() == 'D')) {
            const std::string* next = i + 1 < arguments.size() ? &arguments[i + 1] : nullptr;
            const std::string_view rest = argument.substr(1);
            if (DirectoryFrom(rest).empty() && next != nullptr) {
                directoryArgument = i + 1;
            }
            commandLine.directory = DirectoryOfSwitch(rest, next);
            commandLine.configDirGiven = true;
        }
    }
    if (commandLine.configDirGiven) {
        commandLine.givenFile.clear();
    }
    return commandLine;
}

std::string ConfigurationPath(const CommandLine& commandLine, std::string_view programPath,
                              const char* zelmar)
{
    if (!commandLine.givenFile.empty()) {
        // As "Load settings from" with that file: the path as given.
        return commandLine.givenFile;
    }
    std::string filePath = commandLine.configDirGiven ? commandLine.directory
                           : zelmar                   ? std::string(zelmar)
                                                      : std::string(programPath);
    const std::size_t lastSeparator = filePath.rfind(Separator);
    filePath.resize(lastSeparator == std::string::npos ? 0 : lastSeparator + 1);
    filePath += ConfigFileName;
    return filePath;
}

// The build tree is told by its folder's identity, not its spelling: /proc/self/exe has every
// link resolved, the build's own path may not.
std::string StartProgramPath(std::string_view executablePath, std::string_view buildBin,
                             std::string_view driverDir)
{
    const std::filesystem::path folder = std::filesystem::path(executablePath).parent_path();
    std::error_code error;
    if (!buildBin.empty() && std::filesystem::equivalent(folder, buildBin, error)) {
        return std::string(executablePath);
    }
    std::string directory(driverDir);
    if (directory.empty() || directory.back() != Separator) {
        directory += Separator;
    }
    return directory;
}

ProgramStart WorkOutStart(const std::vector<std::string>& arguments)
{
    ProgramStart start;
    start.commandLine = ReadCommandLine(arguments);
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    start.filePath = ConfigurationPath(start.commandLine,
                                       StartProgramPath(error ? std::string() : executable.string(),
                                                        NDISCFG_BUILD_BIN_DIR, NDISCFG_DRIVER_DIR),
                                       std::getenv("ZELMAR"));
    return start;
}

std::vector<std::string> ProgramArguments(int argc, char** argv)
{
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

} // namespace ndis
