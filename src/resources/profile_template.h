/*
 * Gives the profile dialog's controls their numbers and declares its template, for the layout and
 * for the code that fills and reads the dialog.
 */
#pragma once

#include "resources/templates.h"

namespace ndis {

// The profile dialog (template 106), with the shared ButtonOk, ButtonCancel, ButtonHelp and
// DialogIcon.
enum ProfileControl : int {
    ProfileDynamicFrom = 1050,
    ProfileStaticCount = 1051,
    ProfileDynamicUpTo = 1052,
    ProfileBlockTime = 1055,
    ProfileMaxFail = 1056,
    ProfileMaxConnectionTime = 1057,
    ProfileInactivityTimeout = 1058,
    ProfileMaxConnectionTimeEnabled = 1060,
    ProfileInactivityTimeoutEnabled = 1061,
    ProfileName = 1062,
    ProfileStatic = 1063,
    ProfileDynamic = 1064,
    ProfileStaticChannelsLabel = 1069,
    ProfileDynamicFromLabel = 1070,
    ProfileUpToLabel = 1071,
    ProfileUpToChannelsLabel = 1072,
    ProfileInactivitySecondsLabel = 1073,
    ProfileMaxConnectionSecondsLabel = 1074,
    // Works the other way round from the two Enabled boxes above: by its caption, a tick turns the
    // blocking off, so code must invert it when it stores "blocking on".
    ProfileBlockingDisabled = 1083,
    ProfileTryLabel = 1084,
    ProfileTimesLabel = 1085,
    ProfileBlockForLabel = 1086,
    ProfileBlockSecondsLabel = 1087,
};

extern const DialogTemplate ProfileTemplate;

} // namespace ndis
