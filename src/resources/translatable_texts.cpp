/*
 * Collects the wording to be translated, each text once and in order of first appearance: the
 * string table's English texts, then the dialogs' captions, control texts and accessible names.
 * The result holds views, not copies.
 */
#include "resources/translatable_texts.h"

#include "resources/strings.h"
#include "resources/templates.h"

#include <algorithm>
#include <set>

namespace ndis {
namespace {

// A number, a separator or an empty caption reads the same in every language.
bool HasWords(std::string_view text)
{
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

class TextList
{
public:
    void Add(std::string_view text)
    {
        // The profile dialog's two "B channel(s)" labels give one entry, as the second insert
        // reports false.
        if (HasWords(text) && seen.insert(text).second) {
            texts.push_back(text);
        }
    }

    std::vector<std::string_view> texts;

private:
    std::set<std::string_view> seen;
};

} // namespace

std::vector<std::string_view> TranslatableTexts()
{
    TextList list;
    for (const StringId id : StringTableIds()) {
        list.Add(SourceText(id));
    }
    for (const DialogTemplate* dialog : AllTemplates()) {
        list.Add(dialog->caption);
        for (const ControlTemplate& control : dialog->controls) {
            // An icon's text names its picture.
            if (control.kind != ControlKind::Icon) {
                list.Add(control.text);
            }
            list.Add(control.accessibleName);
        }
    }
    // A returned member is not moved implicitly; without std::move the vector would be copied.
    return std::move(list.texts);
}

} // namespace ndis
