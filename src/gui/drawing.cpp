/*
 * Draws bitmaps centred in boxes that are given in dialog units, either with a raster operation or
 * with one colour left out. PaintDecoration joins the steps for a window: it picks the form of the
 * picture, converts the box with the window's font, and draws the keyed copy. The painter's
 * composition mode is put back after each drawing.
 */
#include "gui/drawing.h"

#include "gui/dialog_units.h"

#include <QWidget>

namespace ndis {

namespace {

QRect SourceArea(const QImage& bitmap, const std::optional<QRect>& source)
{
    return source.value_or(QRect(QPoint(0, 0), bitmap.size()));
}

// Integer division truncating toward zero, as the size-and-place rule asks; C++ does the same.
// `area` is in the bitmap's own pixels.
QPoint CentredCorner(const QRect& destination, const QImage& bitmap, const QRect& area)
{
    // The area is measured in device pixels but the destination is not: 100 pixels at ratio 2
    // count as 50, so in a destination 80 wide with left 10 the corner lands at (80 - 50) / 2 + 10
    // = 25.
    const qreal ratio = bitmap.devicePixelRatio();
    const QSize size(qRound(area.width() / ratio), qRound(area.height() / ratio));
    return {(destination.width() - size.width()) / 2 + destination.left(),
            (destination.height() - size.height()) / 2 + destination.top()};
}

QRgb ToRgb(KeyColour key)
{
    return qRgb(static_cast<int>(key & 0xFF), static_cast<int>((key >> 8) & 0xFF),
                static_cast<int>((key >> 16) & 0xFF));
}

// The source area with the key colour made fully transparent and everything else fully opaque,
// which drawn over the target gives exactly the mask-and-combine result.
QImage KeyedOut(const QImage& bitmap, const QRect& area, KeyColour key)
{
    QImage keyed = bitmap.copy(area).convertToFormat(QImage::Format_ARGB32);
    keyed.setDevicePixelRatio(bitmap.devicePixelRatio());
    const QRgb keyRgb = ToRgb(key) & RGB_MASK;
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x) {
            // Alpha takes no part in the comparison and is then forced to full, so a
            // half-transparent source pixel is drawn opaque.
            line[x] = (line[x] & RGB_MASK) == keyRgb ? 0 : (line[x] | 0xFF000000u);
        }
    }
    return keyed;
}

} // namespace

QRect DialogUnitRect(const QWidget& dialog, int left, int top, int right, int bottom)
{
    const DialogBaseUnits units = MeasureBaseUnits(dialog.font());
    const QPoint topLeft(DialogUnitsToPixelsX(units, left), DialogUnitsToPixelsY(units, top));
    const QPoint bottomRight(DialogUnitsToPixelsX(units, right),
                             DialogUnitsToPixelsY(units, bottom));
    // The size is the distance between two converted corners, not a converted size. With units.x
    // 6, left 191 becomes 287 and right 336 becomes 504, a width of 217, where converting the
    // width 145 itself would give 218.
    return {topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y())};
}

QRect DialogUnitRect(const QWidget& dialog, const DialogUnitBox& box)
{
    return DialogUnitRect(dialog, box.left, box.top, box.right, box.bottom);
}

void DrawBitmapCentred(QPainter& target, const QImage& bitmap, const QRect& destination,
                       QPainter::CompositionMode rasterOperation, std::optional<QRect> source)
{
    const QRect area = SourceArea(bitmap, source);
    const QPainter::CompositionMode previous = target.compositionMode();
    target.setCompositionMode(rasterOperation);
    target.drawImage(CentredCorner(destination, bitmap, area), bitmap, area);
    target.setCompositionMode(previous);
}

void DrawBitmapTransparent(QPainter& target, const QImage& bitmap, const QRect& destination,
                           KeyColour key, std::optional<QRect> source)
{
    const QRect area = SourceArea(bitmap, source);
    const QPainter::CompositionMode previous = target.compositionMode();
    // The keyed copy needs blending: in Source mode its transparent pixels would overwrite the
    // target instead of leaving it as it was.
    target.setCompositionMode(QPainter::CompositionMode_SourceOver);
    target.drawImage(CentredCorner(destination, bitmap, area), KeyedOut(bitmap, area, key));
    target.setCompositionMode(previous);
}

void PaintDecoration(QWidget& window, const Picture& bitmap, const DialogUnitBox& box,
                     KeyColour key)
{
    if (bitmap.isNull()) {
        return;
    }
    QPainter painter(&window);
    const QImage& form =
        bitmap.Fitting(window.devicePixelRatioF(), window.palette().color(window.backgroundRole()));
    DrawBitmapTransparent(painter, form, DialogUnitRect(window, box), key);
}

} // namespace ndis
