#include "gui/picture.h"

#include "gui/drawing.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace ndis {
namespace {

QImage Resource(const QString& name)
{
    return QImage(QStringLiteral(":/bitmaps/") + name).convertToFormat(QImage::Format_RGB32);
}

struct FormCase
{
    const char* what;
    int resource;
    qreal devicePixelRatio;
    QColor background;
    const char* form; // the resource alias the fitting form is read from
};

void PrintTo(const FormCase& c, std::ostream* out)
{
    *out << c.what;
}

const QColor Grey(192, 192, 192);
const QColor DarkScheme(0x22, 0x20, 0x20);

const FormCase FormCases[] = {
    {"PlainOnGrey", 120, 1, Grey, "120"},
    {"DoubledOnGrey", 120, 2, Grey, "120@2x"},
    {"DoubledFromOneAndAHalf", 109, 1.5, Grey, "109@2x"},
    {"PlainBelowOneAndAHalf", 109, 1.25, Grey, "109"},
    {"DarkSchemeTakesTheDarkForm", 109, 1, DarkScheme, "109-dark"},
    {"DarkSchemeDoubled", 121, 2, DarkScheme, "121-dark@2x"},
    {"WhiteListTakesTheLightForm", 123, 2, Qt::white, "123@2x"},
    {"PictureWithoutADarkForm", 1, 2, DarkScheme, "1@2x"},
};

class PictureForms : public testing::TestWithParam<FormCase>
{
};

TEST_P(PictureForms, FitTheWindowsRatioAndBackground)
{
    const FormCase& c = GetParam();
    const Picture picture = Picture::Load(c.resource);
    const QImage& form = picture.Fitting(c.devicePixelRatio, c.background);
    const QImage expected = Resource(QString::fromLatin1(c.form));
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(form.convertToFormat(QImage::Format_RGB32), expected);
    const bool doubled = QString::fromLatin1(c.form).endsWith(QStringLiteral("@2x"));
    EXPECT_EQ(form.devicePixelRatio(), doubled ? 2.0 : 1.0);
    // Every form covers the same place in the window.
    EXPECT_EQ(form.deviceIndependentSize(), QSizeF(picture.size()));
}

INSTANTIATE_TEST_SUITE_P(Picture, PictureForms, testing::ValuesIn(FormCases),
                         [](const auto& row) { return std::string(row.param.what); });

// On a surface of two device pixels per pixel the large form lands pixel for pixel, centred as
// the plain one is, with its key colour leaving the background.
TEST(DrawBitmapTransparent, LargeFormCoversItsBoxPixelForPixel)
{
    const Picture header = Picture::Load(120);
    const QImage& form = header.Fitting(2, Grey);
    const QRgb background = qRgb(1, 2, 3);
    QImage target(2 * 120, 2 * 40, QImage::Format_RGB32);
    target.setDevicePixelRatio(2);
    target.fill(background);
    const QRect box(10, 6, 99, 28); // the picture's own size, in pixels of the window
    {
        QPainter painter(&target);
        DrawBitmapTransparent(painter, form, box, LightGreyKey);
    }
    for (int y = 0; y < form.height(); ++y) {
        for (int x = 0; x < form.width(); ++x) {
            const QRgb drawn = form.pixel(x, y);
            const QRgb expected = (drawn & RGB_MASK) == 0xC0C0C0 ? background : drawn;
            ASSERT_EQ(target.pixel(2 * box.left() + x, 2 * box.top() + y), expected)
                << x << "," << y;
        }
    }
    EXPECT_EQ(target.pixel(2 * box.left() - 1, 2 * box.top()), background);
}

} // namespace
} // namespace ndis
