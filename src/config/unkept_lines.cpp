#include "config/unkept_lines.h"

#include "config/keyword_ids.h"
#include "config/name_keys.h"
#include "config/text.h"

#include <algorithm>
#include <bitset>
#include <iterator>
#include <unordered_set>

namespace ndis {
namespace {

enum class SectionKind {
    None, // before the first header, or a section no record is read from
    System,
    Profile,
    Host,
};

template <std::size_t Size>
std::bitset<KnownKeywordCount> KeywordSet(const std::array<std::uint8_t, Size>& ids)
{
    std::bitset<KnownKeywordCount> set;
    for (const std::uint8_t id : ids) {
        set.set(id);
    }
    return set;
}

// The keywords each kind of section reads.
struct SectionKeywords
{
    std::bitset<KnownKeywordCount> system = KeywordSet(SystemKeywordIds);
    std::bitset<KnownKeywordCount> profile = KeywordSet(ProfileKeywordIds);
    std::bitset<KnownKeywordCount> host = [] {
        std::bitset<KnownKeywordCount> set = KeywordSet(HostKeywordIds);
        set.set(KeywordId(ProfileKeyword));
        set.set(KeywordId(ProtocolKeyword));
        return set;
    }();

    const std::bitset<KnownKeywordCount>* Of(SectionKind kind) const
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

// The [System] keywords the save works out afresh from the records, rather than reading them.
constexpr std::string_view DerivedSystemKeywords[] = {"NumHost", "NumTelno", "NumProfile",
                                                      "NumProtocol", "PktAssembly"};

bool IsDerived(std::string_view keyword)
{
    return std::any_of(
        std::begin(DerivedSystemKeywords), std::end(DerivedSystemKeywords),
        [&](std::string_view derived) { return EqualsIgnoringCase(keyword, derived); });
}

// Whether the save keeps what a keyword line says: a keyword of the section and "=", with the
// first value of that keyword, or with none (as "LocalTelno =" says there is none).
bool SaysWhatIsKept(std::string_view line, SectionKind kind,
                    const std::bitset<KnownKeywordCount>& keywords,
                    std::bitset<KnownKeywordCount>& seen)
{
    const std::size_t keywordEnd = std::min(line.find_first_of(" \t\v\f\r="), line.size());
    const std::string_view keyword = line.substr(0, keywordEnd);
    std::string_view rest = TrimBlanks(line.substr(keywordEnd));
    if (!rest.starts_with('=')) {
        return false;
    }
    if (kind == SectionKind::System && IsDerived(keyword)) {
        return true;
    }
    const std::size_t id = KeywordId(keyword);
    if (id == NoKeyword || !keywords.test(id)) {
        return false;
    }
    rest = TrimBlanks(rest.substr(1));
    if (rest.empty() || rest.front() == ';') {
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

// Hands each line a save does not keep to `unkept`, with its number, in file order.
template <typename Report> void ForEachUnkeptLine(std::string_view content, Report unkept)
{
    static const SectionKeywords keywords;
    std::unordered_set<std::string_view, NameHash, NameEqual> sectionTexts;
    SectionKind kind = SectionKind::None;
    std::bitset<KnownKeywordCount> seen;
    std::size_t number = 0;
    while (!content.empty()) {
        ++number;
        const std::size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        const std::string_view trimmed = TrimBlanks(line);
        if (trimmed.empty()) {
            continue;
        }
        bool kept = false;
        if (trimmed.starts_with('[')) {
            const std::optional<std::string_view> text = HeaderText(trimmed);
            kind = SectionKind::None;
            seen.reset();
            if (text) {
                const std::string_view base = TrimTrailingBlanks(*text);
                const bool repeated = !sectionTexts.insert(base).second;
                if (EqualsIgnoringCase(base, "System")) {
                    kind = repeated ? SectionKind::None : SectionKind::System;
                    kept = !repeated;
                } else if (StartsWithIgnoringCase(*text, "Profile") ||
                           StartsWithIgnoringCase(*text, "Host")) {
                    // Each header makes a record, but a repeated one reads the first's lines.
                    kept = true;
                    if (!repeated) {
                        kind = StartsWithIgnoringCase(*text, "Host") ? SectionKind::Host
                                                                     : SectionKind::Profile;
                    }
                }
            }
        } else if (const auto* known = keywords.Of(kind)) {
            kept = SaysWhatIsKept(trimmed, kind, *known, seen);
        }
        if (!kept) {
            unkept(number, line);
        }
    }
}

} // namespace

UnkeptLines FindUnkeptLines(std::string_view content)
{
    UnkeptLines unkept;
    ForEachUnkeptLine(content, [&unkept](std::size_t number, std::string_view line) {
        unkept.lines.push_back({number, std::string(line)});
    });
    return unkept;
}

std::size_t CountUnkeptLines(std::string_view content)
{
    std::size_t count = 0;
    ForEachUnkeptLine(content, [&count](std::size_t, std::string_view) { ++count; });
    return count;
}

} // namespace ndis
