#include "app/start_rules.h"

#include <cctype>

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
// "-d -NOBOOT" sets NoRestart as well as naming the folder -NOBOOT.
void ScanCommandLine(const std::vector<std::string>& arguments, Session& session)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        if (!argument.starts_with('-')) {
            continue;
        }
        argument.remove_prefix(1);
        if (StartsWithIgnoringCase(argument, NoBootSwitch)) {
            session.NoRestart = true;
            argument.remove_prefix(NoBootSwitch.size());
        }
        if (!argument.empty() && (argument.front() == 'd' || argument.front() == 'D')) {
            const std::string* next = i + 1 < arguments.size() ? &arguments[i + 1] : nullptr;
            session.Config.filePath = DirectoryOfSwitch(argument.substr(1), next);
            session.ConfigDirGiven = true;
        }
    }
}

void ApplyConfigurationPathRule(Session& session, std::string_view executablePath,
                                const char* zelmar)
{
    std::string& filePath = session.Config.filePath;
    if (!session.ConfigDirGiven) {
        filePath = zelmar ? std::string(zelmar) : std::string(executablePath);
    }
    const std::size_t lastSeparator = filePath.rfind(Separator);
    filePath.resize(lastSeparator == std::string::npos ? 0 : lastSeparator + 1);
    filePath += ConfigFileName;
}

} // namespace ndis
