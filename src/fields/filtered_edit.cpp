/*
 * Narrows PlainEdit's character check to a list of bytes.
 */
#include "fields/filtered_edit.h"

#include "config/cp1252.h"

#include <string_view>

namespace ndis {

FilteredEdit::FilteredEdit(Beep& beep) : PlainEdit(beep) {}

bool FilteredEdit::BindToControl(QWidget* dialog, int controlId, const char* characters)
{
    charClass = characters;
    return PlainEdit::BindToControl(dialog, controlId);
}

bool FilteredEdit::Admits(char32_t c, int position) const
{
    if (!charClass) {
        return PlainEdit::Admits(c, position);
    }
    // The class holds bytes, so the character is converted first: U+20AC is sought as 0x80, and
    // one without a byte is refused.
    const std::optional<unsigned char> byte = Cp1252FromCodePoint(c);
    return byte &&
           std::string_view(charClass).find(static_cast<char>(*byte)) != std::string_view::npos;
}

} // namespace ndis
