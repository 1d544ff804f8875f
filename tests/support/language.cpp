#include "support/language.h"

#include "resources/catalogue.h"

#include <cstdlib>

namespace ndis {

void SpeakLanguage(const std::string& language)
{
    // gettext takes LANGUAGE over the locale unless the locale is plain C.
    unsetenv("LC_ALL");
    setenv("LC_MESSAGES", "C.UTF-8", 1);
    setenv("LANGUAGE", language.c_str(), 1);
    OpenCatalogue(NDISCFG_BINARY_DIR "/share/locale");
}

} // namespace ndis
