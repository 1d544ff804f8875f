/*
 * Holds the fixed table that ties the command words to the functions carrying them out, together
 * with the usage and help text of each. Nothing is parsed or run here: a caller walks the span
 * from Subcommands(), matches a row's name, compares the operands with the row's count and calls
 * its function pointer. The help text and the dispatch therefore come from the same rows and
 * cannot list different commands.
 */
#include "cli/subcommands.h"

#include "cli/check_command.h"
#include "cli/controllers_command.h"
#include "cli/edit_commands.h"
#include "cli/format_command.h"
#include "cli/json_commands.h"
#include "cli/show_commands.h"

namespace ndis {
namespace {

// The order of the rows is the order of --help, so a new row belongs beside its relatives. A name
// of two words is one string with a single space between them. The number counts the operands a
// call cannot do without, not the whole usage text: "partner set" shows FILE NAME OPTION... but
// has 2, so a call with just a file and a name still reaches RunPartnerSet. As every row also
// admits more operands, judging surplus or unknown ones falls to the function called. Line breaks
// in a summary are set by hand, with none at its end.
constexpr Subcommand SubcommandTable[] = {
    {"check", "[--strict] [--json] FILE", 1, true,
     "report every problem met while reading FILE, as the editor\n"
     "shows it, then the checks the editor makes before saving;\n"
     "prints nothing when all is well. --strict lists each problem\n"
     "with its line instead, and also the lines a save would not\n"
     "keep (a password masked), the values it would write otherwise\n"
     "and a PPP password others may read; --json gives the report\n"
     "as a list of objects",
     RunCheck},
    {"format", "FILE", 1, true,
     "write FILE to standard output exactly as the editor saves it\n"
     "(CR LF line ends); the reading report goes to standard error",
     RunFormat},
    {"export", "FILE [--with-secrets]", 1, true,
     "write the whole configuration as one JSON object; PPP\n"
     "passwords only with --with-secrets",
     RunExport},
    {"import", "FILE [JSON|-]", 1, true,
     "make FILE hold exactly the configuration of the JSON\n"
     "(standard input without JSON), after every check the\n"
     "dialogs and the save make",
     RunImport},
    {"partner list", "FILE [--json | --get FIELD,...]", 1, true,
     "one line a partner: name, IP address, protocol, profile and\n"
     "calls; --get prints the fields it names, a line a partner\n"
     "(several separated by ':', as nmcli -g does)",
     RunPartnerList},
    {"partner show", "FILE NAME [--json | --get FIELD,...] [--with-secrets]", 2, true,
     "every field of a partner, as the partner options name them;\n"
     "--json the partner as export writes it, --get just the\n"
     "values of the fields it names, one a line; the PPP password\n"
     "only with --with-secrets",
     RunPartnerShow},
    {"partner add", "FILE NAME OPTION...", 2, true,
     "add a partner with the partner options, as the partner\n"
     "dialog's New does",
     RunPartnerAdd},
    {"partner set", "FILE NAME OPTION...", 2, true,
     "change a partner with the partner options (--name renames)", RunPartnerSet},
    {"partner delete", "FILE NAME", 2, true, "delete a partner", RunPartnerDelete},
    {"profile list", "FILE [--json | --get FIELD,...]", 1, true,
     "one line a profile: name, B channels, blocking, inactivity\n"
     "and maximum time",
     RunProfileList},
    {"profile show", "FILE NAME [--json | --get FIELD,...]", 2, true,
     "every field of a profile, as the profile options name them", RunProfileShow},
    {"profile add", "FILE NAME OPTION...", 2, true, "add a profile with the profile options",
     RunProfileAdd},
    {"profile set", "FILE NAME OPTION...", 2, true,
     "change a profile with the profile options (--name renames;\n"
     "its partners follow)",
     RunProfileSet},
    {"profile delete", "FILE NAME", 2, true,
     "delete a profile; its partners use Default from then on", RunProfileDelete},
    {"local show", "FILE [--json | --get FIELD,...]", 1, true,
     "the local system settings, as the local options name them", RunLocalShow},
    {"local set", "FILE OPTION...", 1, true,
     "change the local system settings with the local options", RunLocalSet},
    {"edit", "FILE [SCRIPT|-]", 1, true,
     "make the edits of SCRIPT (standard input without it), one\n"
     "per line in the words above without ndiscfg-cli and FILE,\n"
     "all or none, with one save",
     RunEdit},
    {"controllers", "[--json]", 0, true,
     "show the ISDN controllers and the B channels of each, as\n"
     "the editor finds them through the CAPI library; without\n"
     "the library or a driver: 16 controllers, 2 B channels each;\n"
     "--json as one object, with whether a driver answered",
     RunControllers},
};

} // namespace

std::span<const Subcommand> Subcommands()
{
    // The array converts to a span that takes its length from the array, so a new row needs no
    // count changed. The table has static storage, which keeps the span and the texts in it valid
    // for the whole run.
    return SubcommandTable;
}

} // namespace ndis
