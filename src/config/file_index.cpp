#include "config/file_index.h"

#include "config/keyword_ids.h"
#include "config/name_keys.h"
#include "config/text.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <unordered_map>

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

const char* SkipBlanks(const char* at, const char* end)
{
    return SkipClass(at, end, BlankByte);
}

// The end of a keyword: the first blank, line feed, NUL or "=".
const char* FindKeywordEnd(const char* at, const char* end)
{
    return FindClass(at, end, BlankByte | TextEnd | EqualsByte);
}

// Where a value may stop: the first line feed, NUL, double quote or ";".
const char* FindValueBreak(const char* at, const char* end)
{
    return FindClass(at, end, TextEnd | QuoteByte | SemicolonByte);
}

// Where the piece after the one that `from` lies in begins: after its line feed, or at its end.
std::size_t NextPiece(const char* base, const char* from, const char* end)
{
    const auto* lineFeed =
        static_cast<const char*>(std::memchr(from, '\n', static_cast<std::size_t>(end - from)));
    return static_cast<std::size_t>((lineFeed ? lineFeed + 1 : end) - base);
}

// The end of the piece that starts at `offset`: its line feed or PieceLength bytes on.
const char* PieceEnd(std::string_view content, std::size_t offset)
{
    return content.data() + offset + std::min(PieceLength, content.size() - offset);
}

// The start of the first piece at or after `from` (itself a piece's start) whose text begins,
// after blanks, with "[": only those lines matter between sections, so the search runs over the
// "[" bytes and never looks at a keyword line.
std::optional<std::size_t> NextBracketPiece(std::string_view content, std::size_t from)
{
    const char* const base = content.data();
    std::size_t lower = from; // a piece's start, with no line feed between it and `at`
    for (std::size_t at = from; at < content.size(); ++at) {
        const auto* bracket =
            static_cast<const char*>(std::memchr(base + at, '[', content.size() - at));
        if (!bracket) {
            return std::nullopt;
        }
        at = static_cast<std::size_t>(bracket - base);
        const auto* lineFeed = static_cast<const char*>(::memrchr(base + lower, '\n', at - lower));
        const std::size_t lineStart =
            lineFeed ? static_cast<std::size_t>(lineFeed + 1 - base) : lower;
        // A longer line is read in pieces of PieceLength bytes, each a line of its own.
        const std::size_t pieceStart = lineStart + (at - lineStart) / PieceLength * PieceLength;
        if (SkipClass(base + pieceStart, bracket, BlankByte) == bracket) {
            return pieceStart;
        }
        lower = pieceStart;
    }
    return std::nullopt;
}

// A "[" line: a header, or without "]" a line that only ends the section before it.
struct BracketPiece
{
    bool isHeader;
    std::string_view text; // a header's, after "[" and its blanks up to the first "]"
    std::size_t next;      // where the next piece begins
};

BracketPiece ReadBracketPiece(std::string_view content, std::size_t offset)
{
    const char* const base = content.data();
    const char* const end = PieceEnd(content, offset);
    const char* const first = SkipBlanks(base + offset, end);
    const std::size_t next = NextPiece(base, first, end);
    const auto* nul = static_cast<const char*>(
        std::memchr(first + 1, '\0', static_cast<std::size_t>(base + next - first - 1)));
    const char* const textEnd = nul ? nul : base + next;
    const char* const text = SkipClass(first + 1, textEnd, BlankByte);
    const auto* close =
        static_cast<const char*>(std::memchr(text, ']', static_cast<std::size_t>(textEnd - text)));
    if (!close) {
        return {false, {}, next};
    }
    return {true, std::string_view(text, static_cast<std::size_t>(close - text)), next};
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
        at = FindValueBreak(at, end);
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

// Whether the piece that ends at `next` ends a line: a piece without a line feed that stops
// short of the content's end is a part of a longer line.
bool EndsLine(std::string_view content, std::size_t next)
{
    return next == content.size() || content[next - 1] == '\n';
}

// Counts lines that no one reads: a save keeps none of them.
void TallyUnreadLines(std::string_view lines, LineTally& tally)
{
    while (!lines.empty()) {
        const std::string_view line = lines.substr(0, lines.find('\n'));
        if (line.size() >= PieceLength) {
            tally.exact = false;
        }
        tally.nonBlank += !TrimBlanks(line).empty();
        lines.remove_prefix(std::min(line.size() + 1, lines.size()));
    }
}

// The body's values alone; null when it has none.
std::unique_ptr<StoredBody> Store(const SectionBody& body)
{
    auto stored = std::make_unique<StoredBody>();
    for (std::size_t id = 0; id < body.firstValues.size(); ++id) {
        if (!body.firstValues[id].empty()) {
            stored->firstValues.emplace_back(static_cast<std::uint8_t>(id), body.firstValues[id]);
        }
    }
    for (std::size_t id = 0; id < body.phoneValues.size(); ++id) {
        for (const std::string_view value : body.phoneValues[id]) {
            stored->phoneValues.emplace_back(static_cast<std::uint8_t>(id), value);
        }
    }
    if (stored->firstValues.empty() && stored->phoneValues.empty()) {
        return nullptr;
    }
    stored->firstValues.shrink_to_fit();
    stored->phoneValues.shrink_to_fit();
    return stored;
}

} // namespace

// Sections whose text differs only in blanks before the "]" share a group; a trie over those
// blanks finds the first section whose text begins with the looked-up text. Most groups never
// see such blanks, so a group has a trie only from its first header with them on.
struct FileIndex::Groups
{
    struct TrieNode
    {
        std::size_t section = 0;
        std::array<std::uint32_t, 6> next{};
    };

    // A text without trailing blanks and its group: the section of its first header, or with
    // TrieTag the index of its trie's root once a header of it had blanks before the "]".
    struct Base
    {
        HashedName text;
        std::uint32_t group;
    };
    static constexpr std::uint32_t TrieTag = std::uint32_t{1} << 31;

    // The text of a place in `bases`.
    struct BaseText
    {
        const std::vector<Base>* bases = nullptr;
        const HashedName& operator()(std::uint32_t at) const { return (*bases)[at].text; }
    };

    Groups() : places(0, NameKeys<BaseText>{{&bases}}, NameKeys<BaseText>{{&bases}}) {}
    Groups(const Groups&) = delete;
    Groups& operator=(const Groups&) = delete;

    // The section answering lookups of `text`, and whether this header opened it (as the
    // section numbered `newSection`).
    std::pair<std::size_t, bool> Resolve(std::string_view text, std::size_t newSection);

    // Each text once, in a dense list; the set holds only places in it, so that a file of a
    // million headers costs the set a few bytes each.
    std::vector<Base> bases;
    NameSet<std::uint32_t, BaseText> places;
    std::vector<TrieNode> nodes;
};

std::pair<std::size_t, bool> FileIndex::Groups::Resolve(std::string_view text,
                                                        std::size_t newSection)
{
    // A lookup of a text finds the first header that continues it with blanks and "]": the text
    // "Host A" finds [Host A ] as well, while "Host A " does not find [Host A].
    const std::string_view base = TrimTrailingBlanks(text);
    const std::string_view blanks = text.substr(base.size());
    if (newSection >= TrieTag || nodes.size() + blanks.size() + 1 >= TrieTag) {
        throw std::bad_alloc();
    }
    // Room for a new text first, so that nothing throws while the set takes its place.
    if (bases.size() == bases.capacity()) {
        bases.reserve(std::max<std::size_t>(64, 2 * bases.size()));
    }
    const HashedName key(base);
    bool inserted = false;
    const std::uint32_t at = *places.lazy_emplace(key, [&](const auto& construct) {
        bases.push_back({key, static_cast<std::uint32_t>(newSection)});
        construct(static_cast<std::uint32_t>(bases.size() - 1));
        inserted = true;
    });
    std::uint32_t& number = bases[at].group;
    if (blanks.empty() && !(number & TrieTag)) {
        return {number, inserted};
    }
    std::size_t firstNew = nodes.size();
    std::size_t node = number & ~TrieTag;
    if (!(number & TrieTag)) {
        node = nodes.size();
        nodes.push_back({number});
        number = static_cast<std::uint32_t>(node) | TrieTag;
        firstNew = inserted ? node : node + 1;
    }
    for (const char blank : blanks) {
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
    for (std::size_t added = firstNew; added < nodes.size(); ++added) {
        nodes[added].section = newSection;
    }
    return {newSection, true};
}

FileIndex::FileIndex(std::string_view fileContent, std::initializer_list<std::string_view> prefixes,
                     LineTally* tally)
    : content(fileContent)
{
    for (const std::string_view prefix : prefixes) {
        ranges.push_back({prefix});
    }
    Groups groups;
    std::optional<std::size_t> unread = 0; // where lines begin that no one else reads
    for (std::optional<std::size_t> at = NextBracketPiece(content, 0);;) {
        if (tally && unread) {
            TallyUnreadLines(content.substr(*unread, at.value_or(content.size()) - *unread),
                             *tally);
        }
        if (!at) {
            break;
        }
        const BracketPiece piece = ReadBracketPiece(content, *at);
        bool kept = false; // the header line, and so the lines under it, which others read
        bool read = false;
        if (!piece.isHeader) {
        } else if (IsVisited(piece.text)) {
            kept = true;
            read = IndexHeader(piece.text, *at, piece.next, groups);
        } else if (!systemBody && EqualsIgnoringCase(TrimTrailingBlanks(piece.text), "System")) {
            systemBody = piece.next; // a lookup of System finds the first, blanks before "]" aside
            kept = read = true;
        }
        if (tally) {
            ++tally->nonBlank;
            tally->kept += kept;
            tally->exact = tally->exact && EndsLine(content, piece.next);
        }
        unread = read ? std::nullopt : std::optional(piece.next);
        at = NextBracketPiece(content, piece.next);
    }
    // The list grew by doubling; the records the visits make come while it is held.
    sections.shrink_to_fit();
}

bool FileIndex::IndexHeader(std::string_view text, std::size_t lineOffset, std::size_t bodyOffset,
                            Groups& groups)
{
    const auto [section, opened] = groups.Resolve(text, sections.size());
    if (opened) {
        sections.push_back({bodyOffset, 1});
    } else {
        ++sections[section].headers;
    }
    Run* const last = runs.empty() ? nullptr : &runs.back();
    if (last && last->opens == opened && last->count < MaxRunCount &&
        section == (opened ? last->section + last->count : last->section)) {
        ++last->count;
    } else {
        runs.push_back({static_cast<std::uint32_t>(section), 1, opened});
    }
    for (PrefixRange& range : ranges) {
        if (StartsWithIgnoringCase(text, range.prefix)) {
            if (!range.any) {
                range.any = true;
                range.firstOffset = lineOffset;
                range.firstOrdinal = ordinal;
            }
            range.lastOrdinal = ordinal;
        }
    }
    ++ordinal;
    return opened;
}

bool FileIndex::IsVisited(std::string_view text) const
{
    return std::any_of(ranges.begin(), ranges.end(), [text](const PrefixRange& range) {
        return StartsWithIgnoringCase(text, range.prefix);
    });
}

std::optional<SectionBody> FileIndex::SystemBody() const
{
    if (!systemBody) {
        return std::nullopt;
    }
    SectionBody body;
    ReadBody(*systemBody, body, nullptr);
    return body;
}

std::optional<std::string_view> FileIndex::SystemLines() const
{
    if (!systemBody) {
        return std::nullopt;
    }
    const std::size_t end = NextBracketPiece(content, *systemBody).value_or(content.size());
    return content.substr(*systemBody, end - *systemBody);
}

std::size_t FileIndex::ReadBody(std::size_t offset, SectionBody& body,
                                const SectionTally* tally) const
{
    body.firstValues.fill({});
    for (std::vector<std::string_view>& values : body.phoneValues) {
        values.clear();
    }
    const char* const base = content.data();
    // Where the next piece begins; it tallies a line longer than the piece.
    const auto next = [&](const char* from, const char* end) {
        const std::size_t at = NextPiece(base, from, end);
        if (tally && !EndsLine(content, at)) {
            tally->lines.exact = false;
        }
        return at;
    };
    while (offset < content.size()) {
        const char* const end = PieceEnd(content, offset);
        const char* const first = SkipBlanks(base + offset, end);
        if (first != end && *first == '[') {
            return offset;
        }
        if (first == end || HasClass(*first, TextEnd)) {
            if (tally && first != end && *first == '\0') {
                ++tally->lines.nonBlank; // the NUL ends its text, not its line
            }
            offset = next(first, end);
            continue;
        }
        // A keyword line: the keyword, optional blanks, "=", optional blanks, the value.
        const char* const keywordEnd = FindKeywordEnd(first, end);
        const std::size_t keyword =
            KeywordId(std::string_view(first, static_cast<std::size_t>(keywordEnd - first)));
        const char* const equals = SkipBlanks(keywordEnd, end);
        if (keyword == NoKeyword || equals == end || *equals != '=') {
            if (tally) {
                ++tally->lines.nonBlank;
            }
            offset = next(equals, end);
            continue;
        }
        const char* const start = SkipBlanks(equals + 1, end);
        const char* const stop = ValueStop(start, end);
        const char* valueEnd = stop;
        while (valueEnd > start && HasClass(valueEnd[-1], BlankByte)) {
            --valueEnd;
        }
        const std::string_view value(start, static_cast<std::size_t>(valueEnd - start));
        bool keeps = true;
        if (value.empty()) { // an empty value counts as absent
            if (tally && start != end && *start == '\0') {
                tally->lines.exact = false; // a walk of the lines takes it for a value
            }
        } else if (keyword < PhoneKeywordCount) {
            body.phoneValues[keyword].push_back(value);
        } else if (body.firstValues[keyword].empty()) {
            body.firstValues[keyword] = value;
        } else {
            keeps = false;
        }
        if (tally) {
            ++tally->lines.nonBlank;
            tally->lines.kept += keeps && tally->reads[keyword];
        }
        offset = stop < end && *stop == '\n' ? static_cast<std::size_t>(stop + 1 - base)
                                             : next(stop, end);
    }
    return offset;
}

void FileIndex::ForEachHeader(std::string_view prefix,
                              const std::function<void(const VisitedHeader&)>& visit,
                              const SectionTally* tally) const
{
    for (const PrefixRange& range : ranges) {
        if (range.prefix == prefix && range.any) {
            VisitHeaders(range, visit, tally);
        }
    }
}

void FileIndex::VisitHeaders(const PrefixRange& range,
                             const std::function<void(const VisitedHeader&)>& visit,
                             const SectionTally* tally) const
{
    // The runs from the range's first header on, header by header.
    std::size_t run = 0;
    std::size_t inRun = range.firstOrdinal;
    while (inRun >= runs[run].count) {
        inRun -= runs[run++].count;
    }
    const auto nextSection = [this, &run, &inRun] {
        const Run& current = runs[run];
        const std::size_t section = current.opens ? current.section + inRun : current.section;
        if (++inRun == current.count) {
            ++run;
            inRun = 0;
        }
        return section;
    };

    SectionBody own; // reused for every section, kept only while one header reads it
    struct SharedBody
    {
        std::unique_ptr<StoredBody> body; // null for a section without values
        std::size_t headersLeft;
    };
    std::unordered_map<std::size_t, SharedBody> shared;
    std::optional<std::size_t> at = range.firstOffset;
    for (std::size_t header = range.firstOrdinal; header <= range.lastOrdinal && at;
         at = NextBracketPiece(content, *at)) {
        const BracketPiece piece = ReadBracketPiece(content, *at);
        *at = piece.next;
        if (!piece.isHeader || !IsVisited(piece.text)) {
            continue;
        }
        ++header;
        const std::size_t section = nextSection();
        if (!StartsWithIgnoringCase(piece.text, range.prefix)) {
            continue;
        }
        if (sections[section].headers == 1) {
            *at = ReadBody(*at, own, tally);
            SectionValues values(own);
            visit({piece.text, values, section, false});
            continue;
        }
        auto found = shared.find(section);
        if (found == shared.end()) {
            ReadBody(sections[section].body, own, tally);
            found =
                shared.emplace(section, SharedBody{Store(own), sections[section].headers}).first;
        }
        SectionValues values(found->second.body.get());
        visit({piece.text, values, section, true});
        if (--found->second.headersLeft == 0) {
            shared.erase(found);
        }
    }
}

FileIndex::HeaderWalk::HeaderWalk(const FileIndex& walked)
    : index(walked), next(NextBracketPiece(walked.content, 0))
{
    Advance();
}

void FileIndex::HeaderWalk::Advance()
{
    current.reset();
    while (next && !current) {
        const std::size_t offset = *next;
        const BracketPiece piece = ReadBracketPiece(index.content, offset);
        next = NextBracketPiece(index.content, piece.next);
        if (piece.isHeader && index.IsVisited(piece.text)) {
            current = {offset, index.runs[run].opens != 0};
            if (++inRun == index.runs[run].count) {
                ++run;
                inRun = 0;
            }
        }
    }
}

std::optional<bool> FileIndex::HeaderWalk::OpensAt(std::size_t offset)
{
    while (current && current->first < offset) {
        Advance();
    }
    if (!current || current->first != offset) {
        return std::nullopt;
    }
    return current->second;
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
        return PhoneValue(id);
    }
    if (id == NoKeyword) {
        return std::nullopt;
    }
    if (body) {
        if (body->firstValues[id].empty()) {
            return std::nullopt;
        }
        return body->firstValues[id];
    }
    if (stored) {
        for (const auto& [valueId, value] : stored->firstValues) {
            if (valueId == id) {
                return value;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string_view> SectionValues::NextValueOf(std::size_t keywordId,
                                                           std::string_view keyword)
{
    const std::size_t id = keywordId == NoKeyword ? KeywordId(keyword) : keywordId;
    if (id >= PhoneKeywordCount) {
        return std::nullopt;
    }
    ++position[id];
    return PhoneValue(id);
}

// A dense body counts each keyword's values apart; a stored one holds them all in file order,
// and the position is where the keyword's next value is looked for.
std::optional<std::string_view> SectionValues::PhoneValue(std::size_t slot)
{
    if (body) {
        const std::vector<std::string_view>& values = body->phoneValues[slot];
        if (position[slot] >= values.size()) {
            return std::nullopt;
        }
        return values[position[slot]];
    }
    if (!stored) {
        return std::nullopt;
    }
    const std::vector<StoredBody::Value>& values = stored->phoneValues;
    for (std::size_t& at = position[slot]; at < values.size(); ++at) {
        if (values[at].first == slot) {
            return values[at].second;
        }
    }
    return std::nullopt;
}

} // namespace ndis
