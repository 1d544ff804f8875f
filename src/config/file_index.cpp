#include "config/file_index.h"

#include "config/text.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace ndis {
namespace {

constexpr std::size_t KnownKeywordLimit =
    SystemKeywords.size() + ProfileKeywords.size() + HostKeywords.size() + 2;

struct KnownKeywords
{
    std::array<std::string_view, KnownKeywordLimit> names{};
    std::size_t count = 0;

    constexpr void Add(std::string_view name)
    {
        for (std::size_t i = 0; i < count; ++i) {
            if (names[i] == name) {
                return;
            }
        }
        names[count++] = name;
    }

    template <typename Table> constexpr void AddAll(const Table& table)
    {
        for (const auto& row : table) {
            Add(row.keyword);
        }
    }
};

// Every keyword any table knows, once; the phone number keywords first, so that their number is
// also their slot.
constexpr KnownKeywords CollectKeywords()
{
    KnownKeywords known;
    for (const auto& row : HostKeywords) {
        if (row.valueType == ValueType::PhoneNumber) {
            known.Add(row.keyword);
        }
    }
    known.AddAll(SystemKeywords);
    known.AddAll(ProfileKeywords);
    known.AddAll(HostKeywords);
    known.Add(ProfileKeyword);
    known.Add(ProtocolKeyword);
    return known;
}

constexpr KnownKeywords Known = CollectKeywords();

constexpr bool PhoneKeywordsComeFirst()
{
    for (std::size_t id = 0; id < Known.count; ++id) {
        bool phone = false;
        for (const auto& row : HostKeywords) {
            phone = phone ||
                    (row.keyword == Known.names[id] && row.valueType == ValueType::PhoneNumber);
        }
        if (phone != (id < PhoneKeywordCount)) {
            return false;
        }
    }
    return true;
}

static_assert(PhoneKeywordsComeFirst());
static_assert(Known.count <= 64, "one bit of seenKeywords per keyword");

std::optional<std::size_t> KeywordId(std::string_view token)
{
    for (std::size_t id = 0; id < Known.count; ++id) {
        if (EqualsIgnoringCase(token, Known.names[id])) {
            return id;
        }
    }
    return std::nullopt;
}

std::size_t SkipBlanks(std::string_view text, std::size_t at)
{
    while (at < text.size() && IsBlank(text[at])) {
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
    bool quoted = false;
    for (; at < line.size(); ++at) {
        if (line[at] == '"') {
            quoted = !quoted;
        } else if (line[at] == ';' && !quoted) {
            break;
        }
    }
    return at;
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
}

std::optional<std::size_t> FileIndex::SystemSection() const
{
    const auto group = groups.find("System");
    if (group == groups.end()) {
        return std::nullopt;
    }
    return nodes[group->second].section;
}

std::optional<std::string_view> FileIndex::FirstValue(std::size_t section,
                                                      std::size_t keyword) const
{
    if (keyword < PhoneKeywordCount) {
        return PhoneValue(section, keyword, 0);
    }
    const std::size_t end =
        section + 1 < sections.size() ? sections[section + 1].firstValue : firstValues.size();
    for (std::size_t at = sections[section].firstValue; at < end; ++at) {
        if (firstValues[at].Keyword() == keyword) {
            return View(firstValues[at]);
        }
    }
    return std::nullopt;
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
    while (end < line.size() && !IsBlank(line[end]) && line[end] != '=') {
        ++end;
    }
    const std::optional<std::size_t> keyword = KeywordId(line.substr(0, end));
    if (!keyword) {
        return;
    }
    const std::size_t equals = SkipBlanks(line, end);
    if (equals == line.size() || line[equals] != '=') {
        return;
    }
    const std::size_t start = SkipBlanks(line, equals + 1);
    std::size_t stop = ValueStop(line, start);
    while (stop > start && IsBlank(line[stop - 1])) {
        --stop;
    }
    if (stop == start) {
        return; // an empty value counts as absent
    }
    const ValueRef value(offset + start, stop - start, *keyword);
    if (*keyword < PhoneKeywordCount) {
        phoneValues[*keyword].push_back(value);
    } else if (const std::uint64_t bit = std::uint64_t{1} << *keyword; !(seenKeywords & bit)) {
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
    const std::optional<std::size_t> id = KeywordId(keyword);
    if (!id) {
        return std::nullopt;
    }
    if (*id < PhoneKeywordCount) {
        position[*id] = 0;
    }
    return index.FirstValue(section, *id);
}

std::optional<std::string_view> SectionValues::NextValue(std::string_view keyword)
{
    const std::optional<std::size_t> id = KeywordId(keyword);
    if (!id || *id >= PhoneKeywordCount) {
        return std::nullopt;
    }
    return index.PhoneValue(section, *id, ++position[*id]);
}

} // namespace ndis
