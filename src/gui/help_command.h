#pragma once

#include "gui/session.h"
#include "platform/help.h"

namespace ndis {

// The help command of every window: the topic of CurrentHelpContext, or the index for a context
// without a topic of its own (the About box's among them).
void HelpCommand(const Session& session, Help& help);

} // namespace ndis
