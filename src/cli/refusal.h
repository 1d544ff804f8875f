#pragma once

#include "resources/message.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ndis {

// The command that does what a message asks to click in a dialog: its words and, shell-quoted
// and UTF-8, what follows FILE ("local set", "--channels 3"). FILE is the refused command's.
struct CommandHint
{
    std::string command;
    std::string words;
};

// Why an edit or an import is refused: the message of the rule that refused it (NoTableText for
// a rule that has no message of the editor's; its text in Windows-1252, as the dialogs show it)
// and the field concerned by the name of its option or JSON member ("ip", "ppp_id"), empty when
// no field is.
struct Refusal
{
    Message message;
    std::string field;
    // A command line the program does not take, rather than a refused value; its text quotes the
    // command line and is UTF-8.
    bool usage = false;
    std::optional<CommandHint> hint = std::nullopt;
    // Where the refused value is one FILE held and no option of the edit set, says so (UTF-8).
    std::string fromFile = {};
};

// A command line the program does not take: `text` quotes it, in UTF-8.
inline Refusal UsageRefusal(std::string text)
{
    return {{NoTableText, std::move(text)}, "", true};
}

// What an edit took but a dialog would have refused: the record ("partners[3]"), its name
// (UTF-8, empty for the local settings), the member and why (Windows-1252).
struct EditWarning
{
    std::string record;
    std::string name;
    std::string field;
    std::string text;
};
using EditWarnings = std::vector<EditWarning>;
// Where warnings go as they are found: an import may warn of every one of a hundred thousand
// partners, and holds them only when it must answer with them all.
using WarningSink = std::function<void(EditWarning)>;

inline WarningSink CollectInto(EditWarnings& warnings)
{
    return [&warnings](EditWarning warning) { warnings.push_back(std::move(warning)); };
}

} // namespace ndis
