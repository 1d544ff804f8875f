#pragma once

#include <QComboBox>
#include <QListWidget>

namespace ndis {

// List and combo boxes as the templates know them: a sorted one files every added text in order,
// without regard to the case of the letters a to z; an unsorted one appends.
class ListBox : public QListWidget
{
    Q_OBJECT

public:
    ListBox(bool keepSorted, QWidget* parent);

    bool IsSorted() const { return sorted; }
    // The row the text went to.
    int AddString(const QString& text);

private:
    bool sorted;
};

class ComboBox : public QComboBox
{
    Q_OBJECT

public:
    ComboBox(bool keepSorted, QWidget* parent);

    bool IsSorted() const { return sorted; }
    // The index the text went to.
    int AddString(const QString& text);

private:
    bool sorted;
};

// Negative, zero or positive as `a` sorts before, with or after `b`; only A-Z and a-z are folded.
int CompareIgnoringCase(const QString& a, const QString& b);
// `text` with A-Z folded as CompareIgnoringCase folds them: such keys, compared as plain strings,
// come in its order, for sorting many texts at the speed of a plain comparison.
QString FoldedForComparison(const QString& text);

} // namespace ndis
