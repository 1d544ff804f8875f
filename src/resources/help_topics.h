#pragma once

namespace ndis {

// The help topics, by the window that shows them; the help file has one anchor per number.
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

} // namespace ndis
