#pragma once

#include "config/controller_inventory.h"
#include "config/model.h"
#include "gui/picture.h"
#include "resources/help_topics.h"

#include <array>
#include <string>

namespace ndis {

// The program's process-wide state, under its original names. The application makes one and
// hands it to every window; tests make a fresh one per case.
struct Session
{
    Configuration Config;
    ControllerInventory Controllers;

    bool NoRestart = false;
    bool ConfigDirGiven = false;
    int CurrentHelpContext = HelpMainWindow;

    HostRecord* CurrentHost = nullptr;
    bool SavedAsDriverFile = false;
    std::string SavedDriverFilePath;
    PhoneNumberEntry* PhoneNumberToSelect = nullptr;
    ProfileRecord* LastCommittedProfile = nullptr;

    // Bitmap slots; a null picture is an empty slot.
    Picture AboutBitmap;
    Picture LogoBitmap;
    Picture HeaderBitmap;
    std::array<Picture, 3> DirectionBitmaps; // resources 121, 122, 123

    // Fills the slots from the program's resources; a picture that cannot be read leaves its
    // slot empty, and the windows then paint without it.
    void LoadBitmaps();
    void ReleaseBitmaps();
};

} // namespace ndis
