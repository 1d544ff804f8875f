#pragma once

#include "gui/session.h"

namespace ndis {

// The help topics, by the window that shows them.
enum HelpContext : int {
    HelpMainWindow = 100,
    HelpLocalSettings = 101,
    HelpPartner = 102,
    HelpPhoneNumber = 103,
    HelpProfile = 104,
    HelpAbout = 105, // has no topic of its own: the index
    HelpLoadFile = 106,
    HelpSaveFile = 107,
    HelpRestart = 108,
};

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
