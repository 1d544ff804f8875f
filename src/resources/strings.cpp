#include "resources/strings.h"

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <iterator>

namespace ndis {
namespace {

struct StringEntry
{
    int id;
    const char* text;
};

// Sorted by number; the lookup relies on it.
constexpr StringEntry kStrings[] = {
    {57345, "ZELMAR/NDIS Configuration"},
    {57400, "ISDN telephony"},
    {57401, "Analog telephony"},
    {57402, "a/b services"},
    {57403, "Facsimilie group 2/3"},
    {57404, "Facsimilie group 4"},
    {57405, "BTX"},
    {57406, "Data transfer"},
    {57407, "Synchronous bitrate adaption"},
    {57408, "Asynchronous bitrate adaption"},
    {57409, "X.25 service (UC8)"},
    {57410, "X.25 service (UC9)"},
    {57411, "X.25 service (UC10)"},
    {57412, "X.25 service (UC11)"},
    {57413, "X.25 service (UC13)"},
    {57414, "X.25 packet mode (X.31 case B)"},
    {57415, "Unknown service"},
    {57416, "Unknown service"},
    {57417, "Unknown service"},
    {57418, "Unknown service"},
    {57419, "Unknown service"},
    {57420, "Forbidden combination"},
    {57450, "HDLC (raw CRC frames)"},
    {57451, "X.75 SLP (LAP-B)"},
    {57452, "T.70 network layer"},
    {57453, "X.25 packet layer protocol"},
    {57454, "X.31"},
    {57455, "UIFRAMES"},
    {57456, "CISCO HDLC encapsulation"},
    {57457, "PPP (point to point protocol)"},
    {57458, "PPP asynchronous"},
    {57459, "PPP analog modem V.22bis (2400 bps)"},
    {57460, "not used"},
    {57461, "PPP asynchronous 38400 bps V.110"},
    {57462, "PPP asynchronous 19200 bps V.110"},
    {57463, "PPP asynchronous 14400 bps V.110"},
    {57464, "PPP asynchronous 9600 bps V.110"},
    {57465, "PPP asynchronous 4800 bps V.110"},
    {57466, "PPP asynchronous 2400 bps V.110"},
    {57467, "PPP asynchronous 1200 bps V.110"},
    {57500, "ZELMAR/NDIS Configuration"},
    {57501, "No partner selected!\n\n"
            "Please select a partner from list box\n"
            "or enter a new partner."},
    {57502, "No partner selected!\n\n"
            "Please select a partner from list box."},
    {57503, "Delete partner %s?\n\n"
            "Do you really want to delete this partner?"},
    {57504, "%s: not in the right format!\n\n"
            "Error while reading file; some data could not be read:\n\n"
            "%s"},
    {57505, "Can not open %s!\n\n"
            "The file may not be created, be deleted or renamed.\n"
            "Use 'load settings from' to open another file."},
    {57506, "Save %s?\n\n"
            "If you do not save this file now,\n"
            "you will loose all changes made!"},
    {57507, "%s: save error!\n\n"
            "Error while saving file;\n"
            "make sure to have enough disk space!"},
    {57508, "Can not open %s!\n\n"
            "The file could not be saved;\n"
            "make sure using a writeable media!"},
    {57509, "%s: no partner!\n\n"
            "You can not save file unless you enter\n"
            "at least one partner."},
    {57510, "Do you wish to enter an X.121 address?\n\n"
            "You have not entered a local X.121 address\n"
            "but at least one host needs this address."},
    {57511, "Do you wish to enter a PPP ID?\n\n"
            "You have not entered a local PPP ID\n"
            "but at least one host needs this ID."},
    {57513, "YES"},
    {57514, "NO"},
    {57515, "The number of B channels to use defined in profile %s is too large!\n\n"
            "Partner %s uses profile %s. In this profile is defined to use up to %d B channels. "
            "But in local system settings is defined only to use up to %d B channel(s).\n"
            "Please:\n\n"},
    {57516, "  - select 'Local system settings' to increase the 'Maximum\n"
            "    number of B channels to use'\n"
            "  - or select 'Modify' on partner list box to select an other profile\n"
            "  - or change settings from profile %s"},
    {57520, "No partner name!\n\n"
            "Please enter a name for this partner."},
    {57521, "Partner %s already exists!\n\n"
            "Please enter a new partner name."},
    {57522, "IP address is invalid!\n\n"
            "Please enter a proper IP address."},
    {57523, "Unknown profile:  %s!\n\n"
            "Please choose a profile from profile select box;\n"
            "use 'new' to add profiles."},
    {57524, "ISDN settings incorrect!\n\n"
            "Please choose an ISDN service from service select box\n"
            "or enter a valid service indicator / additional info combination."},
    {57525, "Unknown protocol:  %s!\n\n"
            "Please choose a protocol from protocol select box."},
    {57526, "No X.121 address!\n\n"
            "Please enter an X.121 address."},
    {57527, "No PPP ID\n\n"
            "CHAP and PAP requires a PPP ID;\n"
            "please enter a PPP-ID."},
    {57528, "Memory low!\n"
            "Not enough memory to store this host!\n"
            "Please return with 'cancel'."},
    {57529, "Memory low!\n"
            "Not enough memory to store phone numbers."},
    {57530, "Delete profile %s?\n\n"
            "Do you really want to delete this profile?\n"},
    {57531, "List of partners using this profile:\n\n"},
    {57532, "No other partner uses this profile."},
    {57533, "Memory low!\n"
            "Not enough memory to create a new profile!"},
    {57534, "IP address %d.%d.%d.%d already exists for partner %s!\n\n"
            "Please enter a new IP address."},
    {57535, "No phone number!\n\n"
            "Please enter at least one phone number for your partner."},
    {57536, "To many phone numbers!\n\n"
            "You can not enter more then %d phone numbers."},
    {57540, "Number of channels invalid!\n\n"
            "Please enter a value from %d up to %d."},
    {57541, "Ethernet address invalid!\n\n"
            "Please enter 12 hexadecimal digits."},
    {57542, "No controller selected!\n\n"
            "please choose at least one controller."},
    {57550, "Use with care!\n\n"
            "Max. connection time means, that a connection\n"
            "will always be closed after that time."},
    {57551, "Use with care!\n\n"
            "To disable min. connection time means,\n"
            "that a connection will never be closed."},
    {57552, "No profile name!\n\n"
            "Please enter a name for this profile."},
    {57553, "Profile %s already exists\n\n"
            "Please enter a new profile name."},
    {57554, "Rename Default!\n\n"
            "Do not rename the default profile."},
    {57555, "No max. fail value!\n\n"
            "Please enter a max. fail value."},
    {57556, "No blocktime value!\n\n"
            "Please enter a blocktime value."},
    {57557, "Number of channels!\n\n"
            "Please enter the number of B channels you\n"
            "want to use."},
    {57558, "Min. number of channels!\n\n"
            "Please enter the number of B channels you\n"
            "want to use at least."},
    {57559, "Max. number of channels!\n\n"
            "Max. number of channels should be greater\n"
            "than min. number of channels."},
    {57560, "No inactivity timeout value!\n\n"
            "Please enter an inactivity timeout value\n"
            "or disable the button."},
    {57561, "No max. connection time value!\n\n"
            "Please enter a max. connection time value\n"
            "or disable the button."},
    {57570, "No phone number!\n\n"
            "Please enter a phone number."},
    {57571, "Phone number %s already exists!\n\n"
            "Please enter a new phone number."},
    {57600, "Configuration files (*.cfg)|*.cfg|All files (*.*)|*.*||"},
};

constexpr bool IsStrictlySorted()
{
    for (std::size_t i = 1; i < std::size(kStrings); ++i) {
        if (kStrings[i - 1].id >= kStrings[i].id) {
            return false;
        }
    }
    return true;
}
static_assert(IsStrictlySorted(), "string table must be sorted by number without repeats");

std::string FormatArguments(const char* format, va_list arguments)
{
    va_list measuring;
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    // The string's own terminator slot takes vsnprintf's closing NUL.
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}

} // namespace

const char* StringText(int id)
{
    const auto* found = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                                         [](const StringEntry& e, int key) { return e.id < key; });
    if (found == std::end(kStrings) || found->id != id) {
        return "";
    }
    return found->text;
}

std::string FormatString(int id, ...)
{
    va_list arguments;
    va_start(arguments, id);
    std::string text = FormatArguments(StringText(id), arguments);
    va_end(arguments);
    return text;
}

std::string FormatText(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string text = FormatArguments(format, arguments);
    va_end(arguments);
    return text;
}

} // namespace ndis
