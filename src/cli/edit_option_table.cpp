#include "cli/edit_option_table.h"

namespace ndis {
namespace {

// A line break inside a summary is part of the text, so code that lays out these rows must expect
// more than one line from a single option; the service row gives two.
constexpr OptionDescription Partner[] = {
    {"name", "NEW", "rename the partner (set)"},
    {"ip", "ADDRESS", "its IP address"},
    {"calls", "in|out|both", "the calls it takes part in"},
    {"callback", "yes|no", "call back (needs calls both ways)"},
    {"service", "TEXT|SI/AI", "the ISDN service, by name or as\nservice indicator/additional info"},
    {"eaz", "0-9|none", "the local number suffix"},
    {"profile", "NAME", "the connection profile"},
    {"protocol", "TEXT", "the protocol, by its name or keyword"},
    {"speed", "64|56", "the line speed in kbit/s"},
    {"x121", "DIGITS", "the partner's X.121 address (X.25)"},
    {"ppp-id", "ID", "the partner's PPP ID"},
    {"ppp-password-file", "FILE|-",
     "read the PPP password from the first\nline of FILE or of standard input"},
    {"chap", "yes|no", "authenticate with CHAP (PPP)"},
    {"pap", "yes|no", "authenticate with PAP (PPP)"},
    {"line-id-check", "yes|no", "check the caller's line identification"},
    {"add-number", "[in:|out:]NUMBER",
     "add a phone number, for calls in, out or\n(without a prefix) both; repeatable"},
    {"delete-number", "NUMBER", "delete a phone number; repeatable"},
};

// The two forms of channels differ by shape: 2 is a static count, 1-4 a dynamic range.
constexpr OptionDescription Profile[] = {
    {"name", "NEW", "rename the profile (set); its partners follow"},
    {"channels", "N|FROM-TO", "B channels: N static, FROM-TO dynamic"},
    {"max-fail", "N", "failed calls before blocking"},
    {"block-time", "SECONDS", "how long calls stay blocked"},
    {"blocking", "yes|no", "block calls after failures"},
    {"inactivity", "SECONDS|off", "close a connection idle this long"},
    {"max-time", "SECONDS|off", "close every connection after this long"},
};

// A name alone does not identify a row: ip, x121 and ppp-id also stand in the partner table and
// channels in the profile table, and the values can differ, as ip takes "none" here but not for a
// partner.
constexpr OptionDescription Local[] = {
    {"channels", "N", "B channels the driver may use"},
    {"ip", "ADDRESS|none", "the local IP address"},
    {"x121", "DIGITS", "the local X.121 address"},
    {"nui", "TEXT", "the network user identification"},
    {"ppp-id", "ID", "the local PPP ID"},
    {"mac", "HEX", "the Ethernet address, 12 hexadecimal digits"},
    {"controllers", "LIST",
     "the controllers to use, numbered from 0 as\nthe local settings dialog numbers "
     "them,\nseparated by commas"},
};

constexpr OptionDescription Common[] = {
    {"json", "",
     "print whether the file changed, or why the\nedit was refused, as one line of JSON"},
    {"dry-run", "", "make every check, write nothing, and say\nwhat would change, a line a record"},
    {"diff", "",
     "show the sections the edit changes, before\nand after, as a unified diff of the "
     "saved\nbytes, every PPP password as ********"},
    {"wait", "SECONDS",
     "wait this long for another program writing\nFILE to finish (5 by default), then give up"},
};

} // namespace

std::span<const OptionDescription> PartnerOptions()
{
    // The array has static storage, so the span and the views in its rows stay valid for the whole
    // run; the same holds for the accessors below.
    return Partner;
}

std::span<const OptionDescription> ProfileOptions()
{
    return Profile;
}

std::span<const OptionDescription> LocalOptions()
{
    return Local;
}

std::span<const OptionDescription> EditCommandOptions()
{
    return Common;
}

} // namespace ndis
