#pragma once

#include <QColor>
#include <QImage>

namespace ndis {

// One of the program's pictures in every form it is drawn in: for one and for two device pixels
// per pixel, and, where its ink would vanish on a dark background, for dark colour schemes. It is
// itself the plain form (one device pixel, light background), so it serves wherever one image is
// meant; a window paints the form that fits it.
class Picture : public QImage
{
public:
    Picture() = default;
    // The forms of bitmap resource `resource`; a form that cannot be read falls back to the plain
    // one, which is null when that cannot be read either.
    static Picture Load(int resource);

    // The form for a window of this device pixel ratio painting it on this background colour.
    // Its own device pixel ratio says how large it is drawn.
    const QImage& Fitting(qreal devicePixelRatio, const QColor& background) const;

private:
    QImage doubled;
    QImage dark;
    QImage darkDoubled;
};

} // namespace ndis
