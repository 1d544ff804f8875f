#pragma once

#include <QStyledItemDelegate>

namespace ndis {

// Draws the row that has the focus with a dotted frame in the text colour, as the window
// system's list box does, instead of the style's pale outline. The frame stays a frame: on a row
// that is not selected it never looks like a selection, and Enter there still goes to the
// dialog's default button.
class FocusFrameRows : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

} // namespace ndis
