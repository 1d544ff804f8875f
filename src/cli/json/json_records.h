#pragma once

#include "cli/edit/partner_index.h"
#include "cli/json/json_import.h"
#include "cli/json/json_members.h"
#include "cli/refusal.h"
#include "config/controller_inventory.h"
#include "config/model.h"
#include "config/name_keys.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ndis {

// The refusal of a member, named by its place: "partners[3].ip: must be a string".
Refusal MemberRefusal(const std::string& where, const std::string& text);

// Where a record stands in the JSON ("local", "partners[3]"), spelt out only when a refusal or a
// warning names it: every record of a hundred thousand has one.
struct RecordPlace
{
    std::string_view list;
    std::optional<std::size_t> index; // none for the local settings
    std::string Text() const;
};

// The names of the sections read so far, as a load finds them: the header of a later section
// whose text an earlier one continues with blanks only, ignoring case, takes that one's values.
// The names themselves are the caller's to know; this keeps the few that end in blanks.
class SectionNames
{
public:
    // Whether a load would read the section of `name` as that of an earlier one, given whether
    // an earlier one has that very name; else it is kept for the sections after it. The name's
    // bytes must stay where they are.
    bool Merges(std::string_view name, bool namedBefore);

private:
    NameSet<> continued;
};

// Makes the configuration's records from the JSON's, each as the file holds it, noting what the
// dialogs would refuse.
class RecordImport
{
public:
    RecordImport(Configuration& imported, Configuration& previous, const WarningSink& noted);

    std::optional<Refusal> Local(const RecordRead& read);
    std::optional<Refusal> Profile(const RecordRead& read, const RecordPlace& where);
    std::optional<Refusal> Partner(const RecordRead& read, const RecordPlace& where);

private:
    template <typename Record>
    std::optional<Refusal> Fields(const RecordRead& read, FieldTable<Record> table,
                                  const RecordPlace& where, Record& record);
    std::optional<Refusal> Numbers(const RecordRead& read, const RecordPlace& record,
                                   HostRecord& host);
    void Warn(const RecordPlace& where, std::string_view name, std::vector<FieldNote> notes);

    Configuration& config;
    PartnerIndex before;  // whose partners lend their PPP passwords
    PartnerIndex earlier; // the partners imported so far
    SectionNames partnerSections;
    SectionNames profileSections;
    NameSet<> profileNames;
    NameSet<> numbers; // of the partner being imported, which a read merges ignoring case
    std::optional<ControllerInventory> controllers;
    const WarningSink& warnings;
};

} // namespace ndis
