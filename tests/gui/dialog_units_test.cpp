/*
 * Checks dialog unit conversion in three layers: the rounding multiply-and-divide, the rectangle
 * conversion for given base units, and the measuring of base units from a font. Only the last
 * depends on the fonts of the system.
 */
#include "gui/dialog_units.h"

#include <QFont>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace ndis {
namespace {

TEST(DialogUnits, MulDivRoundsHalvesAwayFromZero)
{
    EXPECT_EQ(MulDiv(10, 6, 4), 15);
    EXPECT_EQ(MulDiv(1, 6, 4), 2);   // 1.5
    EXPECT_EQ(MulDiv(3, 5, 4), 4);   // 3.75
    EXPECT_EQ(MulDiv(5, 5, 4), 6);   // 6.25
    EXPECT_EQ(MulDiv(-1, 6, 4), -2); // -1.5
    EXPECT_EQ(MulDiv(0, 7, 8), 0);
}

TEST(DialogUnits, ConversionUsesQuarterAndEighthOfTheBaseUnits)
{
    const DialogBaseUnits units{6, 13};
    // Template 132's client area with the classic 8-point dialog font.
    EXPECT_EQ(DialogUnitsToPixels(units, 50, 50, 346, 202), QRect(75, 81, 519, 328));
    // 45 * 6 / 4 = 67.5 becomes 68, and 14 * 13 / 8 = 22.75 becomes 23.
    EXPECT_EQ(DialogUnitsToPixels(units, 190, 160, 45, 14), QRect(285, 260, 68, 23));
}

TEST(DialogUnits, BaseUnitsComeFromTheFontActuallyUsed)
{
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const DialogBaseUnits units = MeasureBaseUnits(font);
    // Up to 26 over 52 letters is half a pixel per letter, which is the error left by rounding the
    // average width to a whole pixel.
    EXPECT_LE(std::abs(units.x * 52 - letters), 26);
    EXPECT_EQ(units.y, metrics.height());

    QFont larger = font;
    larger.setPointSize(10);
    EXPECT_GT(MeasureBaseUnits(larger).y, units.y);
}

} // namespace
} // namespace ndis
