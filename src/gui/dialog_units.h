#pragma once

#include <QRect>

class QFont;

namespace ndis {

// The horizontal and vertical base units of a dialog font, in pixels. A dialog unit is a quarter
// of the horizontal and an eighth of the vertical base unit.
struct DialogBaseUnits
{
    int x = 0;
    int y = 0;
};

// Measured as the window system does: the average width of the 52 letters A-Z a-z, rounded, and
// the font's height.
DialogBaseUnits MeasureBaseUnits(const QFont& font);

// value * numerator / denominator, rounded to the nearest integer, halves away from zero.
int MulDiv(int value, int numerator, int denominator);

int DialogUnitsToPixelsX(const DialogBaseUnits& units, int dialogUnits);
int DialogUnitsToPixelsY(const DialogBaseUnits& units, int dialogUnits);

// Each of position and size is converted on its own, so neighbouring controls may be one pixel
// off the sum, exactly as the window system lays out a template.
QRect DialogUnitsToPixels(const DialogBaseUnits& units, int x, int y, int width, int height);

} // namespace ndis
