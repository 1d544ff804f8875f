/*
 * Holds the English message texts in one constant table and hands them out by number, either as
 * written or translated through the catalogue. StringText finds the row by binary search, then
 * takes the translation from a cache that each thread keeps for itself. FormatString puts
 * printf-style arguments into such a translated text, while FormatText does the same for a format
 * the caller supplies; both share FormatArguments. A number without a row gives an empty text on
 * every path, not an error. The table's order is checked at compile time, because the search
 * depends on it.
 */
#include "resources/strings.h"

#include "resources/catalogue.h"
#include "resources/string_ids.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>

namespace ndis {
namespace {

// One row of the table. The text serves both as the English wording and as the key handed to the
// catalogue, so rewording it also changes what the catalogue is asked for.
struct StringEntry
{
    StringId id;
    // Points to a string literal, which lives as long as the program, so callers may keep the
    // pointer. Where the text holds printf conversions, their order and types are a contract with
    // the code that formats it: TextIpAddressExists takes four ints and then a string.
    const char* text;
};

// Sorted by number; the lookup relies on it.
constexpr StringEntry kStrings[] = {
    {TextProgramCaption, "ZELMAR/NDIS Configuration"},
    {TextServiceIsdnTelephony, "ISDN telephony"},
    {TextServiceAnalogTelephony, "Analog telephony"},
    {TextServiceAbServices, "a/b services"},
    {TextServiceFax23, "Facsimilie group 2/3"},
    {TextServiceFax4, "Facsimilie group 4"},
    {TextServiceBtx, "BTX"},
    {TextServiceDataTransfer, "Data transfer"},
    {TextServiceSyncBitrateAdaption, "Synchronous bitrate adaption"},
    {TextServiceAsyncBitrateAdaption, "Asynchronous bitrate adaption"},
    {TextServiceX25Uc8, "X.25 service (UC8)"},
    {TextServiceX25Uc9, "X.25 service (UC9)"},
    {TextServiceX25Uc10, "X.25 service (UC10)"},
    {TextServiceX25Uc11, "X.25 service (UC11)"},
    {TextServiceX25Uc13, "X.25 service (UC13)"},
    {TextServiceX25PacketMode, "X.25 packet mode (X.31 case B)"},
    {TextServiceUnknown9, "Unknown service"},
    {TextServiceUnknown10, "Unknown service"},
    {TextServiceUnknown13, "Unknown service"},
    {TextServiceUnknown14, "Unknown service"},
    {TextServiceUnknown15, "Unknown service"},
    {TextForbiddenCombination, "Forbidden combination"},
    {TextProtocolHdlc, "HDLC (raw CRC frames)"},
    {TextProtocolX75, "X.75 SLP (LAP-B)"},
    {TextProtocolT70, "T.70 network layer"},
    {TextProtocolX25, "X.25 packet layer protocol"},
    {TextProtocolX31, "X.31"},
    {TextProtocolUiFrames, "UIFRAMES"},
    {TextProtocolCiscoHdlc, "CISCO HDLC encapsulation"},
    {TextProtocolPpp, "PPP (point to point protocol)"},
    {TextProtocolPppAsync, "PPP asynchronous"},
    {TextProtocolPppModem, "PPP analog modem V.22bis (2400 bps)"},
    {TextProtocolNotUsed, "not used"},
    {TextProtocolPppAsync38400, "PPP asynchronous 38400 bps V.110"},
    {TextProtocolPppAsync19200, "PPP asynchronous 19200 bps V.110"},
    {TextProtocolPppAsync14400, "PPP asynchronous 14400 bps V.110"},
    {TextProtocolPppAsync9600, "PPP asynchronous 9600 bps V.110"},
    {TextProtocolPppAsync4800, "PPP asynchronous 4800 bps V.110"},
    {TextProtocolPppAsync2400, "PPP asynchronous 2400 bps V.110"},
    {TextProtocolPppAsync1200, "PPP asynchronous 1200 bps V.110"},
    {TextMessageCaption, "ZELMAR/NDIS Configuration"},
    {TextModifyWithoutSelection, "No partner selected!\n\n"
                                 "Please select a partner from list box\n"
                                 "or enter a new partner."},
    {TextDeleteWithoutSelection, "No partner selected!\n\n"
                                 "Please select a partner from list box."},
    {TextDeletePartnerQuestion, "Delete partner %s?\n\n"
                                "Do you really want to delete this partner?"},
    {TextNotInRightFormat, "%s: not in the right format!\n\n"
                           "Error while reading file; some data could not be read:\n\n"
                           "%s"},
    {TextCannotOpen, "Can not open %s!\n\n"
                     "The file may not be created, be deleted or renamed.\n"
                     "Use 'load settings from' to open another file."},
    {TextSaveQuestion, "Save %s?\n\n"
                       "If you do not save this file now,\n"
                       "you will loose all changes made!"},
    {TextSaveError, "%s: save error!\n\n"
                    "Error while saving file;\n"
                    "make sure to have enough disk space!"},
    {TextSaveCannotOpen, "Can not open %s!\n\n"
                         "The file could not be saved;\n"
                         "make sure using a writeable media!"},
    {TextSaveWithoutPartner, "%s: no partner!\n\n"
                             "You can not save file unless you enter\n"
                             "at least one partner."},
    {TextEnterX121AddressQuestion, "Do you wish to enter an X.121 address?\n\n"
                                   "You have not entered a local X.121 address\n"
                                   "but at least one host needs this address."},
    {TextEnterPppIdQuestion, "Do you wish to enter a PPP ID?\n\n"
                             "You have not entered a local PPP ID\n"
                             "but at least one host needs this ID."},
    {TextChangedYes, "YES"},
    {TextChangedNo, "NO"},
    {TextChannelLimitReport,
     "The number of B channels to use defined in profile %s is too large!\n\n"
     "Partner %s uses profile %s. In this profile is defined to use up to %d B channels. "
     "But in local system settings is defined only to use up to %d B channel(s).\n"
     "Please:\n\n"},
    {TextChannelLimitAdvice,
     "  - select 'Local system settings' to increase the 'Maximum\n"
     "    number of B channels to use'\n"
     "  - or select 'Modify' on partner list box to select an other profile\n"
     "  - or change settings from profile %s"},
    {TextNoPartnerName, "No partner name!\n\n"
                        "Please enter a name for this partner."},
    {TextPartnerExists, "Partner %s already exists!\n\n"
                        "Please enter a new partner name."},
    {TextIpAddressInvalid, "IP address is invalid!\n\n"
                           "Please enter a proper IP address."},
    {TextUnknownProfile, "Unknown profile:  %s!\n\n"
                         "Please choose a profile from profile select box;\n"
                         "use 'new' to add profiles."},
    {TextIsdnSettingsIncorrect,
     "ISDN settings incorrect!\n\n"
     "Please choose an ISDN service from service select box\n"
     "or enter a valid service indicator / additional info combination."},
    {TextUnknownProtocol, "Unknown protocol:  %s!\n\n"
                          "Please choose a protocol from protocol select box."},
    {TextNoX121Address, "No X.121 address!\n\n"
                        "Please enter an X.121 address."},
    {TextNoPppId, "No PPP ID\n\n"
                  "CHAP and PAP requires a PPP ID;\n"
                  "please enter a PPP-ID."},
    {TextMemoryLowHost, "Memory low!\n"
                        "Not enough memory to store this host!\n"
                        "Please return with 'cancel'."},
    {TextMemoryLowPhoneNumbers, "Memory low!\n"
                                "Not enough memory to store phone numbers."},
    {TextDeleteProfileQuestion, "Delete profile %s?\n\n"
                                "Do you really want to delete this profile?\n"},
    {TextPartnersUsingProfile, "List of partners using this profile:\n\n"},
    {TextNoOtherPartnerUsesProfile, "No other partner uses this profile."},
    {TextMemoryLowProfile, "Memory low!\n"
                           "Not enough memory to create a new profile!"},
    {TextIpAddressExists, "IP address %d.%d.%d.%d already exists for partner %s!\n\n"
                          "Please enter a new IP address."},
    {TextNoPhoneNumberForPartner, "No phone number!\n\n"
                                  "Please enter at least one phone number for your partner."},
    {TextTooManyPhoneNumbers, "To many phone numbers!\n\n"
                              "You can not enter more then %d phone numbers."},
    {TextChannelCountInvalid, "Number of channels invalid!\n\n"
                              "Please enter a value from %d up to %d."},
    {TextEthernetAddressInvalid, "Ethernet address invalid!\n\n"
                                 "Please enter 12 hexadecimal digits."},
    {TextNoControllerSelected, "No controller selected!\n\n"
                               "please choose at least one controller."},
    {TextMaxConnectionTimeWarning, "Use with care!\n\n"
                                   "Max. connection time means, that a connection\n"
                                   "will always be closed after that time."},
    {TextNoInactivityTimeoutWarning, "Use with care!\n\n"
                                     "To disable min. connection time means,\n"
                                     "that a connection will never be closed."},
    {TextNoProfileName, "No profile name!\n\n"
                        "Please enter a name for this profile."},
    {TextProfileExists, "Profile %s already exists\n\n"
                        "Please enter a new profile name."},
    {TextRenameDefault, "Rename Default!\n\n"
                        "Do not rename the default profile."},
    {TextNoMaxFail, "No max. fail value!\n\n"
                    "Please enter a max. fail value."},
    {TextNoBlockTime, "No blocktime value!\n\n"
                      "Please enter a blocktime value."},
    {TextNoChannelCount, "Number of channels!\n\n"
                         "Please enter the number of B channels you\n"
                         "want to use."},
    {TextNoMinChannelCount, "Min. number of channels!\n\n"
                            "Please enter the number of B channels you\n"
                            "want to use at least."},
    {TextMaxChannelsBelowMin, "Max. number of channels!\n\n"
                              "Max. number of channels should be greater\n"
                              "than min. number of channels."},
    {TextNoInactivityTimeout, "No inactivity timeout value!\n\n"
                              "Please enter an inactivity timeout value\n"
                              "or disable the button."},
    {TextNoMaxConnectionTime, "No max. connection time value!\n\n"
                              "Please enter a max. connection time value\n"
                              "or disable the button."},
    {TextNoPhoneNumber, "No phone number!\n\n"
                        "Please enter a phone number."},
    {TextPhoneNumberExists, "Phone number %s already exists!\n\n"
                            "Please enter a new phone number."},
    {TextFileFilter, "Configuration files (*.cfg)|*.cfg|All files (*.*)|*.*||"},
    {TextPartnerNameTwice, "Partner %s exists twice!\n\n"
                           "Partner names must differ in more than upper and lower case;\n"
                           "please select 'Modify' to enter a new name for this partner."},
    {TextPartnerWithoutAddress, "Partner %s has no IP address!\n\n"
                                "A partner without IP address can not be saved;\n"
                                "please select 'Modify' to enter its IP address."},
    {TextFileChangedSinceRead, "%s was changed!\n\n"
                               "The file was changed or replaced since it was loaded or saved.\n"
                               "Do you want to replace it with these settings?"},
    {TextProfileNameTwice, "Profile %s exists twice!\n\n"
                           "Profile names must differ in more than upper and lower case;\n"
                           "please choose it in a partner's profile box and select 'Modify'\n"
                           "to enter a new name for this profile."},
    {TextSaveNotRegularFile, "Can not save %s!\n\n"
                             "It is a device, a pipe, a socket or a folder,\n"
                             "not a regular file; nothing was written.\n"
                             "Use 'save settings as' to save to a file."},
    {TextSaveNotDurable, "%s was saved,\n"
                         "but may not survive a power failure!\n\n"
                         "Its folder could not be written to the disk;\n"
                         "save again before switching off."},
    {TextSaveAttributesNotKept, "%s was saved, but some attributes\n"
                                "of the old file could not be kept:\n\n"
                                "%s\n\n"
                                "Nobody has more access to it than before;\n"
                                "set them again if they are needed."},
    {TextLinkNotFollowed, "%s is another user's link!\n\n"
                          "It lies in a folder every user may write to and\n"
                          "belongs neither to you nor to the folder's owner,\n"
                          "so it is not followed: nothing was read or written."},
    {TextFileBeingWritten, "Can not save %s!\n\n"
                           "Another program is writing this file just now;\n"
                           "nothing was written. Save again when it is done."},
    {TextSaveOverIncompleteLoad, "%s was not saved!\n\n"
                                 "There was not enough memory to read all of it,\n"
                                 "so saving over it would lose what was not read.\n"
                                 "Use 'save settings as' to save to another file."},
    {TextAdminSaveQuestion, "You may not change %s. Save it with administrator rights?"},
    {TextAdminSaveNotAuthorised, "%s was not saved!\n\n"
                                 "Administrator rights were not given;\n"
                                 "your changes are kept."},
    {TextAdminSaveFailed, "%s: save error!\n\n"
                          "The save with administrator rights failed:\n"
                          "%s"},
    {TextFileReadOnly, "read-only"},
    {TextFindLabel, "&Find:"},
    {TextFindNotFound, "Not found"},
};

// Compares each row with the one before it, so it runs at compile time over the whole table. Equal
// numbers fail as well as falling ones: with two rows of the same number the binary search would
// stop at the first, and the second text could never be reached.
constexpr bool IsStrictlySorted()
{
    for (std::size_t i = 1; i < std::size(kStrings); ++i) {
        if (kStrings[i - 1].id >= kStrings[i].id) {
            return false;
        }
    }
    return true;
}
// A row added in the wrong place stops the build here, instead of making some lookups miss at run
// time.
static_assert(IsStrictlySorted(), "string table must be sorted by number without repeats");

// Formats in two passes: the first only measures, the second writes into a string of exactly that
// length, so no text is cut off at a fixed buffer size. For the format "%d-%d" with 12 and 7 the
// first pass returns 4, the string gets 4 characters, and the second pass may write 5 bytes,
// "12-7" and the NUL. The second pass uses up the caller's argument list, so the caller may only
// end it afterwards.
std::string FormatArguments(const char* format, va_list arguments)
{
    // vsnprintf leaves the list it reads in an indeterminate state. Measuring on a copy keeps the
    // original unread for the pass that writes.
    va_list measuring;
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    // A negative length means vsnprintf could not format the text, and zero means there is nothing
    // to write. Both give an empty string, and the negative value must not reach the cast to
    // size_t below, where it would become a huge size.
    if (length <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    // The string's own terminator slot takes vsnprintf's closing NUL.
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}

// Binary search by number, giving null when the table has no such row. lower_bound returns the
// first row whose number is not below the one asked for, which need not be a match: for 57512 it
// stops at 57513, TextChangedYes, and for NoTableText at the very first row.
const StringEntry* FindString(StringId id)
{
    const auto* found =
        std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                         [](const StringEntry& e, StringId key) { return e.id < key; });
    // The end test has to come first, since a number above the last row, such as 57622, yields the
    // end pointer, which must not be dereferenced. The second test turns a near miss into null.
    return found == std::end(kStrings) || found->id != id ? nullptr : found;
}

} // namespace

// Bypasses the catalogue and the cache, so the result is the same in every language.
// TranslatableTexts relies on this to collect the wording that is to be translated.
const char* SourceText(StringId id)
{
    const StringEntry* found = FindString(id);
    return found ? found->text : "";
}

// Finds the row, drops this thread's cache if the catalogue has been opened anew, and asks the
// catalogue only if the row's slot is still empty. The cache is thread_local, so threads share no
// slots and need no lock for it. It stores pointers and not copies, so it relies on the
// catalogue's texts staying in place until CatalogueOpenings changes.
const char* StringText(StringId id)
{
    // A gettext lookup takes a thousand instructions and more, and an import asks for several
    // texts per partner: each thread keeps the translations it found until the catalogue is
    // opened anew.
    thread_local std::uint64_t cachedOpening = 0;
    // One slot per table row, all null at first, where null means not looked up yet. Slots follow
    // the row's position because the numbers have wide gaps.
    thread_local std::array<const char*, std::size(kStrings)> translations{};
    const StringEntry* found = FindString(id);
    if (!found) {
        return "";
    }
    // The count is only compared for being different. Clearing the slots and storing the new count
    // belong together: without the clearing, texts of the previous catalogue would still be
    // returned; without the storing, every call would empty the cache again.
    if (const std::uint64_t opening = CatalogueOpenings(); opening != cachedOpening) {
        translations.fill(nullptr);
        cachedOpening = opening;
    }
    // The distance from the table's start is the slot: 57345 is row 0, and 57400, the next row, is
    // 1. It is taken by reference so that the assignment below fills the cache itself.
    const char*& translation = translations[static_cast<std::size_t>(found - std::begin(kStrings))];
    if (!translation) {
        // The key is the English text, not the number. Rows with equal wording, such as
        // TextProgramCaption and TextMessageCaption, therefore ask for the same key, though each
        // fills its own slot.
        translation = CatalogueText(found->text);
    }
    return translation;
}

// Copies the numbers in table order, which the compile-time check guarantees to be ascending and
// free of repeats.
std::vector<StringId> StringTableIds()
{
    std::vector<StringId> ids;
    ids.reserve(std::size(kStrings));
    for (const StringEntry& entry : kStrings) {
        ids.push_back(entry.id);
    }
    return ids;
}

// The format is the translated text, so a translation must keep the conversions of the English one
// in type and order. The declaration has no format attribute, unlike FormatText, so the compiler
// does not compare arguments with the text: TextChannelLimitReport needs three strings and then
// two ints, and nothing but the caller ensures it.
std::string FormatString(int id, ...)
{
    va_list arguments;
    va_start(arguments, id);
    // StringId has int as its fixed underlying type, so any int may be cast to it. One without a
    // row becomes the empty format, which measures 0 and returns an empty string whatever the
    // arguments are. The result is a string of its own, so it outlives va_end.
    std::string text = FormatArguments(StringText(static_cast<StringId>(id)), arguments);
    va_end(arguments);
    return text;
}

// Uses the format exactly as given, with no table or catalogue lookup; a text to be shown
// translated must already be translated when it is passed in.
std::string FormatText(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string text = FormatArguments(format, arguments);
    va_end(arguments);
    return text;
}

} // namespace ndis
