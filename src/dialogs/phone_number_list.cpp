#include "dialogs/phone_number_list.h"

#include "gui/dialog_builder.h"
#include "gui/drawing.h"
#include "gui/template_controls.h"
#include "platform/qt_text.h"

#include <QPainter>
#include <QSignalBlocker>

#include <algorithm>

namespace ndis {

namespace {

constexpr int EntryRole = Qt::UserRole;

// Where a row's picture goes: a box this many dialog units from the row's left edge and this
// many pixels wide, which puts the pictures under the heading "Direction".
constexpr int PictureBoxDialogUnits = 101;
constexpr int PictureBoxWidth = 42;
constexpr int PictureHeight = 16;
// The text stands this far right of and below a row's top left corner.
constexpr int TextOffset = 2;

// 121 for incoming only, 122 for outgoing only, 123 for both or neither.
std::size_t PictureSlot(std::uint8_t direction)
{
    const bool incoming = (direction & DirIncoming) != 0;
    const bool outgoing = (direction & DirOutgoing) != 0;
    if (incoming != outgoing) {
        return incoming ? 0 : 1;
    }
    return 2;
}

} // namespace

PhoneNumberList::PhoneNumberList(const Session& appSession) : session(appSession) {}

bool PhoneNumberList::BindToControl(QWidget* dialog, int controlId)
{
    list = dialog ? ControlById<ListBox>(*dialog, controlId) : nullptr;
    if (!list || !list->IsOwnerDrawn()) {
        list = nullptr;
        return false;
    }
    pictureLeft = DialogUnitRect(*dialog, 0, 0, PictureBoxDialogUnits, 0).width();
    // A row holds its line of text and the 16-pixel picture, with the text's offset around it.
    const int rowHeight = std::max(list->fontMetrics().height(), PictureHeight) + 2 * TextOffset;
    list->SetRowPainter([this](QPainter& painter, const QRect& row, int index,
                               bool selected) { DrawRow(painter, row, index, selected); },
                        rowHeight,
                        [this](const QRect& row, int index) { return RowTip(row, index); });
    return true;
}

void PhoneNumberList::Fill(PhoneNumbers& entries, PhoneNumberEntry*& toSelect)
{
    const QSignalBlocker quiet(list);
    list->clear();
    for (PhoneNumberEntry& entry : entries) {
        const int row = list->AddString(FromCp1252(entry.number));
        list->item(row)->setData(EntryRole,
                                 QVariant::fromValue(reinterpret_cast<quintptr>(&entry)));
    }
    if (toSelect) {
        for (int row = 0; row < list->count(); ++row) {
            if (EntryOfRow(row) == toSelect) {
                list->setCurrentRow(row);
            }
        }
        toSelect = nullptr;
    }
    list->viewport()->update();
}

PhoneNumberEntry* PhoneNumberList::EntryOfRow(int row) const
{
    const QListWidgetItem* item = list->item(row);
    return item ? reinterpret_cast<PhoneNumberEntry*>(item->data(EntryRole).value<quintptr>())
                : nullptr;
}

PhoneNumberEntry* PhoneNumberList::SelectedEntry() const
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : EntryOfRow(list->row(selected.constFirst()));
}

PhoneNumberEntry* PhoneNumberList::EntryBelowSelection() const
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : EntryOfRow(list->row(selected.constFirst()) + 1);
}

QRect PhoneNumberList::PictureBox(const QRect& row) const
{
    // The row may reach under a vertical scroll bar that came after it was laid out.
    const int right = std::min(row.right(), list->viewport()->rect().right());
    const int left = std::min(row.left() + pictureLeft, right + 1 - PictureBoxWidth);
    return {left, row.top(), PictureBoxWidth, row.height()};
}

QRect PhoneNumberList::NumberBox(const QRect& row) const
{
    return QRect(QPoint(row.left() + TextOffset, row.top() + TextOffset),
                 QPoint(PictureBox(row).left() - 1, row.bottom()));
}

QString PhoneNumberList::ShownNumber(const QRect& row, int index) const
{
    return list->fontMetrics().elidedText(list->item(index)->text(), Qt::ElideRight,
                                          NumberBox(row).width());
}

QString PhoneNumberList::RowTip(const QRect& row, int index) const
{
    const QListWidgetItem* item = list->item(index);
    return item && ShownNumber(row, index) != item->text() ? item->text() : QString();
}

void PhoneNumberList::DrawRow(QPainter& painter, const QRect& row, int index, bool selected) const
{
    const PhoneNumberEntry* entry = EntryOfRow(index);
    if (!entry) {
        return;
    }
    // The pictures' white is the list's background: white in the grey look, the colour scheme's
    // own in another.
    const QPalette& colours = list->palette();
    painter.fillRect(row, colours.base());
    painter.setPen(colours.text().color());
    painter.drawText(NumberBox(row), Qt::AlignLeft | Qt::AlignTop, ShownNumber(row, index));
    const QImage& picture = session.DirectionBitmaps[PictureSlot(entry->direction)].Fitting(
        list->devicePixelRatioF(), colours.base().color());
    DrawBitmapTransparent(painter, picture, PictureBox(row), WhiteKey);
    if (selected) {
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(row.adjusted(0, 0, -1, -1));
    }
}

} // namespace ndis
