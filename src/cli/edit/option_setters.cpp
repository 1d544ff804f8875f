/*
 * Builds the refusal for an option without a setter, which ApplyOption returns after its scan
 * finds no match.
 */
#include "cli/edit/option_setters.h"

#include "cli/cli_text.h"
#include "cli/edit/option_values.h"
#include "resources/strings.h"

#include <string>

namespace ndis {

Refusal UnknownOption(std::string_view field)
{
    return Refusal{
        {NoTableText, FormatText(CliText("unknown option %s"), OptionName(field).c_str())},
        std::string(field),
        true};
}

} // namespace ndis
