/*
 * Checks how the dialog font follows the desktop font and when FittingFont reduces it. Pixel sizes
 * come from DialogSize, which measures a font's base units and scales the partner template by
 * them, so no pixel count is fixed here.
 */
#include "gui/dialog_font.h"

#include "gui/dialog_units.h"
#include "resources/partner_template.h"

#include <gtest/gtest.h>

namespace ndis {
namespace {

QSize DialogSize(const QFont& font)
{
    const DialogBaseUnits units = MeasureBaseUnits(font);
    return {DialogUnitsToPixelsX(units, PartnerTemplate.width),
            DialogUnitsToPixelsY(units, PartnerTemplate.height)};
}

TEST(DialogFont, FollowsTheDesktopsFontSizeInProportion)
{
    // The expected ratio is 8 to 9: 9 points give 8, and 18 give 16.
    EXPECT_EQ(DialogFont(PartnerTemplate, QFont(QStringLiteral("Sans Serif"), 9)).pointSizeF(), 8);
    EXPECT_EQ(DialogFont(PartnerTemplate, QFont(QStringLiteral("Sans Serif"), 18)).pointSizeF(),
              16);
    // Qt reports a point size of -1 for a font set in pixels, so this font's proportion cannot
    // come from pointSizeF.
    QFont inPixels(QStringLiteral("Sans Serif"));
    inPixels.setPixelSize(24);
    EXPECT_GT(DialogFont(PartnerTemplate, inPixels).pointSizeF(), 8);
    const QSize usual = DialogSize(DialogFont(PartnerTemplate, QFont(QStringLiteral("Sans"), 9)));
    const QSize large = DialogSize(DialogFont(PartnerTemplate, QFont(QStringLiteral("Sans"), 14)));
    EXPECT_GT(large.width(), usual.width() * 5 / 4);
    EXPECT_GT(large.height(), usual.height() * 5 / 4);
}

TEST(DialogFont, ShrinksOnlyWhereTheDialogWouldNotFit)
{
    const QFont font = DialogFont(PartnerTemplate, QFont(QStringLiteral("Sans Serif"), 9));
    const QSize size = DialogSize(font);
    EXPECT_EQ(FittingFont(font, PartnerTemplate, size), font);
    // A default QSize is invalid (-1 by -1) and must count as no limit.
    EXPECT_EQ(FittingFont(font, PartnerTemplate, QSize()), font);
    const QSize room(size.width(), size.height() - 20);
    const QFont fitting = FittingFont(font, PartnerTemplate, room);
    EXPECT_LT(fitting.pointSizeF(), font.pointSizeF());
    EXPECT_LE(DialogSize(fitting).height(), room.height());
    // Shrunk no further than it must.
    QFont larger = fitting;
    // A quarter point more must already overflow, which bounds how far the search may overshoot.
    larger.setPointSizeF(fitting.pointSizeF() + 0.25);
    EXPECT_GT(DialogSize(larger).height(), room.height());
}

} // namespace
} // namespace ndis
