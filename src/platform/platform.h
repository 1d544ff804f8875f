#pragma once

#include "platform/admin_save.h"
#include "platform/beep.h"
#include "platform/file_chooser.h"
#include "platform/help.h"
#include "platform/message_boxes.h"
#include "platform/restart.h"

namespace ndis {

// What the desktop gives the windows; the application hands real ones, tests fakes.
struct Platform
{
    MessageBoxes& messages;
    FileChooser& files;
    Help& help;
    Beep& beep;
    Restart& restart;
    AdminSave& adminSave;
};

} // namespace ndis
