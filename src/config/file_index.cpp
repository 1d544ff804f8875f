#include "config/file_index.h"

#include "config/keyword_ids.h"
#include "config/text.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace ndis {
namespace {

// Every byte of a file passes these loops, so the classes come from a table.
enum CharClass : std::uint8_t {
    BlankByte = 1,
    EqualsByte = 2,
    QuoteOrSemicolon = 4,
};

constexpr std::array<std::uint8_t, 256> CharClasses = [] {
    std::array<std::uint8_t, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        if (IsBlank(static_cast<char>(c))) {
            classes[static_cast<std::size_t>(c)] = BlankByte;
        }
    }
    classes['='] = EqualsByte;
    classes['"'] = QuoteOrSemicolon;
    classes[';'] = QuoteOrSemicolon;
    return classes;
}();

bool HasClass(char c, std::uint8_t classes)
{
    return (CharClasses[static_cast<unsigned char>(c)] & classes) != 0;
}

std::size_t SkipBlanks(std::string_view text, std::size_t at)
{
    while (at < text.size() && HasClass(text[at], BlankByte)) {
        ++at;
    }
    return at;
}

std::size_t BlankSlot(char blank)
{
    return blank == ' ' ? 0 : static_cast<std::size_t>(blank - '\t') + 1;
}

// A value ends at the line's end or at the first ";" outside a quoted stretch; a double quote
// opens a stretch that the next one (or the line's end) closes.
std::size_t ValueStop(std::string_view line, std::size_t at)
{
    for (;; ++at) {
        while (at < line.size() && !HasClass(line[at], QuoteOrSemicolon)) {
            ++at;
        }
        if (at == line.size() || line[at] == ';') {
            return at;
        }
        at = line.find('"', at + 1);
        if (at == std::string_view::npos) {
            return line.size();
        }
    }
}

} // namespace

FileIndex::ValueRef::ValueRef(std::size_t offset, std::size_t length, std::size_t keyword)
    : packed(static_cast<std::uint64_t>(offset) << 16 | static_cast<std::uint64_t>(length) << 6 |
             static_cast<std::uint64_t>(keyword))
{
}

FileIndex::FileIndex(std::string_view fileContent) : content(fileContent)
{
    static_assert(PieceLength < 0x400, "a value's length has 10 bits");
    for (std::size_t offset = 0; offset < content.size();) {
        const std::size_t limit = std::min(PieceLength, content.size() - offset);
        const char* start = content.data() + offset;
        const auto* lineFeed = static_cast<const char*>(std::memchr(start, '\n', limit));
        const std::size_t length =
            lineFeed ? static_cast<std::size_t>(lineFeed - start) + 1 : limit;
        IndexPiece(offset, content.substr(offset, length));
        offset += length;
    }
    if (const auto system = groups.find("System"); system != groups.end()) {
        systemSection = nodes[system->second].section;
    }
    // Every header knows its section now; the memory goes to the records instead.
    groups = {};
    nodes = {};
}

std::array<std::string_view, KnownKeywordCount> FileIndex::FirstValues(std::size_t section) const
{
    std::array<std::string_view, KnownKeywordCount> values{};
    const std::size_t end =
        section + 1 < sections.size() ? sections[section + 1].firstValue : firstValues.size();
    for (std::size_t at = sections[section].firstValue; at < end; ++at) {
        values[firstValues[at].Keyword()] = View(firstValues[at]);
    }
    return values;
}

std::optional<std::string_view> FileIndex::PhoneValue(std::size_t section, std::size_t slot,
                                                      std::size_t position) const
{
    const std::vector<ValueRef>& values = phoneValues[slot];
    const std::size_t begin = sections[section].firstPhone[slot];
    const std::size_t end =
        section + 1 < sections.size() ? sections[section + 1].firstPhone[slot] : values.size();
    if (position >= end - begin) {
        return std::nullopt;
    }
    return View(values[begin + position]);
}

void FileIndex::IndexPiece(std::size_t offset, std::string_view piece)
{
    const std::size_t first = SkipBlanks(piece, 0);
    if (first == piece.size()) {
        return;
    }
    if (piece[first] == '[') {
        IndexHeader(piece.substr(first + 1));
    } else if (current != NoSection) {
        IndexKeywordLine(offset + first, piece.substr(first));
    }
}

void FileIndex::IndexHeader(std::string_view afterBracket)
{
    current = NoSection;
    const std::string_view rest = afterBracket.substr(SkipBlanks(afterBracket, 0));
    const std::size_t close = rest.find(']');
    if (close == std::string_view::npos) {
        return;
    }
    const std::string_view text = rest.substr(0, close);
    const auto [section, opened] = Resolve(text);
    headers.push_back({text, section});
    if (opened) {
        Section& added = sections.emplace_back();
        added.firstValue = firstValues.size();
        for (std::size_t slot = 0; slot < PhoneKeywordCount; ++slot) {
            added.firstPhone[slot] = phoneValues[slot].size();
        }
        current = section;
        seenKeywords = 0;
    }
}

void FileIndex::IndexKeywordLine(std::size_t offset, std::string_view line)
{
    std::size_t end = 0;
    while (end < line.size() && !HasClass(line[end], BlankByte | EqualsByte)) {
        ++end;
    }
    const std::size_t keyword = KeywordId(line.substr(0, end));
    if (keyword == NoKeyword) {
        return;
    }
    const std::size_t equals = SkipBlanks(line, end);
    if (equals == line.size() || line[equals] != '=') {
        return;
    }
    const std::size_t start = SkipBlanks(line, equals + 1);
    std::size_t stop = ValueStop(line, start);
    while (stop > start && HasClass(line[stop - 1], BlankByte)) {
        --stop;
    }
    if (stop == start) {
        return; // an empty value counts as absent
    }
    const ValueRef value(offset + start, stop - start, keyword);
    if (keyword < PhoneKeywordCount) {
        phoneValues[keyword].push_back(value);
    } else if (const std::uint64_t bit = std::uint64_t{1} << keyword; !(seenKeywords & bit)) {
        seenKeywords |= bit;
        firstValues.push_back(value);
    }
}

std::pair<std::size_t, bool> FileIndex::Resolve(std::string_view text)
{
    // A lookup of a text finds the first header that continues it with blanks and "]": the text
    // "Host A" finds [Host A ] as well, while "Host A " does not find [Host A].
    std::string_view base = text;
    while (!base.empty() && IsBlank(base.back())) {
        base.remove_suffix(1);
    }
    if (nodes.size() + text.size() - base.size() >= std::numeric_limits<std::uint32_t>::max()) {
        throw std::bad_alloc();
    }
    const std::size_t firstNew = nodes.size();
    const auto [group, inserted] = groups.try_emplace(base, static_cast<std::uint32_t>(firstNew));
    if (inserted) {
        nodes.emplace_back();
    }
    std::size_t node = group->second;
    for (const char blank : text.substr(base.size())) {
        const std::size_t slot = BlankSlot(blank);
        if (nodes[node].next[slot] == 0) {
            nodes[node].next[slot] = static_cast<std::uint32_t>(nodes.size());
            nodes.emplace_back();
        }
        node = nodes[node].next[slot];
    }
    if (node < firstNew) {
        return {nodes[node].section, false};
    }
    const std::size_t section = sections.size();
    for (std::size_t added = firstNew; added < nodes.size(); ++added) {
        nodes[added].section = section;
    }
    return {section, true};
}

std::string_view FileIndex::View(const ValueRef& value) const
{
    return content.substr(value.Offset(), value.Length());
}

std::optional<std::string_view> SectionValues::FirstValue(std::string_view keyword)
{
    const std::size_t id = KeywordId(keyword);
    if (id < PhoneKeywordCount) {
        position[id] = 0;
        return index.PhoneValue(section, id, 0);
    }
    if (id == NoKeyword || firstValues[id].empty()) {
        return std::nullopt;
    }
    return firstValues[id];
}

std::optional<std::string_view> SectionValues::NextValue(std::string_view keyword)
{
    const std::size_t id = KeywordId(keyword);
    if (id >= PhoneKeywordCount) {
        return std::nullopt;
    }
    return index.PhoneValue(section, id, ++position[id]);
}

} // namespace ndis
