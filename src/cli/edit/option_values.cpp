/*
 * Turns the text of one option into a typed value, or into a refusal that names the option. The
 * readers touch no configuration; they return a variant that callers can unpack with Take.
 * NumberOrOff and Octets build on Number and replace its refusal with one about the whole value.
 * FieldText also changes the encoding, from the command line's UTF-8 to Windows-1252.
 */
#include "cli/edit/option_values.h"

#include "config/cp1252.h"
#include "resources/catalogue.h"
#include "resources/strings.h"

#include <bitset>
#include <charconv>

namespace ndis {

Refusal BadValue(std::string_view field, std::string_view value, std::string_view takes)
{
    // The value came from the command line in UTF-8; the refusal's text is Windows-1252.
    const std::string shown = Utf8ToCp1252(value).value_or("?");
    return {
        {NoTableText, FormatText(CatalogueText("%s takes %s, not '%s'"), OptionName(field).c_str(),
                                 std::string(takes).c_str(), shown.c_str())},
        std::string(field)};
}

// Only these exact lower-case words are taken; "Yes" is refused.
OptionValue<bool> YesNo(std::string_view field, std::string_view value)
{
    if (value == "yes") {
        return true;
    }
    if (value == "no") {
        return false;
    }
    return BadValue(field, value, CatalogueText("yes or no"));
}

OptionValue<std::int32_t> Number(std::string_view field, std::string_view value,
                                 std::int32_t lowest, std::int32_t highest)
{
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // from_chars skips no blanks and takes no '+', but it would take a '-', so "-0" is ruled out
    // here. The end test refuses trailing text such as "12x", and a number too large for 32 bits
    // arrives as an error.
    if (value.empty() || value.front() == '-' || error != std::errc() ||
        end != value.data() + value.size() || number < lowest || number > highest) {
        return BadValue(
            field, value,
            FormatText(CatalogueText("a number from %d to %d"), int{lowest}, int{highest}));
    }
    return number;
}

OptionValue<std::optional<std::int32_t>> NumberOrOff(std::string_view field, std::string_view value,
                                                     std::int32_t lowest, std::int32_t highest,
                                                     std::string_view off)
{
    // Tested before the number is read, so `off` yields an empty optional, which is a value and
    // not a refusal.
    if (value == off) {
        return std::optional<std::int32_t>();
    }
    OptionValue<std::int32_t> number = Number(field, value, lowest, highest);
    if (std::holds_alternative<Refusal>(number)) {
        return BadValue(field, value,
                        FormatText(CatalogueText("a number from %d to %d or %s"), int{lowest},
                                   int{highest}, std::string(off).c_str()));
    }
    return std::optional<std::int32_t>(std::get<std::int32_t>(number));
}

OptionValue<OctetEntries> Octets(std::string_view field, std::string_view value, bool noneAllowed)
{
    if (noneAllowed && value == "none") {
        return OctetEntries{};
    }
    const std::string takes = noneAllowed ? CatalogueText("an IP address such as 10.0.0.1, or none")
                                          : CatalogueText("an IP address such as 10.0.0.1");
    OctetEntries octets;
    std::string_view rest = value;
    for (std::size_t i = 0; i < octets.size(); ++i) {
        const std::size_t dot = rest.find('.');
        const std::string_view part = rest.substr(0, dot);
        // A dot must follow each of the first three parts and not the last: "10.0.0" fails at its
        // third part, "10.0.0.1.5" at its fourth. The length test also refuses padding such as
        // "0001", which Number would read as 1.
        if ((dot == std::string_view::npos) != (i + 1 == octets.size()) || part.empty() ||
            part.size() > 3) {
            return BadValue(field, value, takes);
        }
        const OptionValue<std::int32_t> octet = Number(field, part, 0, 255);
        if (std::holds_alternative<Refusal>(octet)) {
            return BadValue(field, value, takes);
        }
        octets[i] = std::get<std::int32_t>(octet);
        // After the last part nothing is left; npos + 1 would wrap to 0 and start over.
        rest = dot == std::string_view::npos ? std::string_view{} : rest.substr(dot + 1);
    }
    return octets;
}

OptionValue<std::string> FieldText(std::string_view field, std::string_view value,
                                   std::size_t capacity, std::string_view refused,
                                   std::string_view only)
{
    // One byte is one character from here on, so the table and the capacity both work on
    // characters.
    std::optional<std::string> text = Utf8ToCp1252(value);
    if (!text) {
        return Refusal{
            {NoTableText,
             FormatText(CatalogueText("%s holds a character the configuration file cannot hold"),
                        OptionName(field).c_str())},
            std::string(field)};
    }
    // The characters the field takes, as a table: an import checks every text of every record.
    std::bitset<256> taken;
    // Without `only` every byte starts as taken; `refused` is applied last and so wins over
    // `only`.
    if (only.empty()) {
        taken.set();
    }
    for (const char c : only) {
        taken.set(static_cast<unsigned char>(c));
    }
    for (const char c : refused) {
        taken.reset(static_cast<unsigned char>(c));
    }
    for (const char c : *text) {
        // char may be signed: the Windows-1252 byte 0xE9 would be a negative number without the
        // cast.
        const auto byte = static_cast<unsigned char>(c);
        const bool control = byte < 0x20 || byte == 0x7F;
        if (control || !taken.test(byte)) {
            const std::string name = OptionName(field);
            if (control) {
                return Refusal{
                    {NoTableText,
                     FormatText(CatalogueText("%s cannot hold a control character"), name.c_str())},
                    std::string(field)};
            }
            return Refusal{
                {NoTableText, FormatText(CatalogueText("%s cannot hold '%c'"), name.c_str(), c)},
                std::string(field)};
        }
    }
    // Exactly `capacity` characters still fit. An empty text passes; whether a field may be empty
    // is not checked here.
    if (text->size() > capacity) {
        return Refusal{{NoTableText, FormatText(CatalogueText("%s holds at most %zu characters"),
                                                OptionName(field).c_str(), capacity)},
                       std::string(field)};
    }
    return std::move(*text);
}

std::string OptionName(std::string_view field)
{
    std::string name = "--";
    for (const char c : field) {
        name += c == '_' ? '-' : c;
    }
    return name;
}

} // namespace ndis
