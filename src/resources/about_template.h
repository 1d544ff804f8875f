#pragma once

#include "resources/templates.h"

namespace ndis {

// The About box (template 100), with the shared ButtonOk.
enum AboutControl : int {
    AboutVersion = 1082,
};

extern const DialogTemplate AboutTemplate;

} // namespace ndis
