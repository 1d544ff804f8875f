#include "config/unkept_lines.h"

#include "config/format_limits.h"
#include "config/keyword_ids.h"
#include "config/keywords.h"
#include "config/text.h"
#include "config/writer.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace ndis {
namespace {

enum class SectionKind {
    None, // before the first header, or a section no record is read from
    System,
    Profile,
    Host,
};

template <std::size_t Size> KeywordSet KeywordsOf(const std::array<std::uint8_t, Size>& ids)
{
    KeywordSet set;
    for (const std::uint8_t id : ids) {
        set.set(id);
    }
    return set;
}

// The keywords each kind of section reads.
struct SectionKeywords
{
    KeywordSet system = KeywordsOf(SystemKeywordIds);
    KeywordSet profile = KeywordsOf(ProfileKeywordIds);
    KeywordSet host = [] {
        KeywordSet set = KeywordsOf(HostKeywordIds);
        set.set(KeywordId(ProfileKeyword));
        set.set(KeywordId(ProtocolKeyword));
        return set;
    }();

    const KeywordSet* Of(SectionKind kind) const
    {
        switch (kind) {
        case SectionKind::System:
            return &system;
        case SectionKind::Profile:
            return &profile;
        case SectionKind::Host:
            return &host;
        case SectionKind::None:
            break;
        }
        return nullptr;
    }
};

const SectionKeywords& Keywords()
{
    static const SectionKeywords keywords;
    return keywords;
}

// A header's text: after "[" and its blanks up to the first "]"; none for a line that is no
// header.
std::optional<std::string_view> HeaderText(std::string_view line)
{
    if (!line.starts_with('[')) {
        return std::nullopt;
    }
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view text = line.substr(1, close - 1);
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

// A loop of its own: find_first_of tries each of the stop bytes at every byte, and every line
// of the file comes here.
std::string_view KeywordOf(std::string_view line)
{
    std::size_t end = 0;
    while (end < line.size() && line[end] != '=' && !IsBlank(line[end])) {
        ++end;
    }
    return line.substr(0, end);
}

// Without the blanks it begins with. Keywords are padded with runs of spaces to align their
// values, so eight are passed at a time: every line of the file comes here.
std::string_view SkipLeadingBlanks(std::string_view text)
{
    constexpr std::uint64_t EightSpaces = 0x2020202020202020;
    std::uint64_t eight = 0;
    while (text.size() >= sizeof eight) {
        std::memcpy(&eight, text.data(), sizeof eight);
        if (eight != EightSpaces) {
            break;
        }
        text.remove_prefix(sizeof eight);
    }
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

// A keyword line (one whose keyword "=" follows): its keyword, and what follows the "=".
struct KeywordLine
{
    std::string_view keyword;
    std::string_view afterEquals;
};

std::optional<KeywordLine> AsKeywordLine(std::string_view trimmed)
{
    if (trimmed.starts_with('[') || trimmed.starts_with(';')) {
        return std::nullopt;
    }
    const std::string_view keyword = KeywordOf(trimmed);
    const std::string_view rest = SkipLeadingBlanks(trimmed.substr(keyword.size()));
    if (keyword.empty() || !rest.starts_with('=')) {
        return std::nullopt;
    }
    return KeywordLine{keyword, rest.substr(1)};
}

// A keyword line's value: after "=" and blanks, up to a ";" and without trailing blanks.
std::string_view ValueOf(std::string_view line)
{
    std::string_view rest = line.substr(std::min(line.find('='), line.size()));
    if (!rest.empty()) {
        rest.remove_prefix(1);
    }
    return TrimBlanks(rest.substr(0, rest.find(';')));
}

// The [System] keywords the save works out afresh from the records, rather than reading them.
constexpr std::string_view DerivedKeywords[] = {"NumHost", "NumTelno", "NumProfile", "NumProtocol",
                                                "PktAssembly"};

bool IsDerived(std::string_view keyword)
{
    return std::any_of(
        std::begin(DerivedKeywords), std::end(DerivedKeywords),
        [&](std::string_view derived) { return EqualsIgnoringCase(keyword, derived); });
}

// What the save writes for the derived keywords.
class DerivedValues
{
public:
    explicit DerivedValues(Configuration& config)
    {
        // The count of protocols sets the packet assembly flag, which the save derives anew.
        const std::uint16_t flags = config.system.flags;
        const SystemCounts counted = CountForSystem(config);
        counts[0] = counted.hosts;
        counts[1] = counted.phoneNumbers;
        counts[2] = counted.usedProfiles;
        counts[3] = counted.usedProtocols;
        packetAssembly = (config.system.flags & SysPktAssembly) != 0;
        config.system.flags = flags;
    }

    // What the save writes in place of `value`, when that differs from what the value says.
    std::optional<std::string> Replacement(std::string_view keyword, std::string_view value) const
    {
        for (std::size_t i = 0; i < std::size(DerivedKeywords); ++i) {
            if (!EqualsIgnoringCase(keyword, DerivedKeywords[i])) {
                continue;
            }
            if (i < std::size(counts)) {
                const std::optional<std::int32_t> number = ParseInteger(value);
                if (number && *number == counts[i]) {
                    return std::nullopt;
                }
                return std::to_string(counts[i]);
            }
            const auto word = std::find_if(
                BooleanWords.begin(), BooleanWords.end(),
                [&](const BooleanWord& known) { return EqualsIgnoringCase(value, known.word); });
            if (word != BooleanWords.end() && word->value == packetAssembly) {
                return std::nullopt;
            }
            return packetAssembly ? "Yes" : "No";
        }
        return std::nullopt;
    }

private:
    int counts[4] = {};
    bool packetAssembly = false;
};

// Whether the save keeps what a keyword line says: a keyword of the section, with the first
// value of that keyword, or with none (as "LocalTelno =" says there is none).
bool SaysWhatIsKept(const KeywordLine& line, const KeywordSet& keywords, KeywordSet& seen)
{
    const std::size_t id = KeywordId(line.keyword);
    if (id == NoKeyword || !keywords.test(id)) {
        return false;
    }
    const std::string_view value = SkipLeadingBlanks(line.afterEquals);
    if (value.empty() || value.front() == ';') {
        return true;
    }
    // Every phone number line counts; of any other keyword only the first value does.
    if (id < PhoneKeywordCount) {
        return true;
    }
    const bool first = !seen.test(id);
    seen.set(id);
    return first;
}

// Whether the save keeps a keyword line of a section of the kind: a [System] count it writes
// anew, or what SaysWhatIsKept keeps.
bool Keeps(const KeywordLine& line, SectionKind kind, KeywordSet& seen)
{
    if (kind == SectionKind::System && IsDerived(line.keyword)) {
        return true;
    }
    const KeywordSet* known = Keywords().Of(kind);
    return known && SaysWhatIsKept(line, *known, seen);
}

// Calls visit(number, offset, line) for every line, without its line feed and a carriage return
// before it.
template <typename Visit> void ForEachLine(std::string_view content, Visit visit)
{
    const char* const base = content.data();
    std::size_t number = 0;
    while (!content.empty()) {
        ++number;
        const std::size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        const auto offset = static_cast<std::size_t>(line.data() - base);
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        visit(number, offset, line);
    }
}

// Walks the lines, knowing from the read's index which headers' sections are read.
class LineScan
{
public:
    LineScan(const FileIndex& index, Configuration& config, WarningLog& scanLog)
        : headers(index), derived(config), log(scanLog)
    {
    }

    void Line(std::size_t number, std::size_t offset, std::string_view line)
    {
        const std::string_view trimmed = TrimTrailingBlanks(SkipLeadingBlanks(line));
        if (trimmed.empty()) {
            return;
        }
        const std::optional<KeywordLine> keywordLine = AsKeywordLine(trimmed);
        const std::string_view keyword = keywordLine ? keywordLine->keyword : std::string_view();
        bool kept = false;
        if (trimmed.starts_with('[')) {
            kept = Header(trimmed, offset);
        } else if (keywordLine) {
            kept = Keeps(*keywordLine, kind, seen);
            if (kind == SectionKind::System && IsDerived(keyword)) {
                NoteDerived(keyword, ValueOf(trimmed));
            }
        }
        if (!kept) {
            log.observer->Unkept({number, line, section, keyword});
        }
    }

private:
    void NoteDerived(std::string_view keyword, std::string_view value)
    {
        const std::optional<std::string> saved =
            value.empty() ? std::nullopt : derived.Replacement(keyword, value);
        if (saved) {
            NoteAlteration(log, section, keyword, value, *saved);
        }
    }

    // Whether the save keeps the header line; sets the kind of the lines under it.
    bool Header(std::string_view trimmed, std::size_t offset)
    {
        const std::optional<std::string_view> text = HeaderText(trimmed);
        kind = SectionKind::None;
        seen.reset();
        section = text.value_or("");
        if (!text) {
            return false;
        }
        if (const std::optional<bool> opens = headers.OpensAt(offset)) {
            // Each header makes a record, but a repeated one reads the first's lines.
            if (*opens) {
                kind = StartsWithIgnoringCase(*text, "Host") ? SectionKind::Host
                                                             : SectionKind::Profile;
            }
            return true;
        }
        if (!systemSeen && EqualsIgnoringCase(TrimTrailingBlanks(*text), "System")) {
            systemSeen = true;
            kind = SectionKind::System;
            return true;
        }
        return false;
    }

    FileIndex::HeaderWalk headers;
    DerivedValues derived;
    WarningLog& log;
    SectionKind kind = SectionKind::None;
    std::string_view section;
    KeywordSet seen;
    bool systemSeen = false;
};

// Where the secret of a PPP password line begins: after the "=" that follows the keyword, or
// after the keyword itself in a line without one (someone may write the password there too).
// The keyword may follow blanks and the ";" of a comment.
std::optional<std::size_t> PasswordStart(std::string_view line)
{
    std::string_view rest = line;
    while (!rest.empty() && (rest.front() == ';' || IsBlank(rest.front()))) {
        rest.remove_prefix(1);
    }
    const std::string_view keyword = KeywordOf(rest);
    if (!EqualsIgnoringCase(keyword, "PPPpasswd") && !EqualsIgnoringCase(keyword, "PPPpw")) {
        return std::nullopt;
    }
    std::string_view after = rest.substr(keyword.size());
    const std::string_view value = TrimBlanks(after);
    if (value.starts_with('=')) {
        after = value.substr(1);
    }
    return static_cast<std::size_t>(after.data() - line.data());
}

// Counts the lines of the first [System]'s section, which only its reader meets.
void TallySystemLines(std::string_view lines, LineTally& tally)
{
    KeywordSet seen;
    ForEachLine(lines, [&](std::size_t, std::size_t, std::string_view line) {
        if (line.size() >= PieceLength) {
            tally.exact = false;
        }
        const std::string_view trimmed = TrimTrailingBlanks(SkipLeadingBlanks(line));
        if (trimmed.empty()) {
            return;
        }
        ++tally.nonBlank;
        const std::optional<KeywordLine> keywordLine = AsKeywordLine(trimmed);
        tally.kept += keywordLine && Keeps(*keywordLine, SectionKind::System, seen);
    });
}

// Counts the lines the walk hands on.
class UnkeptLineCounter final : public ReadObserver
{
public:
    void Warned(const ReadWarning& /*warning*/) override {}
    void Unkept(const UnkeptLine& /*line*/) override { ++lines; }

    std::size_t lines = 0;
};

} // namespace

void ReportUnkeptLines(std::string_view content, const FileIndex& index, Configuration& config,
                       WarningLog& log)
{
    LineScan scan(index, config, log);
    ForEachLine(content, [&scan](std::size_t number, std::size_t offset, std::string_view line) {
        scan.Line(number, offset, line);
    });
}

const KeywordSet& ProfileSectionKeywords()
{
    return Keywords().profile;
}

const KeywordSet& HostSectionKeywords()
{
    return Keywords().host;
}

std::size_t CountUnkeptLines(std::string_view content, const FileIndex& index, LineTally tally,
                             Configuration& config)
{
    if (const std::optional<std::string_view> system = index.SystemLines()) {
        TallySystemLines(*system, tally);
    }
    if (!tally.exact) {
        UnkeptLineCounter counter;
        WarningLog log;
        log.observer = &counter;
        log.lines = LineNumbers(content);
        ReportUnkeptLines(content, index, config, log);
        return counter.lines;
    }
    return tally.nonBlank - tally.kept;
}

std::string ShownLine(std::string_view line)
{
    const std::optional<std::size_t> start = PasswordStart(line);
    if (!start) {
        return std::string(line);
    }
    std::string shown(line.substr(0, *start));
    if (!TrimBlanks(line.substr(*start)).empty()) {
        shown += " ********";
    }
    return shown;
}

} // namespace ndis
