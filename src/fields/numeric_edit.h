#pragma once

#include "fields/plain_edit.h"

#include <cstdint>
#include <limits>

namespace ndis {

// A signed decimal number within a range. A typed character goes in when it is a digit, or a
// "-" at the start when the minimum is negative; the text it makes is then put back, with the
// beep, unless its value is in range (an empty field always stands, and so does a lone "-" when
// the range holds 0). Backspace, Delete, cut and the other editing keys, pasted and dropped text
// must all leave a text that stands in the same way.
class NumericEdit : public PlainEdit
{
    Q_OBJECT

public:
    explicit NumericEdit(Beep& beep);

    // Takes the range, then attaches as PlainEdit::BindToControl does.
    bool BindToControl(QWidget* dialog, int controlId, std::int32_t lowest, std::int32_t highest);

    // Writes the value as decimal text with SetText, past the filter and the range.
    void SetValue(std::int32_t value);
    // The number the text starts with (blanks skipped, optional sign), 0 for none.
    std::int32_t GetValue() const;

protected:
    bool Admits(char32_t c, int position) const override;
    bool Stands(const QString& text) const override;

private:
    std::int32_t minimum = 0;
    std::int32_t maximum = std::numeric_limits<std::int32_t>::max();
};

} // namespace ndis
