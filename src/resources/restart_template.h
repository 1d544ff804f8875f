#pragma once

#include "resources/templates.h"

namespace ndis {

// The restart offer (template 125), with the shared ButtonCancel, ButtonHelp and DialogIcon.
enum RestartControl : int {
    RestartSystem = 1,
    RestartNo = 3,
    RestartSavedPath = 1080,
};

extern const DialogTemplate RestartTemplate;

} // namespace ndis
