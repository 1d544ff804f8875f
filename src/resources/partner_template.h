/*
 * Gives the partner dialog's controls their numbers and declares its template, so that the layout
 * and the code driving the dialog agree on them.
 */
#pragma once

#include "resources/templates.h"

namespace ndis {

// The partner dialog (template 105), with the shared ButtonOk, ButtonCancel, ButtonHelp and
// DialogIcon.
enum PartnerControl : int {
    // Numbers are unique only within one dialog: 1013 is also LocalX121Address and MainLoad, so a
    // control must be looked up through its own dialog.
    PartnerX121Address = 1013,
    PartnerProfileNew = 1019,
    PartnerProfileDelete = 1020,
    PartnerProfileModify = 1021,
    PartnerProtocol = 1022,
    PartnerName = 1023,
    PartnerSpeed64k = 1024,
    PartnerSpeed56k = 1025,
    PartnerPhoneNew = 1026,
    PartnerPhoneDelete = 1027,
    PartnerPhoneModify = 1028,
    PartnerNoSettingsText = 1029,
    PartnerIpOctet1 = 1030, // the octets follow in order up to 1033
    PartnerIpOctet2 = 1031,
    PartnerIpOctet3 = 1032,
    PartnerIpOctet4 = 1033,
    PartnerLocalTelno = 1034,
    PartnerService = 1035,
    PartnerServiceIndicator = 1036,
    PartnerAddInfo = 1037,
    PartnerUnknownProtocolText = 1038,
    // Labels and messages have a number here just where they start hidden and must be found to be
    // shown.
    PartnerPppIdLabel = 1039,
    PartnerPppId = 1040,
    PartnerPppPasswordLabel = 1041,
    PartnerPppPassword = 1042,
    PartnerAuthenticationLabel = 1043,
    PartnerChap = 1044,
    PartnerPap = 1045,
    PartnerX121AddressLabel = 1046,
    PartnerPhoneCopy = 1047,
    PartnerProfile = 1048,
    PartnerPhoneList = 1049,
    PartnerNoLineIdCheck = 1061,
    PartnerEstablishCalls = 1064,
    PartnerAcceptCalls = 1065,
    PartnerCallback = 1066,
};

extern const DialogTemplate PartnerTemplate;

} // namespace ndis
