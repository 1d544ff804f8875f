#pragma once

#include "gui/drawing.h"

#include <QWidget>

namespace ndis {

// What a screen reader finds where a window paints one of its pictures: an image named by what
// the picture shows. It paints nothing and lets clicks through to the window below it.
class PictureSpot : public QWidget
{
    Q_OBJECT

public:
    PictureSpot(QWidget& window, const DialogUnitBox& box, const QString& text);
};

} // namespace ndis
