/*
 * Fills and empties the session's picture slots; assigning a default Picture makes a slot null
 * again, and DirectionBitmaps[i] takes resource 121 + i.
 */
#include "gui/session.h"

namespace ndis {

void Session::LoadBitmaps()
{
    AboutBitmap = Picture::Load(1);
    LogoBitmap = Picture::Load(109);
    HeaderBitmap = Picture::Load(120);
    DirectionBitmaps[1] = Picture::Load(122);
    DirectionBitmaps[0] = Picture::Load(121);
    DirectionBitmaps[2] = Picture::Load(123);
}

void Session::ReleaseBitmaps()
{
    AboutBitmap = Picture();
    LogoBitmap = Picture();
    HeaderBitmap = Picture();
    DirectionBitmaps.fill(Picture());
}

} // namespace ndis
