/*
 * Checks and converts single field values for the field tables: texts against what the file format
 * can hold, JSON kinds, dotted IP addresses and flag bits. A check answers with nothing when the
 * value is fine, or else with words that read on from the field's name, such as "must be ..." or
 * "cannot hold ...". The functions keep no state between calls, and the setters change only the
 * record member passed to them.
 */
#include "config/field_values.h"

#include "config/format_limits.h"
#include "config/text.h"

#include <charconv>

namespace ndis {

FieldProblem FileTextProblem(std::string_view text, std::size_t capacity, std::string_view refused)
{
    // Each double quote flips this, so a";"b passes while a;b is refused. After a quote that is
    // never closed, the rest of the text counts as quoted.
    bool quoted = false;
    for (const char c : text) {
        if (c == '\0' || c == '\n') {
            return "cannot hold a line feed or a NUL";
        }
        // Tested before the quotes are considered, so a refused character is refused inside double
        // quotes too.
        if (refused.find(c) != std::string_view::npos) {
            return "cannot hold '" + std::string(1, c) + "'";
        }
        // The reader ends a value at a ";" outside a stretch in double quotes.
        quoted = quoted != (c == '"');
        if (c == ';' && !quoted) {
            return "cannot hold a ';' outside double quotes";
        }
    }
    if (TrimBlanks(text).size() != text.size()) {
        return "cannot begin or end with a blank";
    }
    // The text is Windows-1252, one byte a character, so the size in bytes is also the number of
    // characters the message speaks of.
    if (text.size() > capacity) {
        return "holds at most " + std::to_string(capacity) + " characters";
    }
    return std::nullopt;
}

// Unlike FileTextProblem, this lets a ";" and blanks at either end pass, because the section
// header keeps them. An empty name passes as well.
FieldProblem HeaderNameProblem(std::string_view name)
{
    for (const char c : name) {
        if (c == ']' || c == '\0' || c == '\n') {
            return "cannot hold " + std::string(c == ']' ? "']'" : "a line feed or a NUL");
        }
    }
    if (name.size() > NameCapacity) {
        return "holds at most " + std::to_string(NameCapacity) + " characters";
    }
    return std::nullopt;
}

// The first note on a field wins, so callers add the more telling one first. The note keeps only a
// view of the field's name, whose characters must outlive it.
void AddNote(std::vector<FieldNote>& notes, std::string_view field, std::string text)
{
    for (const FieldNote& note : notes) {
        if (note.field == field) {
            return;
        }
    }
    notes.push_back({field, std::move(text)});
}

std::string_view KindText(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Text:
        return "a string";
    case FieldKind::TextOrNull:
        return "a string or null";
    case FieldKind::Number:
        return "a whole number";
    case FieldKind::NumberOrNull:
        return "a whole number or null";
    case FieldKind::Boolean:
        return "true or false";
    case FieldKind::NumberList:
        return "a list of whole numbers";
    case FieldKind::Records:
        return "a list of objects";
    }
    // Reached only by a value outside the enumeration.
    return "a value";
}

bool OfKind(const FieldValue& value, FieldKind kind)
{
    const bool null = std::holds_alternative<std::monostate>(value);
    switch (kind) {
    case FieldKind::Text:
        return std::holds_alternative<std::string>(value);
    case FieldKind::TextOrNull:
        return null || std::holds_alternative<std::string>(value);
    case FieldKind::Number:
        return std::holds_alternative<std::int64_t>(value);
    case FieldKind::NumberOrNull:
        return null || std::holds_alternative<std::int64_t>(value);
    case FieldKind::Boolean:
        return std::holds_alternative<bool>(value);
    case FieldKind::NumberList:
        return std::holds_alternative<std::vector<std::int64_t>>(value);
    case FieldKind::Records:
        // A FieldValue has no alternative for a list of records, so no value can be of this kind.
        return false;
    }
    return false;
}

namespace field_values {

std::string Range(std::int64_t lowest, std::int64_t highest)
{
    return "must be a whole number from " + std::to_string(lowest) + " to " +
           std::to_string(highest);
}

std::optional<IpAddress> DottedAddress(std::string_view text)
{
    IpAddress address;
    for (std::size_t i = 0; i < address.octets.size(); ++i) {
        const std::size_t dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        unsigned octet = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), octet);
        // A dot must follow every part but the last: "10.0.0" fails at its third part, which has
        // none, and "1.2.3.4.5" at its fourth, which has one. The parse must use up the whole
        // part, so "1a" fails, as do signs and blanks. Leading zeros pass within three digits and
        // are read as decimal: "010" is 10.
        if ((dot == std::string_view::npos) != (i + 1 == address.octets.size()) || part.empty() ||
            part.size() > 3 || error != std::errc() || end != part.data() + part.size() ||
            octet > 255) {
            return std::nullopt;
        }
        address.octets[i] = static_cast<std::uint8_t>(octet);
        text = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
    }
    return address;
}

std::string DottedText(const IpAddress& address)
{
    std::string text;
    for (const std::uint8_t octet : address.octets) {
        text.append(text.empty() ? "" : ".").append(std::to_string(octet));
    }
    return text;
}

FieldValue AddressValue(const IpAddress& address)
{
    if (address.IsZero()) {
        return {};
    }
    return DottedText(address);
}

FieldProblem SetAddress(IpAddress& address, const FieldValue& value)
{
    if (IsNull(value)) {
        address = {};
        return std::nullopt;
    }
    // A value of another kind, such as a number, gives an empty text here and is refused like a
    // malformed address. The old address stays as it was.
    const std::optional<IpAddress> dotted = DottedAddress(TextOf(value));
    if (!dotted) {
        return "must be an IP address such as 10.0.0.1";
    }
    address = *dotted;
    return std::nullopt;
}

void SetFlag(std::uint16_t& flags, std::uint16_t flag, bool set)
{
    // The operators work on int, hence the cast back. Other bits are kept: clearing 0x0004 in
    // 0x0005 leaves 0x0001.
    flags = static_cast<std::uint16_t>(set ? flags | flag : flags & ~flag);
}

} // namespace field_values
} // namespace ndis
