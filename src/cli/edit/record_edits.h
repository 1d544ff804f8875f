#pragma once

#include "capi/discovery.h"
#include "cli/edit/edit_journal.h"
#include "cli/edit/partner_index.h"
#include "cli/refusal.h"
#include "config/model.h"

#include <istream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ndis {

// One option of an edit, in the order given: its name without "--" and with "_" for "-" (the
// name of its JSON member too), and its value.
struct EditOption
{
    std::string name;
    std::string value;
};
using EditOptions = std::vector<EditOption>;

// An option as the edits read it: views of its name and value, whose text the caller keeps for
// the length of the edit. An import builds these from its JSON without copying a text.
struct OptionView
{
    std::string_view name;
    std::string_view value;
};
using OptionViews = std::span<const OptionView>;

// The views of options held as strings, as the command line holds them.
std::vector<OptionView> ViewsOf(const EditOptions& options);

// The options each record kind's edit reads, named as EditOption names them: every option the
// command line takes for that kind but --create, which partner set reads itself.
std::vector<std::string_view> PartnerSetterNames();
std::vector<std::string_view> ProfileSetterNames();
std::vector<std::string_view> LocalSetterNames();

// The partner a name means: the one of exactly that name, else the one that matches it ignoring
// case. Two of them matching ignoring case is a refusal naming both; none is null.
std::optional<Refusal> FindPartner(PartnerIndex& index, std::string_view typed, HostRecord*& found);

// The edits of partners, profiles and the local settings on a loaded configuration, each with
// the checks of its dialog in the dialog's order; the checks made before saving come after all
// edits (EditFile). A refused edit leaves the configuration as it was. Each edit tells
// `changeJournal` what it is about to change.
class RecordEdits
{
public:
    // A PPP password may come from `standardInput`, for --ppp-password-file -.
    RecordEdits(Configuration& edited, EditJournal& changeJournal, std::istream& standardInput);

    std::optional<Refusal> PartnerAdd(std::string_view name, OptionViews options);
    // A partner that is not there is a refusal, or with `create` added as PartnerAdd adds it.
    std::optional<Refusal> PartnerSet(std::string_view name, OptionViews options,
                                      bool create = false);
    // Deleting a partner that is not there is nothing to do.
    std::optional<Refusal> PartnerDelete(std::string_view name);

    std::optional<Refusal> ProfileAdd(std::string_view name, OptionViews options);
    std::optional<Refusal> ProfileSet(std::string_view typed, OptionViews options);
    // Its partners use the default profile from now on; a profile that is not there is nothing
    // to do.
    std::optional<Refusal> ProfileDelete(std::string_view typed);

    std::optional<Refusal> LocalSet(OptionViews options);

    // The controllers the local settings offer, found once, as the editor finds them at start.
    const ControllerInventory& Controllers();

    // The partner a name means, as the free FindPartner finds it.
    std::optional<Refusal> FindPartner(std::string_view typed, HostRecord*& found);

private:
    std::optional<Refusal> EditPartner(HostRecord* partner, std::string_view name,
                                       OptionViews options);
    std::optional<Refusal> EditProfile(ProfileRecord* profile, std::string_view name,
                                       OptionViews options);
    Configuration& config;
    std::istream& input;
    std::optional<ControllerInventory> controllers;
    PartnerIndex index{config};
    EditJournal& journal;
    std::optional<std::size_t> numberTotal; // of every partner, counted once when first asked
};

} // namespace ndis
