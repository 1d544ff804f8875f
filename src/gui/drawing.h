#pragma once

#include "gui/picture.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <cstdint>
#include <optional>

class QWidget;

namespace ndis {

// A colour as the templates and paint rules give it: red in the low byte, then green, then blue.
using KeyColour = std::uint32_t;

inline constexpr KeyColour LightGreyKey = 0xC0C0C0;
inline constexpr KeyColour AboutPictureKey = 0x808000; // red 0, green 128, blue 128
inline constexpr KeyColour WhiteKey = 0xFFFFFF;

// A rectangle in dialog units, (left, top) to (right, bottom).
struct DialogUnitBox
{
    int left;
    int top;
    int right;
    int bottom;
};

// Where each window draws its picture.
inline constexpr DialogUnitBox LogoFrame{191, 14, 336, 70};
inline constexpr DialogUnitBox AboutPictureBox{10, 10, 75, 88};
inline constexpr DialogUnitBox PartnerHeaderBox{280, 6, 342, 26};
inline constexpr DialogUnitBox LocalSettingsHeaderBox{245, 6, 306, 26};
inline constexpr DialogUnitBox ProfileHeaderBox{280, 6, 342, 26};
inline constexpr DialogUnitBox PhoneNumberHeaderBox{120, 6, 181, 26};

// The box in pixels of the dialog's client area, by the conversion of the dialog's own font.
QRect DialogUnitRect(const QWidget& dialog, int left, int top, int right, int bottom);
QRect DialogUnitRect(const QWidget& dialog, const DialogUnitBox& box);

// Both drawings centre the source area (the whole bitmap when none is given) on the destination
// without scaling or clipping it to the destination: a larger bitmap overhangs on every side.
// A bitmap of two device pixels per pixel covers half as many pixels of the destination.
void DrawBitmapCentred(QPainter& target, const QImage& bitmap, const QRect& destination,
                       QPainter::CompositionMode rasterOperation = QPainter::CompositionMode_Source,
                       std::optional<QRect> source = std::nullopt);

// Pixels of exactly the key colour leave the target as it was; every other pixel is copied.
void DrawBitmapTransparent(QPainter& target, const QImage& bitmap, const QRect& destination,
                           KeyColour key, std::optional<QRect> source = std::nullopt);

// The paint rule every decorated window follows in its paintEvent: the whole bitmap, drawn
// transparently, centred in the box, in the form that fits the window's device pixel ratio and
// background. An empty bitmap slot draws nothing.
void PaintDecoration(QWidget& window, const Picture& bitmap, const DialogUnitBox& box,
                     KeyColour key);

} // namespace ndis
