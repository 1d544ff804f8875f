#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ndis {

// The program's texts in the user's language, from the gettext catalogue "ndiscfg". English is
// the source text; the language follows the environment as gettext's does (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG). Translations come as Windows-1252 bytes, as the string table holds them.

// Opens the catalogue installed beside the program (PROGRAM/../share/locale) for the language of
// the environment. Called once at start, before any other thread runs and before any text is
// looked up; until then, and where no catalogue speaks the language, every text is English.
void OpenCatalogue();

// The same with the catalogues of another folder, for tests.
void OpenCatalogue(const std::string& localeFolder);

// How often the catalogue has been opened: a text looked up before the last opening may be of
// another language.
std::uint64_t CatalogueOpenings();

// The translation of an English text, or the text itself where the catalogue has none.
std::string_view CatalogueText(std::string_view english);
const char* CatalogueText(const char* english);

// The language the open catalogue speaks ("de"), or the empty text for the source texts.
std::string CatalogueLanguage();

} // namespace ndis
