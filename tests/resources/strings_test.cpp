#include "resources/strings.h"

#include "resources/string_ids.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace ndis {
namespace {

TEST(StringTable, HoldsEveryNumberTheProgramUses)
{
    const int numbers[] = {
        TextProgramCaption,
        TextServiceIsdnTelephony,
        TextServiceAnalogTelephony,
        TextServiceAbServices,
        TextServiceFax23,
        TextServiceFax4,
        TextServiceBtx,
        TextServiceDataTransfer,
        TextServiceSyncBitrateAdaption,
        TextServiceAsyncBitrateAdaption,
        TextServiceX25Uc8,
        TextServiceX25Uc9,
        TextServiceX25Uc10,
        TextServiceX25Uc11,
        TextServiceX25Uc13,
        TextServiceX25PacketMode,
        TextServiceUnknown9,
        TextServiceUnknown10,
        TextServiceUnknown13,
        TextServiceUnknown14,
        TextServiceUnknown15,
        TextForbiddenCombination,
        TextProtocolHdlc,
        TextProtocolX75,
        TextProtocolT70,
        TextProtocolX25,
        TextProtocolX31,
        TextProtocolUiFrames,
        TextProtocolCiscoHdlc,
        TextProtocolPpp,
        TextProtocolPppAsync,
        TextProtocolPppModem,
        TextProtocolNotUsed,
        TextProtocolPppAsync38400,
        TextProtocolPppAsync19200,
        TextProtocolPppAsync14400,
        TextProtocolPppAsync9600,
        TextProtocolPppAsync4800,
        TextProtocolPppAsync2400,
        TextProtocolPppAsync1200,
        TextMessageCaption,
        TextModifyWithoutSelection,
        TextDeleteWithoutSelection,
        TextDeletePartnerQuestion,
        TextNotInRightFormat,
        TextCannotOpen,
        TextSaveQuestion,
        TextSaveError,
        TextSaveCannotOpen,
        TextSaveWithoutPartner,
        TextEnterX121AddressQuestion,
        TextEnterPppIdQuestion,
        TextChangedYes,
        TextChangedNo,
        TextChannelLimitReport,
        TextChannelLimitAdvice,
        TextNoPartnerName,
        TextPartnerExists,
        TextIpAddressInvalid,
        TextUnknownProfile,
        TextIsdnSettingsIncorrect,
        TextUnknownProtocol,
        TextNoX121Address,
        TextNoPppId,
        TextMemoryLowHost,
        TextMemoryLowPhoneNumbers,
        TextDeleteProfileQuestion,
        TextPartnersUsingProfile,
        TextNoOtherPartnerUsesProfile,
        TextMemoryLowProfile,
        TextIpAddressExists,
        TextNoPhoneNumberForPartner,
        TextTooManyPhoneNumbers,
        TextChannelCountInvalid,
        TextEthernetAddressInvalid,
        TextNoControllerSelected,
        TextMaxConnectionTimeWarning,
        TextNoInactivityTimeoutWarning,
        TextNoProfileName,
        TextProfileExists,
        TextRenameDefault,
        TextNoMaxFail,
        TextNoBlockTime,
        TextNoChannelCount,
        TextNoMinChannelCount,
        TextMaxChannelsBelowMin,
        TextNoInactivityTimeout,
        TextNoMaxConnectionTime,
        TextNoPhoneNumber,
        TextPhoneNumberExists,
        TextFileFilter,
        TextPartnerNameTwice,
        TextPartnerWithoutAddress,
        TextProfileNameTwice,
        TextSaveNotRegularFile,
        TextSaveNotDurable,
        TextSaveAttributesNotKept,
        TextLinkNotFollowed,
        TextFileBeingWritten,
        TextAdminSaveQuestion,
        TextAdminSaveNotAuthorised,
        TextAdminSaveFailed,
        TextFileReadOnly,
    };
    for (int id : numbers) {
        EXPECT_STRNE(StringText(id), "") << id;
    }
}

TEST(StringTable, KeepsTextsExactlyWithTheirControlCharacters)
{
    struct Case
    {
        int id;
        const char* text;
    };
    const Case cases[] = {
        {TextProgramCaption, "ZELMAR/NDIS Configuration"},
        {TextServiceFax23, "Facsimilie group 2/3"},
        {TextProtocolX75, "X.75 SLP (LAP-B)"},
        {TextSaveQuestion,
         "Save %s?\n\nIf you do not save this file now,\nyou will loose all changes made!"},
        {TextChangedNo, "NO"},
        {TextUnknownProfile,
         "Unknown profile:  %s!\n\nPlease choose a profile from profile select box;\n"
         "use 'new' to add profiles."},
        {TextDeleteProfileQuestion,
         "Delete profile %s?\n\nDo you really want to delete this profile?\n"},
        {TextTooManyPhoneNumbers,
         "To many phone numbers!\n\nYou can not enter more then %d phone numbers."},
        {TextFileFilter, "Configuration files (*.cfg)|*.cfg|All files (*.*)|*.*||"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(StringText(c.id), c.text) << c.id;
    }
}

TEST(StringTable, UnknownNumbersGiveTheEmptyText)
{
    // Numbers on either side of the named ones, in the gaps between them and beyond.
    for (int id : {0, -1, 57344, 57346, 57512, 57630, 57669}) {
        EXPECT_STREQ(StringText(id), "") << id;
        EXPECT_EQ(FormatString(id, "unused"), "") << id;
    }
}

TEST(StringFormatting, FillsTextsAndNumbersInOrder)
{
    EXPECT_EQ(FormatString(TextIpAddressExists, 10, 0, 0, 1, "Hamburg"),
              "IP address 10.0.0.1 already exists for partner Hamburg!\n\n"
              "Please enter a new IP address.");
    EXPECT_EQ(FormatString(TextChannelCountInvalid, 1, 4), "Number of channels invalid!\n\n"
                                                           "Please enter a value from 1 up to 4.");
    EXPECT_EQ(FormatText("%s=%d", "NumHost", -3), "NumHost=-3");
    EXPECT_EQ(FormatText("%s", ""), "");
}

TEST(StringFormatting, NeverCutsLongOrWindows1252Arguments)
{
    const std::string log(5000, 'x');
    const std::string path = "/home/m\xFC"
                             "ller/ndis.cfg";
    const std::string report = FormatString(TextNotInRightFormat, path.c_str(), log.c_str());
    EXPECT_EQ(report.size(),
              std::strlen(StringText(TextNotInRightFormat)) - 4 + path.size() + log.size());
    EXPECT_EQ(report.substr(0, path.size()), path);
    EXPECT_EQ(report.substr(report.size() - log.size()), log);
}

} // namespace
} // namespace ndis
