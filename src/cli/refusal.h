#pragma once

#include <string>

namespace ndis {

// Why an edit or an import is refused: the message of the rule that refused it (its string
// number, 0 for a rule that has no message of the editor's, and its text in Windows-1252, as the
// dialogs show it) and the field concerned by the name of its option or JSON member ("ip",
// "ppp_id"), empty when no field is.
struct Refusal
{
    int textId = 0;
    std::string text;
    std::string field;
    // A command line the program does not take, rather than a refused value; its text quotes the
    // command line and is UTF-8.
    bool usage = false;
};

} // namespace ndis
