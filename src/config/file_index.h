#pragma once

#include "config/keyword_ids.h"
#include "config/keywords.h"
#include "config/name_table.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace ndis {

// The values of one section's lines: the first non-empty value of every keyword the tables know
// and every value of the phone number keywords, in file order.
struct SectionBody
{
    std::array<std::string_view, KnownKeywordCount> firstValues{};
    std::array<std::vector<std::string_view>, PhoneKeywordCount> phoneValues;
};

// The ValueSource of one section's body.
class SectionValues final : public ValueSource
{
public:
    explicit SectionValues(const SectionBody& sectionBody) : body(sectionBody) {}

    std::optional<std::string_view> FirstValue(std::string_view keyword) override;
    // The phone number keywords go on line by line; any other keyword has only its first value.
    std::optional<std::string_view> NextValue(std::string_view keyword) override;
    std::optional<std::string_view> FirstValueOf(std::size_t keywordId,
                                                 std::string_view keyword) override;
    std::optional<std::string_view> NextValueOf(std::size_t keywordId,
                                                std::string_view keyword) override;

private:
    std::optional<std::string_view> PhoneValue(std::size_t slot) const;

    const SectionBody& body;
    std::array<std::size_t, PhoneKeywordCount> position{};
};

// One pass over the file's bytes finds every section header and the section that answers its
// lookups: the first section with its text. It keeps per section only where its lines begin and
// how many headers share it, and the headers' sections as runs, so a read takes memory in
// proportion to its records rather than to the file's lines. A section's lines are read when a
// header of it is visited; lines of a section that several headers share are read once and kept
// until its last header has been visited. The content must outlive the index.
// Throws std::bad_alloc when memory runs out.
class FileIndex
{
public:
    // `prefixes`: the kinds of header that will be visited, so that a visit reads only the part
    // of the file between the first and the last header of its kind.
    FileIndex(std::string_view fileContent, std::initializer_list<std::string_view> prefixes);

    // The body of the section that a lookup of System finds, or none.
    std::optional<SectionBody> SystemBody() const;

    // Calls visit(text, values) for every header with a "]" whose text starts with `prefix` (one
    // given to the constructor), in file order; headers without one only end the section before
    // them. The text runs from after "[" and its blanks up to the first "]".
    void ForEachHeader(std::string_view prefix,
                       const std::function<void(std::string_view, SectionValues&)>& visit) const;

private:
    struct Section
    {
        std::size_t body;    // offset of its first line after the header
        std::size_t headers; // headers that share it
    };

    // Consecutive headers that each open the next section, or that all share one.
    struct Run
    {
        std::size_t section; // the first header's
        std::size_t count;
        bool opens;
    };

    struct PrefixRange
    {
        std::string_view prefix;
        std::size_t firstOffset = 0; // where the first such header's line begins
        std::size_t firstOrdinal = 0;
        std::size_t lastOrdinal = 0;
        bool any = false;
    };

    // The texts seen while indexing; gone once every header knows its section.
    struct Groups;

    void IndexHeader(std::string_view text, std::size_t lineOffset, std::size_t bodyOffset,
                     Groups& groups);
    // Reads the section's lines from `offset` into `body`; returns where its next header begins.
    std::size_t ReadBody(std::size_t offset, SectionBody& body) const;
    void VisitHeaders(const PrefixRange& range,
                      const std::function<void(std::string_view, SectionValues&)>& visit) const;

    std::string_view content;
    std::vector<Section> sections;
    std::vector<Run> runs;
    std::vector<PrefixRange> ranges;
    std::optional<std::size_t> systemSection;
    std::size_t ordinal = 0; // of the next header, while indexing
};

} // namespace ndis
