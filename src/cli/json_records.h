#pragma once

#include "cli/json_members.h"
#include "cli/partner_index.h"
#include "cli/record_edits.h"
#include "cli/refusal.h"
#include "config/model.h"

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ndis {

// The refusal of a member, named by its place: "partners[3].ip: must be a string".
Refusal MemberRefusal(const std::string& where, const std::string& text);

// Where a record stands in the JSON ("local", "partners[3]"), spelt out only when a refusal names
// it: every record of a hundred thousand has one.
struct RecordPlace
{
    std::string_view list;
    std::optional<std::size_t> index; // none for the local settings
    std::string Text() const;
};

// The options of the record being imported, as views, and the texts of those the JSON does not
// hold as they stand, which the views point into: the controllers joined, the phone numbers with
// their directions, a password kept. One serves every record and keeps its memory.
struct OptionList
{
    std::vector<OptionView> views;
    std::string controllers;
    std::vector<std::string> numbers;
    std::string password;
};

// Makes the configuration's records from the JSON's, with the edits of the dialogs.
class RecordImport
{
public:
    RecordImport(Configuration& imported, Configuration& previous, std::istream& input);

    std::optional<Refusal> Local(const RecordRead& read);
    std::optional<Refusal> Profile(const RecordRead& read, const RecordPlace& where);
    std::optional<Refusal> Partner(const RecordRead& read, const RecordPlace& where);

private:
    Configuration& config;
    RecordEdits edits;
    PartnerIndex before; // whose partners lend their PPP passwords
    OptionList options;
};

} // namespace ndis
