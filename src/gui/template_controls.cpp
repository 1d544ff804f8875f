#include "gui/template_controls.h"

#include <algorithm>

namespace ndis {

namespace {

char16_t FoldLetter(QChar c)
{
    const char16_t code = c.unicode();
    return code >= u'A' && code <= u'Z' ? static_cast<char16_t>(code - u'A' + u'a') : code;
}

// Equal texts keep the order they were added in: the new one goes after them.
template <class TextAt> int SortedPosition(int count, const QString& text, TextAt textAt)
{
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (CompareIgnoringCase(textAt(middle), text) > 0) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

} // namespace

int CompareIgnoringCase(const QString& a, const QString& b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t left = FoldLetter(a[i]);
        const char16_t right = FoldLetter(b[i]);
        if (left != right) {
            return left < right ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

QString FoldedForComparison(const QString& text)
{
    QString folded = text;
    for (QChar& c : folded) {
        c = QChar(FoldLetter(c));
    }
    return folded;
}

ListBox::ListBox(bool keepSorted, QWidget* parent) : QListWidget(parent), sorted(keepSorted) {}

int ListBox::AddString(const QString& text)
{
    const int row =
        sorted ? SortedPosition(count(), text, [this](int i) { return item(i)->text(); }) : count();
    insertItem(row, text);
    return row;
}

ComboBox::ComboBox(bool keepSorted, QWidget* parent) : QComboBox(parent), sorted(keepSorted) {}

int ComboBox::AddString(const QString& text)
{
    const int index =
        sorted ? SortedPosition(count(), text, [this](int i) { return itemText(i); }) : count();
    insertItem(index, text);
    return index;
}

} // namespace ndis
