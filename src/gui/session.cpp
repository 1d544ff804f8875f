#include "gui/session.h"

#include "gui/program_resources.h"

#include <QString>

namespace ndis {

namespace {

QImage LoadBitmap(int resource)
{
    return QImage(QStringLiteral(":/bitmaps/%1").arg(resource));
}

} // namespace

void Session::LoadBitmaps()
{
    RegisterProgramResources();
    AboutBitmap = LoadBitmap(1);
    LogoBitmap = LoadBitmap(109);
    HeaderBitmap = LoadBitmap(120);
    DirectionBitmaps[1] = LoadBitmap(122);
    DirectionBitmaps[0] = LoadBitmap(121);
    DirectionBitmaps[2] = LoadBitmap(123);
}

void Session::ReleaseBitmaps()
{
    AboutBitmap = QImage();
    LogoBitmap = QImage();
    HeaderBitmap = QImage();
    DirectionBitmaps.fill(QImage());
}

} // namespace ndis
