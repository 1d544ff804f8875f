/*
 * Builds the option lists, those of the records from their field tables, so that a field marked as
 * an option needs no second entry here. Options walks a table in its order and slips the command
 * line's own options in behind the fields they name. Each public function builds its list on the
 * first call and then returns a span over that same static vector, which stays valid until the
 * program's end.
 */
#include "cli/edit/edit_option_table.h"

#include "config/field_table.h"

#include <algorithm>
#include <vector>

namespace ndis {
namespace {

// An option of the command line's own, listed after the field `after` (or first, for none).
struct OwnOption
{
    std::string_view after;
    std::string_view name;
    std::string_view value;
    std::string_view summary;
};

// `after` is spelled as the field table spells it, with '_', while `name` is already in its typed
// form. Rows with the same `after` are listed in the order given here.
constexpr OwnOption PartnerOwn[] = {
    {"name", "create", "",
     "(set) add the partner when it is not there,\nwith the defaults of partner add"},
    {"ppp_id", "ppp-password-file", "FILE|-",
     "read the PPP password from the first\nline of FILE or of standard input"},
    {"numbers", "add-number", "[in:|out:]NUMBER",
     "add a phone number, for calls in, out or\n(without a prefix) both; repeatable"},
    {"numbers", "delete-number", "NUMBER", "delete a phone number; repeatable"},
};

// "ppp_id" becomes "ppp-id"; the leading "--" is left off.
std::string OptionOf(std::string_view field)
{
    std::string name(field);
    std::replace(name.begin(), name.end(), '_', '-');
    return name;
}

template <typename Record>
std::vector<OptionDescription> Options(FieldTable<Record> fields,
                                       std::span<const OwnOption> own = {})
{
    std::vector<OptionDescription> options;
    for (const FieldRow<Record>& row : fields) {
        if (row.use == FieldUse::Option) {
            options.push_back({OptionOf(row.name), row.takes, row.summary});
        }
        // This also runs for a field that is no option itself, so such a field can still place own
        // options. An own option whose `after` matches no row is not listed.
        for (const OwnOption& option : own) {
            if (option.after == row.name) {
                options.push_back({std::string(option.name), option.value, option.summary});
            }
        }
    }
    return options;
}

} // namespace

std::span<const OptionDescription> PartnerOptions()
{
    static const std::vector<OptionDescription> options = Options(PartnerFields(), PartnerOwn);
    return options;
}

std::span<const OptionDescription> ProfileOptions()
{
    static const std::vector<OptionDescription> options = Options(ProfileFields());
    return options;
}

std::span<const OptionDescription> LocalOptions()
{
    static const std::vector<OptionDescription> options = Options(LocalFields());
    return options;
}

std::span<const OptionDescription> EditCommandOptions()
{
    static const std::vector<OptionDescription> options = {
        {"json", "",
         "print whether the file changed, or why the\nedit was refused, as one line of JSON"},
        {"dry-run", "",
         "make every check, write nothing, and say\nwhat would change, a line a record"},
        {"diff", "",
         "show the sections the edit changes, before\nand after, as a unified diff of the "
         "saved\nbytes, every PPP password as ********"},
        {"wait", "SECONDS",
         "wait this long for another program writing\nFILE to finish (5 by default), then give up"},
    };
    return options;
}

} // namespace ndis
