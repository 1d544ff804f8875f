/*
 * Appends the field of each beep and makes no sound.
 */
#include "support/fake_beep.h"

namespace ndis {

void FakeBeep::Sound(QWidget* field)
{
    fields.push_back(field);
}

} // namespace ndis
