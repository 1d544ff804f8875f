/*
 * Opens the help topic for the session's current context when its number lies in one of two ranges
 * of topics, and the index otherwise.
 */
#include "gui/help_command.h"

#include "resources/help_topics.h"

namespace ndis {

namespace {

bool HasTopic(int context)
{
    return (context >= HelpMainWindow && context <= HelpProfile) ||
           (context >= HelpLoadFile && context <= HelpRestart);
}

} // namespace

void HelpCommand(const Session& session, Help& help)
{
    if (HasTopic(session.CurrentHelpContext)) {
        help.ShowTopic(session.CurrentHelpContext);
    } else {
        help.ShowIndex();
    }
}

} // namespace ndis
