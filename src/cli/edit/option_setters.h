#pragma once

#include "cli/edit/record_edits.h"
#include "cli/refusal.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace ndis {

// How an edit reads one option into what its dialog holds (`Form`), as the dialog's field takes
// the value. A record kind's setters are one row per option, named as EditOption names it.
template <typename Form> struct OptionSetter
{
    std::string_view name;
    std::optional<Refusal> (*set)(Form& form, const OptionView& option);
};

// An option that no setter reads. The command line lets only its record's options through and
// a test keeps a setter for each, so reaching this is a fault of the program's own.
Refusal UnknownOption(std::string_view field);

// A scan that compares lengths first: an edit script applies one option after another, and for
// a table of under twenty rows that is as fast as any lookup.
template <typename Form>
std::optional<Refusal> ApplyOption(std::span<const OptionSetter<Form>> setters, Form& form,
                                   const OptionView& option)
{
    for (const OptionSetter<Form>& setter : setters) {
        if (setter.name == option.name) {
            return setter.set(form, option);
        }
    }
    return UnknownOption(option.name);
}

template <typename Form>
std::vector<std::string_view> SetterNames(std::span<const OptionSetter<Form>> setters)
{
    std::vector<std::string_view> names;
    for (const OptionSetter<Form>& setter : setters) {
        names.push_back(setter.name);
    }
    return names;
}

} // namespace ndis
