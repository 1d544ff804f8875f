#include "gui/help_command.h"

namespace ndis {

namespace {

bool HasTopic(int context)
{
    return (context >= 100 && context <= 104) || (context >= 106 && context <= 108);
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
