#include "fields/numeric_edit.h"

#include <QLineEdit>

namespace ndis {

namespace {

// Only this many characters of the control's text are ever read.
constexpr qsizetype ReadLimit = 14;

struct ParsedNumber
{
    std::int32_t value = 0; // held at the nearer limit when the number does not fit
    bool overflow = false;
    qsizetype stop = 0; // where the number ended; 0 when there was none
};

bool IsDecimalDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsBlank(QChar c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// Reads a number as the C library's strtol does in base 10.
ParsedNumber ParseNumber(QStringView text)
{
    text = text.left(ReadLimit);
    qsizetype at = 0;
    while (at < text.size() && IsBlank(text[at])) {
        ++at;
    }
    const bool negative = at < text.size() && text[at] == u'-';
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+')) {
        ++at;
    }
    const qsizetype digitsStart = at;
    std::int64_t magnitude = 0;
    constexpr std::int64_t Beyond = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 2;
    for (; at < text.size() && IsDecimalDigit(text[at]); ++at) {
        magnitude = std::min(magnitude * 10 + (text[at].unicode() - u'0'), Beyond);
    }
    if (at == digitsStart) {
        return {};
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    constexpr std::int64_t Lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t Highest = std::numeric_limits<std::int32_t>::max();
    return {static_cast<std::int32_t>(std::clamp(value, Lowest, Highest)),
            value < Lowest || value > Highest, at};
}

} // namespace

NumericEdit::NumericEdit(Beep& beep) : PlainEdit(beep) {}

bool NumericEdit::BindToControl(QWidget* dialog, int controlId, std::int32_t lowest,
                                std::int32_t highest)
{
    minimum = lowest;
    maximum = highest;
    return PlainEdit::BindToControl(dialog, controlId);
}

void NumericEdit::SetValue(std::int32_t value)
{
    SetText(QString::number(value));
}

std::int32_t NumericEdit::GetValue() const
{
    return Control() ? ParseNumber(Control()->text()).value : 0;
}

bool NumericEdit::Admits(char32_t c, int position) const
{
    if (c == U'-') {
        return minimum < 0 && position == 0;
    }
    return c >= U'0' && c <= U'9';
}

bool NumericEdit::Stands(const QString& text) const
{
    if (text.isEmpty()) {
        return true;
    }
    const QStringView head = QStringView(text).left(ReadLimit);
    const ParsedNumber number = ParseNumber(head);
    // A number too long for 32 bits is out of range, whatever the limits say.
    if (number.overflow || number.value < minimum || number.value > maximum) {
        return false;
    }
    return head == u"-" || number.stop == head.size() || head[number.stop] != u'-';
}

} // namespace ndis
