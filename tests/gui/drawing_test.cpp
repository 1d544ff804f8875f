/*
 * Draws small bitmaps onto filled images in memory and reads the pixels back, which pins down
 * key-colour transparency and the placing of centred pictures. Further tests cover a dialog
 * rectangle converted from dialog units and the loading and releasing of the session's bitmaps.
 * Each painter lives in an inner block, so that it has ended before the target is read.
 */
#include "gui/drawing.h"

#include "gui/dialog_units.h"
#include "gui/session.h"

#include <QDialog>

#include <gtest/gtest.h>

namespace ndis {
namespace {

// Opaque alpha is needed: pixel() of an RGB32 image returns 0xFF there, and the comparisons cover
// all four bytes.
constexpr QRgb Background = 0xFF123456;

QImage Filled(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TEST(DrawBitmapTransparent, OnlyTheExactKeyColourLeavesTheTarget)
{
    // The neighbours of the key differ by one step in a single channel, so matching with a
    // tolerance would wrongly drop them.
    const std::array<QRgb, 6> pixels = {
        qRgb(192, 192, 192), // the key
        qRgb(193, 192, 192), qRgb(191, 192, 192), qRgb(192, 193, 192),
        qRgb(192, 192, 191), qRgb(0, 0, 0),
    };
    QImage bitmap = Filled(static_cast<int>(pixels.size()), 1, 0);
    for (int x = 0; x < bitmap.width(); ++x) {
        bitmap.setPixel(x, 0, pixels[x]);
    }
    QImage target = Filled(bitmap.width(), 1, Background);
    {
        QPainter painter(&target);
        DrawBitmapTransparent(painter, bitmap, target.rect(), LightGreyKey);
    }
    EXPECT_EQ(target.pixel(0, 0), Background);
    for (int x = 1; x < target.width(); ++x) {
        EXPECT_EQ(target.pixel(x, 0), pixels[x]) << x;
    }
}

TEST(DrawBitmapTransparent, KeyColourHasRedInTheLowByte)
{
    // The two colours are each other with red and blue swapped. A key read in the wrong byte order
    // would keep pixel 0 and drop pixel 1.
    QImage bitmap = Filled(2, 1, qRgb(0, 128, 128));
    bitmap.setPixel(1, 0, qRgb(128, 128, 0));
    QImage target = Filled(2, 1, Background);
    {
        QPainter painter(&target);
        DrawBitmapTransparent(painter, bitmap, target.rect(), AboutPictureKey);
    }
    EXPECT_EQ(target.pixel(0, 0), Background);
    EXPECT_EQ(target.pixel(1, 0), qRgb(128, 128, 0));
}

TEST(DrawBitmapTransparent, SixteenColourPicturesKeyOutTheirBackground)
{
    Session session;
    session.LoadBitmaps();
    const QImage& logo = session.LogoBitmap;
    // A null image has no pixels, so the loops below would pass without comparing anything.
    ASSERT_FALSE(logo.isNull());
    QImage target = Filled(logo.width(), logo.height(), Background);
    {
        QPainter painter(&target);
        DrawBitmapTransparent(painter, logo, target.rect(), LightGreyKey);
    }
    for (int y = 0; y < logo.height(); ++y) {
        for (int x = 0; x < logo.width(); ++x) {
            // The mask removes the alpha byte, which leaves 192, 192, 192 as 0xC0C0C0.
            const QRgb expected =
                (logo.pixel(x, y) & RGB_MASK) == 0xC0C0C0 ? Background : logo.pixel(x, y);
            ASSERT_EQ(target.pixel(x, y), expected) << x << "," << y;
        }
    }
}

// A picture with a distinct colour in each corner, to see where it lands.
QImage Marked(int width, int height)
{
    QImage bitmap = Filled(width, height, qRgb(10, 10, 10));
    bitmap.setPixel(0, 0, qRgb(255, 0, 0));
    bitmap.setPixel(width - 1, height - 1, qRgb(0, 255, 0));
    return bitmap;
}

TEST(DrawBitmapCentred, LargerBitmapOverhangsTruncatingTowardZero)
{
    const QImage header = Marked(99, 28);
    QImage target = Filled(200, 100, Background);
    {
        QPainter painter(&target);
        DrawBitmapCentred(painter, header, QRect(60, 40, 20, 10));
    }
    // (20 - 99) / 2 = -39 and (10 - 28) / 2 = -9, truncated toward zero.
    EXPECT_EQ(target.pixel(21, 31), qRgb(255, 0, 0));
    // The top left corner is at 60 - 39 = 21 and 40 - 9 = 31. Rounding -39.5 down to -40 would
    // shift the picture to column 20.
    EXPECT_EQ(target.pixel(21 + 98, 31 + 27), qRgb(0, 255, 0));
    EXPECT_EQ(target.pixel(20, 31), Background);
    EXPECT_EQ(target.pixel(21, 30), Background);
    EXPECT_EQ(target.pixel(21 + 99, 31), Background);
}

TEST(DrawBitmapCentred, SourceRectangleIsCentredAndCopied)
{
    QImage strip = Filled(40, 16, qRgb(1, 1, 1));
    // This marks the first pixel of the source rectangle, so a copy that started at column 0 of
    // the strip would show.
    strip.setPixel(20, 0, qRgb(9, 9, 9));
    QImage target = Filled(42, 20, Background);
    {
        QPainter painter(&target);
        DrawBitmapCentred(painter, strip, target.rect(), QPainter::CompositionMode_Source,
                          QRect(20, 0, 20, 16));
    }
    // 20x16 centred in 42x20: corner at (11, 2).
    EXPECT_EQ(target.pixel(11, 2), qRgb(9, 9, 9));
    // The last copied pixel is at 11 + 19 = 30 and 2 + 15 = 17.
    EXPECT_EQ(target.pixel(30, 17), qRgb(1, 1, 1));
    EXPECT_EQ(target.pixel(10, 2), Background);
    EXPECT_EQ(target.pixel(31, 2), Background);
}

TEST(DialogUnitRect, EachEdgeIsConvertedByTheDialogsFont)
{
    QDialog dialog;
    dialog.setFont(QFont(QStringLiteral("MS Sans Serif"), 10));
    const DialogBaseUnits units = MeasureBaseUnits(dialog.font());
    const QRect rect = DialogUnitRect(dialog, LogoFrame);
    EXPECT_EQ(rect.left(), MulDiv(191, units.x, 4));
    EXPECT_EQ(rect.top(), MulDiv(14, units.y, 8));
    // Edges are converted, not sizes. With a base unit of 6, 336 gives 504 and 191 gives 286.5,
    // rounded to 287, so the width is 217; converting the width of 145 by itself would give 218.
    EXPECT_EQ(rect.left() + rect.width(), MulDiv(336, units.x, 4));
    EXPECT_EQ(rect.top() + rect.height(), MulDiv(70, units.y, 8));
}

TEST(Session, BitmapsLoadInTheirSizesAndRelease)
{
    Session session;
    session.LoadBitmaps();
    EXPECT_EQ(session.AboutBitmap.size(), QSize(100, 100));
    EXPECT_EQ(session.LogoBitmap.size(), QSize(220, 80));
    EXPECT_EQ(session.HeaderBitmap.size(), QSize(99, 28));
    for (const QImage& direction : session.DirectionBitmaps) {
        EXPECT_EQ(direction.size(), QSize(40, 16));
    }
    session.ReleaseBitmaps();
    // The second call meets bitmaps that are already released and must leave them null.
    session.ReleaseBitmaps();
    EXPECT_TRUE(session.AboutBitmap.isNull());
    EXPECT_TRUE(session.LogoBitmap.isNull());
    EXPECT_TRUE(session.HeaderBitmap.isNull());
    EXPECT_TRUE(session.DirectionBitmaps[2].isNull());
}

} // namespace
} // namespace ndis
