#pragma once

#include <span>
#include <string>
#include <string_view>

namespace ndis {

// The options of the edit commands as --help, the manual page and the completion list them: the
// fields of the record kind's table that are options, in its order, and the options of the
// command line's own (a password read from a file, a phone number added or deleted).
struct OptionDescription
{
    std::string name;       // as typed, without "--"
    std::string_view value; // what it takes, as --help shows it
    std::string_view summary;
};

std::span<const OptionDescription> PartnerOptions();
std::span<const OptionDescription> ProfileOptions();
std::span<const OptionDescription> LocalOptions();
// Taken by every edit command and by import.
std::span<const OptionDescription> EditCommandOptions();

} // namespace ndis
