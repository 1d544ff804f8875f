#include "config/file_index.h"

#include "config/keyword_ids.h"
#include "config/text.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace ndis {
namespace {

// Every byte of a file passes these loops, so the classes come from a table. The line feed, a
// blank too, ends a piece and is kept apart. The driver reads each piece as a C string, so a NUL
// ends the piece's text and what follows it up to the piece's end is never looked at.
enum CharClass : std::uint8_t {
    BlankByte = 1, // space, \t, \v, \f, \r
    LineFeedByte = 2,
    EqualsByte = 4,
    QuoteByte = 8,
    SemicolonByte = 16,
    NulByte = 32,
    TextEnd = LineFeedByte | NulByte,
};

constexpr std::array<std::uint8_t, 256> CharClasses = [] {
    std::array<std::uint8_t, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        if (IsBlank(static_cast<char>(c))) {
            classes[static_cast<std::size_t>(c)] = BlankByte;
        }
    }
    classes['\n'] = LineFeedByte;
    classes['\0'] = NulByte;
    classes['='] = EqualsByte;
    classes['"'] = QuoteByte;
    classes[';'] = SemicolonByte;
    return classes;
}();

bool HasClass(char c, std::uint8_t classes)
{
    return (CharClasses[static_cast<unsigned char>(c)] & classes) != 0;
}

const char* SkipClass(const char* at, const char* end, std::uint8_t classes)
{
    while (at < end && HasClass(*at, classes)) {
        ++at;
    }
    return at;
}

const char* FindClass(const char* at, const char* end, std::uint8_t classes)
{
    while (at < end && !HasClass(*at, classes)) {
        ++at;
    }
    return at;
}

// Keywords are padded with runs of spaces to line up the "=", so spaces go eight at a time.
const char* SkipBlanks(const char* at, const char* end)
{
    constexpr std::string_view EightSpaces = "        ";
    while (static_cast<std::size_t>(end - at) >= EightSpaces.size() &&
           std::memcmp(at, EightSpaces.data(), EightSpaces.size()) == 0) {
        at += EightSpaces.size();
    }
    return SkipClass(at, end, BlankByte);
}

std::size_t BlankSlot(char blank)
{
    return blank == ' ' ? 0 : static_cast<std::size_t>(blank - '\t') + 1;
}

// A value ends at the text's end or at the first ";" outside a quoted stretch; a double quote
// opens a stretch that the next one (or the text's end) closes. Returns the ";", the line feed,
// the NUL or the piece's end.
const char* ValueStop(const char* at, const char* end)
{
    for (;;) {
        at = FindClass(at, end, TextEnd | QuoteByte | SemicolonByte);
        if (at == end || *at != '"') {
            return at;
        }
        at = FindClass(at + 1, end, TextEnd | QuoteByte);
        if (at == end || HasClass(*at, TextEnd)) {
            return at;
        }
        ++at;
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
        offset = IndexPiece(offset);
    }
    if (const std::optional<std::uint32_t> system = groups.Find("System")) {
        systemSection = nodes[*system].section;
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

std::size_t FileIndex::IndexPiece(std::size_t offset)
{
    const char* const base = content.data();
    const char* const end = base + offset + std::min(PieceLength, content.size() - offset);
    const auto nextPiece = [base, end](const char* from) {
        const auto* lineFeed =
            static_cast<const char*>(std::memchr(from, '\n', static_cast<std::size_t>(end - from)));
        return static_cast<std::size_t>((lineFeed ? lineFeed + 1 : end) - base);
    };

    const char* const first = SkipBlanks(base + offset, end);
    if (first == end || HasClass(*first, TextEnd)) {
        return nextPiece(first);
    }
    if (*first == '[') {
        const std::size_t next = nextPiece(first);
        IndexHeader(first + 1, FindClass(first + 1, base + next, NulByte));
        return next;
    }
    if (current == NoSection) {
        return nextPiece(first);
    }
    // A keyword line: the keyword, optional blanks, "=", optional blanks, the value.
    const char* const keywordEnd = FindClass(first, end, BlankByte | TextEnd | EqualsByte);
    const std::size_t keyword =
        KeywordId(std::string_view(first, static_cast<std::size_t>(keywordEnd - first)));
    const char* const equals = SkipBlanks(keywordEnd, end);
    if (keyword == NoKeyword || equals == end || *equals != '=') {
        return nextPiece(equals);
    }
    const char* const start = SkipBlanks(equals + 1, end);
    const char* const stop = ValueStop(start, end);
    const char* valueEnd = stop;
    while (valueEnd > start && HasClass(valueEnd[-1], BlankByte)) {
        --valueEnd;
    }
    if (valueEnd > start) { // an empty value counts as absent
        AddValue(keyword, static_cast<std::size_t>(start - base),
                 static_cast<std::size_t>(valueEnd - start));
    }
    return stop < end && *stop == '\n' ? static_cast<std::size_t>(stop + 1 - base)
                                       : nextPiece(stop);
}

void FileIndex::IndexHeader(const char* afterBracket, const char* end)
{
    current = NoSection;
    const char* const text = SkipClass(afterBracket, end, BlankByte);
    const auto* close =
        static_cast<const char*>(std::memchr(text, ']', static_cast<std::size_t>(end - text)));
    if (!close) {
        return;
    }
    const std::string_view sectionText(text, static_cast<std::size_t>(close - text));
    const auto [section, opened] = Resolve(sectionText);
    headers.push_back({sectionText, section});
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

void FileIndex::AddValue(std::size_t keyword, std::size_t offset, std::size_t length)
{
    const ValueRef value(offset, length, keyword);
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
    const auto [root, inserted] = groups.FindOrInsert(base, static_cast<std::uint32_t>(firstNew));
    if (inserted) {
        nodes.emplace_back();
    }
    std::size_t node = root;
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
    return FirstValueOf(NoKeyword, keyword);
}

std::optional<std::string_view> SectionValues::NextValue(std::string_view keyword)
{
    return NextValueOf(NoKeyword, keyword);
}

std::optional<std::string_view> SectionValues::FirstValueOf(std::size_t keywordId,
                                                            std::string_view keyword)
{
    const std::size_t id = keywordId == NoKeyword ? KeywordId(keyword) : keywordId;
    if (id < PhoneKeywordCount) {
        position[id] = 0;
        return index.PhoneValue(section, id, 0);
    }
    if (id == NoKeyword || firstValues[id].empty()) {
        return std::nullopt;
    }
    return firstValues[id];
}

std::optional<std::string_view> SectionValues::NextValueOf(std::size_t keywordId,
                                                           std::string_view keyword)
{
    const std::size_t id = keywordId == NoKeyword ? KeywordId(keyword) : keywordId;
    if (id >= PhoneKeywordCount) {
        return std::nullopt;
    }
    return index.PhoneValue(section, id, ++position[id]);
}

} // namespace ndis
