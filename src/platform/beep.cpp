#include "platform/beep.h"

#include <QApplication>
#include <QColor>
#include <QGraphicsColorizeEffect>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace ndis {

namespace {

constexpr int FlashMilliseconds = 150;

// Tints the field for a moment. A field that already carries an effect is left alone, and the
// tint is only taken off while it is still the field's own, so no effect of others is lost.
void Flash(QWidget& field)
{
    if (field.graphicsEffect()) {
        return;
    }
    auto* tint = new QGraphicsColorizeEffect;
    tint->setColor(QColor(255, 0, 0));
    tint->setStrength(0.5);
    field.setGraphicsEffect(tint);
    QPointer<QGraphicsEffect> flash(tint);
    QTimer::singleShot(FlashMilliseconds, &field, [&field, flash] {
        if (flash && field.graphicsEffect() == flash) {
            field.setGraphicsEffect(nullptr);
        }
    });
}

} // namespace

Beep::~Beep() = default;

void QtBeep::Sound(QWidget* field)
{
    QApplication::beep();
    if (field) {
        Flash(*field);
    }
}

} // namespace ndis
