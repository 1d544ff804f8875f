#pragma once

#include <QObject>

class QAbstractItemView;
class QEvent;

namespace ndis {

// Makes a Qt list keep its one selection as the window system's list box does. A press, release
// or double click where no row is leaves the selection as it was and does nothing else (Qt would
// clear the selection). A key that moves the current row selects the row it lands on, also when
// that is the current row already: after Tab brings the focus in, the first row is current
// without being selected, and Home lands on it.
//
// It watches the view and its viewport and belongs to the view. A double click reaches the
// owner through the view's doubleClicked signal, which comes for a row only.
class ListSelection : public QObject
{
public:
    explicit ListSelection(QAbstractItemView& list);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool FilterMouse(QEvent* event);
    void MoveAndSelect(QEvent* event);

    QAbstractItemView& view;
    // Noted once: while the view is being destroyed it is no longer a scroll area to ask.
    QObject* const viewport;
    bool passing = false;
    // A press where no row is was held back, so its release is too.
    bool holdingRelease = false;
};

} // namespace ndis
