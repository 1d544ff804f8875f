#include "cli/cli_text.h"

#include "config/cp1252.h"
#include "resources/catalogue.h"

#include <map>
#include <mutex>
#include <string>

namespace ndis {

const char* CliText(const char* english)
{
    const char* translated = CatalogueText(english);
    if (translated == english) {
        return english;
    }
    // The catalogue hands out Windows-1252; each translation is converted once and kept for the
    // process, as gettext keeps its own.
    static std::mutex guard;
    static std::map<const char*, std::string> converted;
    const std::lock_guard lock(guard);
    auto [entry, added] = converted.try_emplace(translated);
    if (added) {
        entry->second = Cp1252ToUtf8(translated);
    }
    return entry->second.c_str();
}

} // namespace ndis
