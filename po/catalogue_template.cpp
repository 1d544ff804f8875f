// Writes the catalogue's template of the string table and the dialog templates (a .pot file) on
// standard output; the build joins it with the texts xgettext finds in the code.
#include "resources/strings.h"
#include "resources/templates.h"
#include "resources/translatable_texts.h"

#include <cstdio>
#include <map>
#include <string>
#include <string_view>

namespace {

// Where each text is used, for the translator: string numbers and template numbers.
std::map<std::string_view, std::string> Uses()
{
    std::map<std::string_view, std::string> uses;
    for (const ndis::StringId id : ndis::StringTableIds()) {
        uses[ndis::SourceText(id)] += " string " + std::to_string(id);
    }
    for (const ndis::DialogTemplate* dialog : ndis::AllTemplates()) {
        const std::string place = " dialog " + std::to_string(dialog->id);
        uses[dialog->caption] += place;
        for (const ndis::ControlTemplate& control : dialog->controls) {
            uses[control.text] += place;
            uses[control.accessibleName] += place + " (screen reader)";
        }
    }
    return uses;
}

std::string Quoted(std::string_view text)
{
    std::string quoted = "\"";
    for (char c : text) {
        switch (c) {
        case '\n':
            quoted += "\\n\"\n\"";
            break;
        case '\t':
            quoted += "\\t";
            break;
        case '"':
        case '\\':
            quoted += '\\';
            quoted += c;
            break;
        default:
            quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}

bool HasFormat(std::string_view text)
{
    return text.find('%') != std::string_view::npos;
}

} // namespace

int main()
{
    std::printf("msgid \"\"\nmsgstr \"\"\n"
                "\"Project-Id-Version: ndiscfg\\n\"\n"
                "\"MIME-Version: 1.0\\n\"\n"
                "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                "\"Content-Transfer-Encoding: 8bit\\n\"\n");
    const auto uses = Uses();
    for (std::string_view text : ndis::TranslatableTexts()) {
        std::printf("\n#.%s\n", uses.at(text).c_str());
        if (HasFormat(text)) {
            std::printf("#, c-format\n");
        }
        std::printf("msgid %s\nmsgstr \"\"\n", Quoted(text).c_str());
    }
    return 0;
}
