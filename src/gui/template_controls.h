#pragma once

#include <QComboBox>
#include <QListWidget>

#include <functional>

class QPainter;

namespace ndis {

// Paints one row of an owner-drawn list: `row` is its rectangle in the list's viewport.
using RowPainter =
    std::function<void(QPainter& painter, const QRect& row, int index, bool selected)>;
// The tooltip of one row of an owner-drawn list, empty for none: `row` as for the painter.
using RowTip = std::function<QString(const QRect& row, int index)>;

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

    // An owner-drawn list paints nothing of a row itself, neither a highlight nor a focus
    // rectangle: its rows are blank until the owner gives the painter that draws them.
    void MakeOwnerDrawn();
    bool IsOwnerDrawn() const { return ownerDrawn; }
    // Every row is `rowHeight` pixels high and shows what `painter` draws; resting the mouse on
    // a row shows what `tip` gives for it.
    void SetRowPainter(RowPainter painter, int rowHeight, RowTip tip = {});

private:
    bool sorted;
    bool ownerDrawn = false;
};

class ComboBox : public QComboBox
{
    Q_OBJECT

public:
    ComboBox(bool keepSorted, QWidget* parent);

    bool IsSorted() const { return sorted; }
    // The index the text went to.
    int AddString(const QString& text);

protected:
    // Enter in the edit field leaves the text as typed and goes to the dialog's default button,
    // as the window system's drop-down box does; Qt's own box would choose the entry that
    // matches the text, in that entry's letter case. Up and Down there step to the entry before
    // or after the one the text names.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void StepFromNamedEntry(int direction);
    // An entry chosen from the list, by a key or by the program shows from its first character
    // in the edit field, as every text the program puts there does.
    void ShowTextFromStart();

    bool sorted;
};

// Negative, zero or positive as `a` sorts before, with or after `b`; only A-Z and a-z are folded.
int CompareIgnoringCase(const QString& a, const QString& b);
// `text` with A-Z folded as CompareIgnoringCase folds them: such keys, compared as plain strings,
// come in its order, for sorting many texts at the speed of a plain comparison.
QString FoldedForComparison(const QString& text);
// One character folded so.
char16_t FoldedForComparison(QChar c);

} // namespace ndis
