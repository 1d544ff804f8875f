/*
 * Lays a framed label, line edit and result line over a window, and leaves the searching to
 * whoever receives its signals. Typing goes out as TextEdited, Enter as NextWanted and Esc as
 * Closed; the receiver answers a search through ShowFound. The text outlives closing, so reopening
 * offers the last one, selected.
 */
#include "app/partner_find_box.h"

#include "platform/qt_text.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace ndis {

PartnerFindBox::PartnerFindBox(QWidget* window) : QFrame(window)
{
    setObjectName(QStringLiteral("partnerFindBox"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* label = new QLabel(FromCp1252(StringText(TextFindLabel)), this);
    field = new QLineEdit(this);
    label->setBuddy(field);
    notFound = new QLabel(FromCp1252(StringText(TextFindNotFound)), this);
    // Kept in the layout while hidden, so that the box does not change its size.
    QSizePolicy keepsPlace = notFound->sizePolicy();
    keepsPlace.setRetainSizeWhenHidden(true);
    notFound->setSizePolicy(keepsPlace);
    notFound->hide();
    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(field, 0, 1);
    layout->addWidget(notFound, 1, 1);
    // Row 2 is empty and takes the spare height, which keeps the field and the result line
    // together at the top of the area given to Open.
    layout->setRowStretch(2, 1);
    field->installEventFilter(this);
    // textEdited reports the user's typing only; a setText would start no search.
    connect(field, &QLineEdit::textEdited, this, &PartnerFindBox::TextEdited);
    hide();
}

void PartnerFindBox::Open(const QRect& area)
{
    setGeometry(area);
    show();
    // Sibling widgets created after the box would otherwise cover it.
    raise();
    field->setFocus(Qt::ShortcutFocusReason);
    field->selectAll();
}

QString PartnerFindBox::Text() const
{
    return field->text();
}

void PartnerFindBox::ShowFound(bool found)
{
    notFound->setVisible(!found);
}

bool PartnerFindBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == field && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit NextWanted();
            return true;
        }
        if (key == Qt::Key_Escape) {
            // Hidden before Closed goes out, so the receiver moves the focus with the box already
            // gone.
            hide();
            emit Closed();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace ndis
