#include "gui/picture.h"

#include "gui/program_resources.h"

#include <QString>

namespace ndis {

namespace {

// Windows on screens of one and a half device pixels per pixel and more are sharper with the
// larger form made smaller than with the plain one made larger.
constexpr qreal DoubledFrom = 1.5;
// Background colours darker than this take the dark form.
constexpr int DarkBelow = 128;

QImage LoadForm(int resource, const char* form, qreal devicePixelRatio)
{
    QImage image(QStringLiteral(":/bitmaps/%1%2").arg(resource).arg(QLatin1String(form)));
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

} // namespace

Picture Picture::Load(int resource)
{
    RegisterProgramResources();
    Picture picture;
    static_cast<QImage&>(picture) = LoadForm(resource, "", 1);
    picture.doubled = LoadForm(resource, "@2x", 2);
    picture.dark = LoadForm(resource, "-dark", 1);
    picture.darkDoubled = LoadForm(resource, "-dark@2x", 2);
    return picture;
}

const QImage& Picture::Fitting(qreal devicePixelRatio, const QColor& background) const
{
    const bool onDark = background.lightness() < DarkBelow;
    const bool large = devicePixelRatio >= DoubledFrom;
    const QImage& darkForm = large && !darkDoubled.isNull() ? darkDoubled : dark;
    const QImage& lightForm = large && !doubled.isNull() ? doubled : *this;
    return onDark && !darkForm.isNull() ? darkForm : lightForm;
}

} // namespace ndis
