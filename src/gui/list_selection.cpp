/*
 * Keeps a list's selection in step by filtering the events of both the view and its viewport,
 * since Qt delivers keys to the one and mouse events to the other. Mouse presses off the rows are
 * swallowed together with their releases. A key that moves the current row is sent to the view
 * from inside the filter, and the row it ends on is selected afterwards.
 */
#include "gui/list_selection.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>

#include <utility>

namespace ndis {

namespace {

bool MovesCurrentRow(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

ListSelection::ListSelection(QAbstractItemView& list)
    : QObject(&list), view(list), viewport(list.viewport())
{
    view.installEventFilter(this);
    viewport->installEventFilter(this);
}

bool ListSelection::eventFilter(QObject* watched, QEvent* event)
{
    // The key that MoveAndSelect sends comes back through this filter; without the flag it would
    // be caught again and recurse without end.
    if (passing) {
        return false;
    }
    if (watched == viewport) {
        return FilterMouse(event);
    }
    if (watched == &view && event->type() == QEvent::KeyPress &&
        MovesCurrentRow(*static_cast<QKeyEvent*>(event))) {
        MoveAndSelect(event);
        return true;
    }
    return false;
}

bool ListSelection::FilterMouse(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Each press sets this anew, so after a press on a row the release goes through to the
        // view.
        holdingRelease = !view.indexAt(mouse->position().toPoint()).isValid();
        return holdingRelease;
    }
    case QEvent::MouseButtonRelease:
        return std::exchange(holdingRelease, false);
    default:
        return false;
    }
}

// The view moves the current row as it always does; the row it is on then is selected.
void ListSelection::MoveAndSelect(QEvent* event)
{
    passing = true;
    QCoreApplication::sendEvent(&view, event);
    passing = false;
    // Handled here whatever the view made of it, so that it is not handed on a second time.
    event->accept();
    const QModelIndex current = view.currentIndex();
    QItemSelectionModel* selection = view.selectionModel();
    if (current.isValid() && selection && !selection->isSelected(current)) {
        selection->select(current, QItemSelectionModel::ClearAndSelect);
    }
}

} // namespace ndis
