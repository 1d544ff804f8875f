/*
 * Sets the application's style, palette, resources and window icon, putting in a grey palette only
 * where the current one equals the style's standard palette.
 */
#include "gui/application_look.h"

#include "gui/program_resources.h"

#include <QApplication>
#include <QIcon>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace ndis {

namespace {

QPalette GreyPalette()
{
    const QColor lightGrey(192, 192, 192);
    QPalette palette(lightGrey, lightGrey);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::ToolTipText}) {
        palette.setColor(QPalette::Active, role, Qt::black);
        palette.setColor(QPalette::Inactive, role, Qt::black);
        palette.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
    }
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Light, Qt::white);
    // Must follow the Base line above, which sets white for all groups and would overwrite this
    // grey.
    palette.setColor(QPalette::Disabled, QPalette::Base, lightGrey);
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    return palette;
}

} // namespace

QPalette LookPalette(const QPalette& application, const QPalette& styleOwn)
{
    // A palette that differs from the style's own is kept whole, with no grey mixed in.
    return application == styleOwn ? GreyPalette() : application;
}

void ApplyApplicationLook(QApplication& application)
{
    // Fusion draws every control from the palette, so the look is the same on any desktop and
    // the layouts measured in it hold.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) {
        application.setStyle(style);
    }
    // Comes after setStyle, so that the comparison uses the standard palette of the style now in
    // force.
    application.setPalette(
        LookPalette(QApplication::palette(), QApplication::style()->standardPalette()));
    RegisterProgramResources();
    application.setWindowIcon(QIcon(QStringLiteral(":/icons/NDISICON")));
}

} // namespace ndis
