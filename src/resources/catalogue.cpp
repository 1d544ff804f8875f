#include "resources/catalogue.h"

#include <libintl.h>

#include <atomic>
#include <clocale>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace ndis {
namespace {

constexpr const char* Domain = "ndiscfg";
// The string table's code page, which the editor and the command line both convert from.
constexpr const char* TextCodeset = "CP1252";
constexpr std::string_view LanguageField = "\nLanguage: ";

// Process-wide like the locale itself: set once at start, read by every text lookup after it.
std::atomic<bool> opened{false};
std::atomic<std::uint64_t> openings{0};

std::string InstalledLocaleFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    return (program.parent_path().parent_path() / "share" / "locale").string();
}

} // namespace

void OpenCatalogue()
{
    OpenCatalogue(InstalledLocaleFolder());
}

void OpenCatalogue(const std::string& localeFolder)
{
    // Only the messages follow the environment: numbers, letter classes and the rest of the
    // locale stay as each front end has them, so no file or report changes with the language.
    std::setlocale(LC_MESSAGES, "");
    if (!localeFolder.empty()) {
        bindtextdomain(Domain, localeFolder.c_str());
    }
    bind_textdomain_codeset(Domain, TextCodeset);
    opened = true;
    ++openings;
}

std::uint64_t CatalogueOpenings()
{
    return openings;
}

const char* CatalogueText(const char* english)
{
    // gettext keeps its header under the empty text; an empty control text is no message.
    if (!opened || *english == '\0') {
        return english;
    }
    return dgettext(Domain, english);
}

std::string_view CatalogueText(std::string_view english)
{
    if (!opened || english.empty()) {
        return english;
    }
    const std::string terminated(english);
    const char* translated = dgettext(Domain, terminated.c_str());
    // Without a translation gettext hands back its argument, which dies here.
    return translated == terminated.c_str() ? english : std::string_view(translated);
}

std::string CatalogueLanguage()
{
    if (!opened) {
        return {};
    }
    // The header's lines each end in a line break; the first is looked for as the others are.
    const std::string header = std::string("\n") + dgettext(Domain, "");
    const std::size_t field = header.find(LanguageField);
    if (field == std::string::npos) {
        return {};
    }
    const std::string_view rest = std::string_view(header).substr(field + LanguageField.size());
    return std::string(rest.substr(0, rest.find('\n')));
}

} // namespace ndis
