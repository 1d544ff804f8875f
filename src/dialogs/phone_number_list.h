#pragma once

#include "config/model.h"
#include "gui/session.h"
#include "gui/template_controls.h"

#include <QPointer>

class QPainter;
class QRect;
class QWidget;

namespace ndis {

// The partner dialog's owner-drawn list of phone numbers. Each row is bound to its entry and
// shows the number with the entry's direction picture under the heading "Direction"; rows are
// sorted by number ignoring case, and a selected row shows only a black frame.
class PhoneNumberList
{
public:
    explicit PhoneNumberList(const Session& appSession);

    // Takes over the dialog's owner-drawn list "id<controlId>"; false when there is none.
    bool BindToControl(QWidget* dialog, int controlId);
    ListBox* Control() const { return list; }

    // One row for every entry; the row of `toSelect`, when given, is selected and `toSelect`
    // cleared. A refill is not a change of selection by the user: it sends no notification.
    void Fill(PhoneNumbers& entries, PhoneNumberEntry*& toSelect);

    PhoneNumberEntry* SelectedEntry() const;
    // The entry of the row below the selected one; null when there is none.
    PhoneNumberEntry* EntryBelowSelection() const;

private:
    PhoneNumberEntry* EntryOfRow(int row) const;
    void DrawRow(QPainter& painter, const QRect& row, int index, bool selected) const;
    // The box a row's picture is centred in: under the heading, or as far left of the scroll
    // bar as it must be to stay whole.
    QRect PictureBox(const QRect& row) const;
    // Where a row's number goes, up to its picture.
    QRect NumberBox(const QRect& row) const;
    // The number as it fits there, ended with "…" when it does not fit whole.
    QString ShownNumber(const QRect& row, int index) const;
    QString RowTip(const QRect& row, int index) const;

    const Session& session;
    QPointer<ListBox> list;
    int pictureLeft = 0; // pixels from a row's left edge to the box its picture is centred in
};

} // namespace ndis
