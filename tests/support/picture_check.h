#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

#include <gtest/gtest.h>

namespace ndis {

// Whether `window` shows `picture` centred in `box`: every pixel of the `key` colour lets the
// window's background through, every other pixel is drawn as it is. Both kinds must occur, or the
// picture proves nothing about its transparency; a failure names the first pixel that differs.
testing::AssertionResult ShowsPictureCentred(QWidget& window, const QRect& box,
                                             const QImage& picture, QRgb key);

} // namespace ndis
