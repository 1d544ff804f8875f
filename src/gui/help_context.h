#pragma once

#include "gui/session.h"
#include "resources/help_topics.h"

namespace ndis {

// A window's hold on CurrentHelpContext: its own topic while it exists, then its opener's, which
// is fixed for every window (not whatever happened to be current when it was made).
class HelpContextScope
{
public:
    HelpContextScope(Session& session, HelpContext own, HelpContext opener)
        : current(session.CurrentHelpContext), openerContext(opener)
    {
        current = own;
    }
    ~HelpContextScope() { current = openerContext; }

    HelpContextScope(const HelpContextScope&) = delete;
    HelpContextScope& operator=(const HelpContextScope&) = delete;

private:
    int& current;
    HelpContext openerContext;
};

} // namespace ndis
