#pragma once

#include <string>

namespace ndis {

// Opens the build's catalogues in that language ("de"), as the environment LANGUAGE=de would
// choose it, without needing that language's locale on the machine; "en", which has no
// catalogue, gives the English source texts. Before any text is looked up: the protocol
// lookups keep the texts of their first call.
void SpeakLanguage(const std::string& language);

} // namespace ndis
