#include "resources/catalogue.h"

#include "resources/string_ids.h"
#include "resources/strings.h"
#include "resources/translatable_texts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace ndis {
namespace {

// Every language the build makes a catalogue of.
std::vector<std::string> Languages()
{
    std::ifstream list(NDISCFG_SOURCE_DIR "/po/LINGUAS");
    std::vector<std::string> languages;
    for (std::string line; std::getline(list, line);) {
        if (!line.empty() && line[0] != '#') {
            languages.push_back(line);
        }
    }
    return languages;
}

void Speak(const std::string& language)
{
    unsetenv("LC_ALL");
    setenv("LC_MESSAGES", "C.UTF-8", 1);
    setenv("LANGUAGE", language.c_str(), 1);
    OpenCatalogue(NDISCFG_BINARY_DIR "/share/locale");
}

class Catalogue : public testing::TestWithParam<std::string>
{
protected:
    void SetUp() override { Speak(GetParam()); }
};

// A text the catalogue has no entry for comes back as the very text given.
TEST_P(Catalogue, TranslatesEveryStringAndEveryTemplateText)
{
    EXPECT_EQ(CatalogueLanguage(), GetParam());
    for (const StringId id : StringTableIds()) {
        EXPECT_NE(StringText(id), SourceText(id)) << "string " << id << " has no translation";
    }
    for (std::string_view text : TranslatableTexts()) {
        EXPECT_NE(CatalogueText(text).data(), text.data())
            << "\"" << text << "\" has no translation";
    }
}

// The translations come in the table's code page, which the editor shows and the command line
// turns into UTF-8: no UTF-8 sequence is left over (0xC3 leads every one of a German letter).
TEST_P(Catalogue, TranslationsComeAsWindows1252)
{
    for (const StringId id : StringTableIds()) {
        EXPECT_EQ(std::string_view(StringText(id)).find('\xC3'), std::string_view::npos)
            << "string " << id;
    }
}

TEST(Catalogue, GermanUmlautsAreSingleBytes)
{
    Speak("de");
    EXPECT_NE(std::string_view(StringText(TextSaveQuestion)).find("\xC4nderungen"),
              std::string_view::npos);
}

INSTANTIATE_TEST_SUITE_P(Languages, Catalogue, testing::ValuesIn(Languages()),
                         [](const testing::TestParamInfo<std::string>& row) { return row.param; });

TEST(Catalogue, WithoutTheLanguageTheTextsAreTheSourceTexts)
{
    Speak("xx");
    EXPECT_STREQ(StringText(TextModifyWithoutSelection), SourceText(TextModifyWithoutSelection));
    EXPECT_EQ(CatalogueText(std::string_view("File:")), "File:");
    EXPECT_EQ(CatalogueLanguage(), "");
}

} // namespace
} // namespace ndis
