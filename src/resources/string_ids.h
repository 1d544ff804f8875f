#pragma once

namespace ndis {

// The numbers of the string table's texts (strings.cpp), by what each text says. Code and tests
// name texts by these, never by number.
enum StringId : int {
    // A message worded outside the table: a command line's own, or none at all.
    NoTableText = 0,

    TextProgramCaption = 57345,

    // ISDN services
    TextServiceIsdnTelephony = 57400,
    TextServiceAnalogTelephony = 57401,
    TextServiceAbServices = 57402,
    TextServiceFax23 = 57403,
    TextServiceFax4 = 57404,
    TextServiceBtx = 57405,
    TextServiceDataTransfer = 57406,
    TextServiceSyncBitrateAdaption = 57407,
    TextServiceAsyncBitrateAdaption = 57408,
    TextServiceX25Uc8 = 57409,
    TextServiceX25Uc9 = 57410,
    TextServiceX25Uc10 = 57411,
    TextServiceX25Uc11 = 57412,
    TextServiceX25Uc13 = 57413,
    TextServiceX25PacketMode = 57414,
    TextServiceUnknown9 = 57415,
    TextServiceUnknown10 = 57416,
    TextServiceUnknown13 = 57417,
    TextServiceUnknown14 = 57418,
    TextServiceUnknown15 = 57419,
    TextForbiddenCombination = 57420,

    // Protocols
    TextProtocolHdlc = 57450,
    TextProtocolX75 = 57451,
    TextProtocolT70 = 57452,
    TextProtocolX25 = 57453,
    TextProtocolX31 = 57454,
    TextProtocolUiFrames = 57455,
    TextProtocolCiscoHdlc = 57456,
    TextProtocolPpp = 57457,
    TextProtocolPppAsync = 57458,
    TextProtocolPppModem = 57459,
    TextProtocolNotUsed = 57460,
    TextProtocolPppAsync38400 = 57461,
    TextProtocolPppAsync19200 = 57462,
    TextProtocolPppAsync14400 = 57463,
    TextProtocolPppAsync9600 = 57464,
    TextProtocolPppAsync4800 = 57465,
    TextProtocolPppAsync2400 = 57466,
    TextProtocolPppAsync1200 = 57467,

    // Main window, loading and saving
    TextMessageCaption = 57500,
    TextModifyWithoutSelection = 57501,
    TextDeleteWithoutSelection = 57502,
    TextDeletePartnerQuestion = 57503,
    TextNotInRightFormat = 57504,
    TextCannotOpen = 57505,
    TextSaveQuestion = 57506,
    TextSaveError = 57507,
    TextSaveCannotOpen = 57508,
    TextSaveWithoutPartner = 57509,
    TextEnterX121AddressQuestion = 57510,
    TextEnterPppIdQuestion = 57511,
    TextChangedYes = 57513,
    TextChangedNo = 57514,
    TextChannelLimitReport = 57515,
    TextChannelLimitAdvice = 57516,

    // Partner dialog
    TextNoPartnerName = 57520,
    TextPartnerExists = 57521,
    TextIpAddressInvalid = 57522,
    TextUnknownProfile = 57523,
    TextIsdnSettingsIncorrect = 57524,
    TextUnknownProtocol = 57525,
    TextNoX121Address = 57526,
    TextNoPppId = 57527,
    TextMemoryLowHost = 57528,
    TextMemoryLowPhoneNumbers = 57529,
    TextDeleteProfileQuestion = 57530,
    TextPartnersUsingProfile = 57531,
    TextNoOtherPartnerUsesProfile = 57532,
    TextMemoryLowProfile = 57533,
    TextIpAddressExists = 57534,
    TextNoPhoneNumberForPartner = 57535,
    TextTooManyPhoneNumbers = 57536,

    // Local system settings dialog
    TextChannelCountInvalid = 57540,
    TextEthernetAddressInvalid = 57541,
    TextNoControllerSelected = 57542,

    // Profile dialog
    TextMaxConnectionTimeWarning = 57550,
    TextNoInactivityTimeoutWarning = 57551,
    TextNoProfileName = 57552,
    TextProfileExists = 57553,
    TextRenameDefault = 57554,
    TextNoMaxFail = 57555,
    TextNoBlockTime = 57556,
    TextNoChannelCount = 57557,
    TextNoMinChannelCount = 57558,
    TextMaxChannelsBelowMin = 57559,
    TextNoInactivityTimeout = 57560,
    TextNoMaxConnectionTime = 57561,

    // Phone number dialog
    TextNoPhoneNumber = 57570,
    TextPhoneNumberExists = 57571,

    // File selection
    TextFileFilter = 57600,

    // Checks before saving: partners that would merge or vanish in the saved file
    TextPartnerNameTwice = 57601,
    TextPartnerWithoutAddress = 57602,

    // Saving over a file someone else changed or replaced since it was loaded or saved
    TextFileChangedSinceRead = 57603,

    // Checks before saving: profiles that would merge in the saved file
    TextProfileNameTwice = 57604,

    // Saving: a target that is no file, and a save that holds but not all of it as wished
    TextSaveNotRegularFile = 57605,
    TextSaveNotDurable = 57606,
    TextSaveAttributesNotKept = 57607,

    // Loading and saving: a link another user planted in a shared folder, and another writer
    TextLinkNotFollowed = 57608,
    TextFileBeingWritten = 57609,
    // Saving what a load that ran out of memory read, over the file it was read from
    TextSaveOverIncompleteLoad = 57612,

    // Saving a file the user may not write, with administrator rights
    TextAdminSaveQuestion = 57613,
    TextAdminSaveNotAuthorised = 57614,
    TextAdminSaveFailed = 57615,

    // The status line: a file this user cannot save over
    TextFileReadOnly = 57616,

    // The main window's find box (Ctrl+F)
    TextFindLabel = 57620,
    TextFindNotFound = 57621,
};

} // namespace ndis
