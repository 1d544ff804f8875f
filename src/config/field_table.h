#pragma once

#include "config/controller_inventory.h"
#include "config/model.h"
#include "config/partner_rules.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ndis {

// The fields of each kind of record as scripts see them: the JSON view's members and the edit
// options take their names, kinds and help from these tables, and the JSON view reads and
// writes the records through them.

// A field's value as JSON gives it: null, a truth value, a whole number, a text (Windows-1252
// bytes) or a list of whole numbers.
using FieldValue =
    std::variant<std::monostate, bool, std::int64_t, std::string, std::vector<std::int64_t>>;

// The kinds of value a field takes.
enum class FieldKind : std::uint8_t {
    Text,
    TextOrNull,
    Number,
    NumberOrNull,
    Boolean,
    NumberList,
    Records, // a list of records of their own table: a partner's phone numbers
};

// Where a field is set besides the JSON view.
enum class FieldUse : std::uint8_t {
    Option, // an edit option of its own name (the command line's and the Ansible modules')
    Dialog, // a dialog's field that the command line sets otherwise (a password from a file)
    File,   // stored beyond the dialogs, so only the JSON view sets it
};

// Why a value is not taken, in the words that follow the member's name ("must be ...").
using FieldProblem = std::optional<std::string>;

// One field. The file's rule is what a load would keep as it is: `set` refuses the rest. A row's
// `set` may depend on the rows before it (a protocol named at the speed set before), which is
// why a table's order is the order its members are applied in. The
// dialog's rule is narrower: what `dialog` names, the dialog would refuse or store otherwise.
template <typename Record> struct FieldRow
{
    std::string_view name; // the JSON member; the option is "--" and the name, "-" for "_"
    FieldKind kind;
    std::string_view stored;  // the record's members it is kept in
    std::string_view takes;   // what the option takes, as --help shows it; empty: no option
    std::string_view summary; // the option's line in --help
    FieldValue (*get)(const Record&);
    FieldProblem (*set)(Record&, const FieldValue&);
    FieldProblem (*dialog)(const Record&) = nullptr;
    // Whether the JSON view shows it; null: always. A member stored beyond the dialog shows only
    // where it differs from what the dialog's fields would store.
    bool (*shown)(const Record&) = nullptr;
    // False where the value may name what the record keeps as a code (a service by its name),
    // so that the record gives it back in another form.
    bool givenBack = true;
    bool secret = false; // shown only when asked for
    FieldUse use = FieldUse::Option;
};

template <typename Record> using FieldTable = std::span<const FieldRow<Record>>;

FieldTable<HostRecord> PartnerFields();
FieldTable<PhoneNumberEntry> PhoneNumberFields();
FieldTable<ProfileRecord> ProfileFields();
FieldTable<SystemSettings> LocalFields();

// The row of a name, or null.
template <typename Record>
const FieldRow<Record>* FieldNamed(FieldTable<Record> table, std::string_view name)
{
    for (const FieldRow<Record>& row : table) {
        if (row.name == name) {
            return &row;
        }
    }
    return nullptr;
}

// A problem of a field within its record, for a warning or a refusal.
struct FieldNote
{
    std::string_view field;
    std::string text;
};

// The notes of each row's own limit for a record.
template <typename Record>
std::vector<FieldNote> RowNotes(FieldTable<Record> table, const Record& record)
{
    std::vector<FieldNote> notes;
    for (const FieldRow<Record>& row : table) {
        if (row.dialog) {
            if (FieldProblem problem = row.dialog(record)) {
                notes.push_back({row.name, std::move(*problem)});
            }
        }
    }
    return notes;
}

// Adds a note unless one names the field already.
void AddNote(std::vector<FieldNote>& notes, std::string_view field, std::string text);

// What only a record's dialog would refuse of it: each field's own limit and the rules between
// boxes, then the first of OK's checks that fails. `config` holds the records before it, which
// `finder` finds; `controllers`, what the local settings dialog offers.
std::vector<FieldNote> DialogNotes(const HostRecord& partner, Configuration& config,
                                   PartnerFinder& finder);
std::vector<FieldNote> DialogNotes(const ProfileRecord& profile, Configuration& config);
std::vector<FieldNote> DialogNotes(const SystemSettings& local,
                                   const ControllerInventory& controllers);

// What the file can hold of a text value: none of `refused`, no line feed or NUL, no ";"
// outside double quotes (it starts a comment), no blank at either end (the reader trims them),
// at most `capacity` bytes.
FieldProblem FileTextProblem(std::string_view text, std::size_t capacity,
                             std::string_view refused = {});

// What the file can hold of a record's name, which its section header holds with its blanks: no
// "]", line feed or NUL, at most NameCapacity bytes.
FieldProblem HeaderNameProblem(std::string_view name);

// The JSON member of a FieldValue kind, for messages: "a string", "true or false".
std::string_view KindText(FieldKind kind);

// Whether a value is of the kind (the list's items are checked by the row).
bool OfKind(const FieldValue& value, FieldKind kind);

} // namespace ndis
