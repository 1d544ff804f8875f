#pragma once

#include "fields/character_classes.h"
#include "fields/plain_edit.h"

namespace ndis {

// Free text of the characters of a class (Windows-1252 bytes, NUL-terminated). A field without
// a class admits whatever PlainEdit admits.
class FilteredEdit : public PlainEdit
{
    Q_OBJECT

public:
    explicit FilteredEdit(Beep& beep);

    // Takes the class (null for none), then attaches as PlainEdit::BindToControl does.
    bool BindToControl(QWidget* dialog, int controlId, const char* characters);

protected:
    bool Admits(char32_t c, int position) const override;

private:
    const char* charClass = LettersAndDigits;
};

} // namespace ndis
