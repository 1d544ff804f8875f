/*
 * List and combo boxes that can keep their texts sorted, with owner-drawn rows for lists and
 * special keys for editable combo boxes. Both AddString methods find the new place by binary
 * search with CompareIgnoringCase, which is right only while the texts already there are in that
 * order. MakeOwnerDrawn has to run before SetRowPainter, because the delegate it installs is what
 * takes the painter.
 */
#include "gui/template_controls.h"

#include "gui/accessible_combo_box.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace ndis {

namespace {

// Equal texts keep the order they were added in: the new one goes after them.
template <class TextAt> int SortedPosition(int count, const QString& text, TextAt textAt)
{
    // Entries before low sort before or with the text, and entries from high on sort after it.
    // Adding "B" to "a", "b", "c": middle 1 finds an equal text, so low becomes 2; middle 2 finds
    // a greater one, so high becomes 2, and "B" goes to 2, behind "b".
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

// Hands every row to the owner's painter and draws nothing of its own.
class OwnerDrawnRows : public QAbstractItemDelegate
{
public:
    // The list has to be the parent: it frees the delegate, which setItemDelegate does not take
    // over, and sizeHint casts parent() back to it.
    OwnerDrawnRows(QListWidget& list, int height) : QAbstractItemDelegate(&list), rowHeight(height)
    {
    }

    void SetPainter(RowPainter painter, int height, RowTip tip)
    {
        rowPainter = std::move(painter);
        rowTip = std::move(tip);
        rowHeight = height;
        // Makes the view lay out its rows again; otherwise they could keep the former height.
        emit sizeHintChanged(QModelIndex());
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        if (rowPainter) {
            // The view goes on using this painter for other rows, so a pen or clip the owner sets
            // must not carry over.
            painter->save();
            rowPainter(*painter, option.rect, index.row(),
                       option.state.testFlag(QStyle::State_Selected));
            painter->restore();
        }
    }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        if (event->type() != QEvent::ToolTip || !index.isValid()) {
            return QAbstractItemDelegate::helpEvent(event, view, option, index);
        }
        const QString tip = rowTip ? rowTip(option.rect, index.row()) : QString();
        // An empty tip also takes down one still showing for another row.
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(event->globalPos(), tip, view->viewport(), option.rect);
        }
        return true;
    }

    QSize sizeHint(const QStyleOptionViewItem& /*option*/,
                   const QModelIndex& /*index*/) const override
    {
        return {static_cast<QListWidget*>(parent())->viewport()->width(), rowHeight};
    }

private:
    RowPainter rowPainter;
    RowTip rowTip;
    int rowHeight;
};

} // namespace

char16_t FoldedForComparison(QChar c)
{
    const char16_t code = c.unicode();
    // Works on single UTF-16 units: 'Q' (0x51) becomes 0x51 - 0x41 + 0x61 = 0x71, 'q', while a
    // letter such as 'Ä' stays as it is.
    return code >= u'A' && code <= u'Z' ? static_cast<char16_t>(code - u'A' + u'a') : code;
}

int CompareIgnoringCase(const QString& a, const QString& b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t left = FoldedForComparison(a[i]);
        const char16_t right = FoldedForComparison(b[i]);
        if (left != right) {
            return left < right ? -1 : 1;
        }
    }
    // The texts agree over the shorter one's length, so the shorter sorts first: "Host" comes
    // before "host2".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

QString FoldedForComparison(const QString& text)
{
    QString folded = text;
    for (QChar& c : folded) {
        c = QChar(FoldedForComparison(c));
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

void ListBox::MakeOwnerDrawn()
{
    ownerDrawn = true;
    setUniformItemSizes(true);
    setItemDelegate(new OwnerDrawnRows(*this, fontMetrics().height()));
}

void ListBox::SetRowPainter(RowPainter painter, int rowHeight, RowTip tip)
{
    // On a list without the owner-drawn delegate the cast gives null, and the painter is dropped.
    if (auto* rows = dynamic_cast<OwnerDrawnRows*>(itemDelegate())) {
        rows->SetPainter(std::move(painter), rowHeight, std::move(tip));
        viewport()->update();
    }
}

ComboBox::ComboBox(bool keepSorted, QWidget* parent) : QComboBox(parent), sorted(keepSorted)
{
    RegisterAccessibleComboBoxes();
    // Both signals are needed: currentIndexChanged stays silent when the current entry is chosen
    // again, and activated is not sent by Qt when the program sets the index.
    connect(this, &QComboBox::currentIndexChanged, this, &ComboBox::ShowTextFromStart);
    connect(this, &QComboBox::activated, this, &ComboBox::ShowTextFromStart);
}

void ComboBox::ShowTextFromStart()
{
    if (QLineEdit* edit = lineEdit()) {
        edit->home(false);
    }
}

int ComboBox::AddString(const QString& text)
{
    const int index =
        sorted ? SortedPosition(count(), text, [this](int i) { return itemText(i); }) : count();
    insertItem(index, text);
    return index;
}

void ComboBox::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // An ignored key event goes on to the parent, which is how Enter reaches the dialog. While the
    // list is open, Enter stays with QComboBox, which takes the highlighted entry.
    if (enter && isEditable() && !view()->isVisible()) {
        event->ignore();
        return;
    }
    // Alt is left out because QComboBox opens its list on Alt+Down.
    const bool step = (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) &&
                      !(event->modifiers() & Qt::AltModifier);
    if (step && isEditable() && !view()->isVisible()) {
        StepFromNamedEntry(event->key() == Qt::Key_Down ? 1 : -1);
        return;
    }
    QComboBox::keyPressEvent(event);
}

// The text may have been typed or set since an entry was chosen, so the step starts from the
// first entry the text begins, as the window system's box does; from before the first entry
// when it begins none.
void ComboBox::StepFromNamedEntry(int direction)
{
    const QString text = FoldedForComparison(currentText());
    int named = -1;
    // An empty text would count as the beginning of the first entry, so it is kept from naming
    // one.
    for (int i = 0; i < count() && !text.isEmpty(); ++i) {
        if (FoldedForComparison(itemText(i)).startsWith(text)) {
            named = i;
            break;
        }
    }
    // With "COM1", "COM2", "LPT1" and the text "com", entry 0 is named: Down goes to 1, and Up
    // gives -1, which the check below drops. A text that names no entry leads to 0 for either key.
    const int next = named < 0 ? 0 : named + direction;
    if (next >= 0 && next < count()) {
        setCurrentIndex(next);
        setEditText(itemText(next)); // also when the entry was current already
        // Qt does not send activated for setCurrentIndex, so listeners are told here. Coming after
        // setEditText, it also lets ShowTextFromStart move the cursor back to the start.
        emit activated(next);
    }
}

} // namespace ndis
