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

// The rest of the line after a d switch, made into a directory: only up to the first blank, so
// "-dC:/MY NET" names C:/MY/.
std::string DirectoryFrom(std::string_view rest)
{
    std::string directory(rest);
    TrimWhitespace(directory);
    const std::size_t blank = directory.find(' ');
    if (blank != std::string::npos) {
        directory.resize(blank + 1);
    }
    TrimWhitespace(directory);
    if (!directory.empty() && directory.back() != Separator) {
        directory += Separator;
    }
    return directory;
}

} // namespace

void ScanCommandLine(std::string_view commandLine, Session& session)
{
    std::size_t position = 0;
    while (true) {
        const std::size_t dash = commandLine.find('-', position);
        if (dash == std::string_view::npos) {
            return;
        }
        position = dash + 1;
        if (StartsWithIgnoringCase(commandLine.substr(position), NoBootSwitch)) {
            session.NoRestart = true;
            position += NoBootSwitch.size();
        }
        // The scan goes on right after the letter, through the directory text itself: a '-' in
        // it starts another switch, and a later directory wins.
        if (position < commandLine.size() &&
            (commandLine[position] == 'd' || commandLine[position] == 'D')) {
            ++position;
            session.Config.filePath = DirectoryFrom(commandLine.substr(position));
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
