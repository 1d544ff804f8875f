/*
 * Converts dialog units, which grow with the font, to whole pixels. MeasureBaseUnits has to run
 * first, on the dialog's final font, since the conversions scale by its result through MulDiv.
 */
#include "gui/dialog_units.h"

#include <QFont>
#include <QFontMetrics>

#include <cstdint>

namespace ndis {

DialogBaseUnits MeasureBaseUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(letters + 26) / 52, metrics.height()};
}

int MulDiv(int value, int numerator, int denominator)
{
    const std::int64_t product = std::int64_t{value} * numerator;
    const std::int64_t half = denominator / 2;
    // With units.x 6, 7 dialog units give 42 / 4 = 10.5 and become 11, and -7 become -11; the
    // denominator must be positive.
    return static_cast<int>((product >= 0 ? product + half : product - half) / denominator);
}

int DialogUnitsToPixelsX(const DialogBaseUnits& units, int dialogUnits)
{
    return MulDiv(dialogUnits, units.x, 4);
}

int DialogUnitsToPixelsY(const DialogBaseUnits& units, int dialogUnits)
{
    return MulDiv(dialogUnits, units.y, 8);
}

QRect DialogUnitsToPixels(const DialogBaseUnits& units, int x, int y, int width, int height)
{
    return {DialogUnitsToPixelsX(units, x), DialogUnitsToPixelsY(units, y),
            DialogUnitsToPixelsX(units, width), DialogUnitsToPixelsY(units, height)};
}

} // namespace ndis
