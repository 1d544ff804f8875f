/*
 * Builds one grey palette with black text and sets it on a window, whose child widgets inherit it.
 */
#include "platform/look.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace ndis {

QPalette ProgramPalette()
{
    QPalette palette;
    const QColor grey(192, 192, 192);
    palette.setColor(QPalette::Window, grey);
    palette.setColor(QPalette::Button, grey);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Text, Qt::black);
    return palette;
}

void ApplyProgramLook(QWidget& window)
{
    window.setPalette(ProgramPalette());
    // Has Qt fill the widget with the palette's Window colour before it paints.
    window.setAutoFillBackground(true);
}

} // namespace ndis
