#pragma once

#include "resources/templates.h"

namespace ndis {

// The main window (template 132), with the shared ButtonOk, ButtonCancel and ButtonHelp.
enum MainControl : int {
    MainPartnerList = 1001,
    MainNew = 1007,
    MainDelete = 1008,
    MainModify = 1009,
    MainLocalSettings = 1010,
    MainLoad = 1013,
    MainSave = 1014,
    MainAbout = 1015,
    MainSaveAs = 1016,
    MainFilePath = 1068,
    MainChanged = 1069,
};

extern const DialogTemplate MainTemplate;

} // namespace ndis
