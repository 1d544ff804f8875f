#include "gui/dialog_font.h"

#include "gui/dialog_units.h"
#include "platform/qt_text.h"

#include <QFontInfo>
#include <QStringList>

namespace ndis {

namespace {

// Steps of a font shrunk to fit, and the size it is never shrunk below, where text is no
// longer read.
constexpr qreal ShrinkStep = 0.25;
constexpr qreal SmallestPointSize = 5;

bool Fits(const QFont& font, const DialogTemplate& dialogTemplate, const QSize& room)
{
    const DialogBaseUnits units = MeasureBaseUnits(font);
    return DialogUnitsToPixelsX(units, dialogTemplate.width) <= room.width() &&
           DialogUnitsToPixelsY(units, dialogTemplate.height) <= room.height();
}

} // namespace

// The templates were laid out for "MS Sans Serif". Where it is missing, fonts of its proportions
// come first; a wider one such as the desktop's usual sans would push some captions out of their
// boxes, even measured in its own dialog units.
QFont DialogFont(const DialogTemplate& dialogTemplate, const QFont& desktop)
{
    const QString family = FromCp1252(dialogTemplate.fontName);
    QFont::insertSubstitutions(family, QStringList{QStringLiteral("Liberation Sans"),
                                                   QStringLiteral("Arimo"), QStringLiteral("Arial"),
                                                   QStringLiteral("Helvetica")});
    // A font given in pixels has its size in points from the font it matched.
    const qreal desktopSize =
        desktop.pointSizeF() > 0 ? desktop.pointSizeF() : QFontInfo(desktop).pointSizeF();
    QFont font(family);
    font.setPointSizeF(desktopSize > 0
                           ? dialogTemplate.pointSize * desktopSize / UsualDesktopPointSize
                           : dialogTemplate.pointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont FittingFont(const QFont& font, const DialogTemplate& dialogTemplate, const QSize& room)
{
    if (room.isEmpty()) {
        return font;
    }
    QFont fitting = font;
    while (!Fits(fitting, dialogTemplate, room) &&
           fitting.pointSizeF() - ShrinkStep >= SmallestPointSize) {
        fitting.setPointSizeF(fitting.pointSizeF() - ShrinkStep);
    }
    return fitting;
}

} // namespace ndis
