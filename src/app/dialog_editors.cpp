/*
 * Builds the dialog editors; partners comes last because it takes the addresses of two siblings.
 */
#include "app/dialog_editors.h"

namespace ndis {

DialogEditors::DialogEditors(Session& session, const Platform& platform)
    : settings(session, platform), phoneNumbers(session, platform), profiles(session, platform),
      partners(session, platform, &phoneNumbers, &profiles)
{
}

} // namespace ndis
