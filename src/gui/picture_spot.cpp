/*
 * Creates an invisible child widget over a painted picture and has Qt's accessibility layer report
 * it as a graphic, through a factory installed when the first spot is made.
 */
#include "gui/picture_spot.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace ndis {

namespace {

QAccessibleInterface* MakeInterface(const QString& className, QObject* object)
{
    auto* spot = qobject_cast<PictureSpot*>(object);
    // Qt asks again for each base class's name; null leaves those and other objects to other
    // factories.
    if (!spot || className != QLatin1String(PictureSpot::staticMetaObject.className())) {
        return nullptr;
    }
    return new QAccessibleWidget(spot, QAccessible::Graphic);
}

void RegisterAccessiblePictures()
{
    // The static's initialiser runs once, so further spots add no second factory.
    static const bool registered = [] {
        QAccessible::installFactory(MakeInterface);
        return true;
    }();
    (void)registered;
}

} // namespace

PictureSpot::PictureSpot(QWidget& window, const DialogUnitBox& box, const QString& text)
    : QWidget(&window)
{
    RegisterAccessiblePictures();
    setGeometry(DialogUnitRect(window, box));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(text);
    lower();
}

} // namespace ndis
