/*
 * Checks that a window draws a picture in the middle of a box, with the window's background where
 * the picture has its key colour. The window is grabbed as an image and compared pixel by pixel,
 * stopping at the first difference.
 */
#include "support/picture_check.h"

#include <QString>

#include <string>

namespace ndis {
namespace {

std::string Hex(QRgb colour)
{
    return QString::number(colour, 16).toStdString();
}

} // namespace

testing::AssertionResult ShowsPictureCentred(QWidget& window, const QRect& box,
                                             const QImage& picture, QRgb key)
{
    if (picture.isNull()) {
        return testing::AssertionFailure() << "no picture was loaded";
    }
    const QImage shown = window.grab().toImage();
    const QRgb background = window.palette().color(QPalette::Window).rgb();
    // A picture 40 wide in a box 100 wide starts 30 from the left; an odd difference is rounded
    // towards zero.
    const QPoint corner = box.topLeft() + QPoint((box.width() - picture.width()) / 2,
                                                 (box.height() - picture.height()) / 2);
    int drawn = 0;
    int keyed = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // The alpha byte is masked off, so the key matches by its colour alone.
            const bool isKey = (picture.pixel(x, y) & RGB_MASK) == (key & RGB_MASK);
            const QRgb expected = isKey ? background : picture.pixel(x, y);
            const QRgb pixel = shown.pixel(corner + QPoint(x, y));
            if (pixel != expected) {
                return testing::AssertionFailure() << "pixel " << x << "," << y << " is "
                                                   << Hex(pixel) << ", not " << Hex(expected);
            }
            ++(isKey ? keyed : drawn);
        }
    }
    // A picture all in the key colour, or with none of it, would leave half of the rule untested,
    // so it fails.
    if (drawn == 0 || keyed == 0) {
        return testing::AssertionFailure()
               << drawn << " pixels drawn and " << keyed << " in the key colour";
    }
    return testing::AssertionSuccess();
}

} // namespace ndis
