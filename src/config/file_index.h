#pragma once

#include "config/keyword_ids.h"
#include "config/keywords.h"

#include <array>
#include <bitset>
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

// Keywords by number: those a kind of section reads.
using KeywordSet = std::bitset<KnownKeywordCount>;

// The lines of a file as a read meets them, for the count of those a save does not keep: each
// line is met once, by the index (headers and the lines no visit reads), by a visit that reads a
// section's lines, or by the reader of the [System] section.
struct LineTally
{
    std::size_t nonBlank = 0; // lines with more than blanks
    std::size_t kept = 0;     // of those, the lines a save keeps
    // False once a line is a piece long or longer, or a value begins with a NUL: the read then
    // takes the lines apart otherwise than a walk of the lines, and a walk has to count them.
    bool exact = true;
};

// The tally of one kind of section's lines: a save keeps, of the keywords it reads, every line
// without a value, every phone number line, and the first line with a value of any other keyword.
struct SectionTally
{
    const KeywordSet& reads;
    LineTally& lines;
};

// A section's values in as few bytes as they take: the values of a section that several headers
// share are held until the last of them is visited, and a file may hold many such at once.
struct StoredBody
{
    using Value = std::pair<std::uint8_t, std::string_view>; // keyword number, value
    std::vector<Value> firstValues;
    std::vector<Value> phoneValues; // in file order
};

// The ValueSource of one section's body.
class SectionValues final : public ValueSource
{
public:
    explicit SectionValues(const SectionBody& sectionBody) : body(&sectionBody) {}
    // A null body is a section without values.
    explicit SectionValues(const StoredBody* storedBody) : stored(storedBody) {}

    std::optional<std::string_view> FirstValue(std::string_view keyword) override;
    // The phone number keywords go on line by line; any other keyword has only its first value.
    std::optional<std::string_view> NextValue(std::string_view keyword) override;
    std::optional<std::string_view> FirstValueOf(std::size_t keywordId,
                                                 std::string_view keyword) override;
    std::optional<std::string_view> NextValueOf(std::size_t keywordId,
                                                std::string_view keyword) override;

private:
    std::optional<std::string_view> PhoneValue(std::size_t slot);

    const SectionBody* body = nullptr;
    const StoredBody* stored = nullptr;
    std::array<std::size_t, PhoneKeywordCount> position{};
};

// A header as a visit sees it.
struct VisitedHeader
{
    std::string_view text; // after "[" and its blanks up to the first "]"
    SectionValues& values; // of the section that answers its lookups
    std::size_t section;   // that section's number: headers that share it read the same values
    bool sectionShared;    // another header shares the section
};

// One pass over the file's bytes finds every header of the kinds to be visited and the section
// that answers its lookups: the first section with its text; of other headers only the first
// [System] is kept, as the rest only end the section before them. It keeps per section only
// where its lines begin and how many headers share it, and the headers' sections as runs, so a
// read takes memory in proportion to its records rather than to the file's lines. A section's lines
// are read when a header of it is visited; lines of a section that several headers share are read
// once and kept until its last header has been visited. The content must outlive the index. Throws
// std::bad_alloc when memory runs out.
class FileIndex
{
public:
    // `prefixes`: the kinds of header that will be visited, so that a visit reads only the part
    // of the file between the first and the last header of its kind. With `tally`, it counts
    // there every header line and the lines that neither a visit nor the reader of [System] reads.
    FileIndex(std::string_view fileContent, std::initializer_list<std::string_view> prefixes,
              LineTally* tally = nullptr);

    // The body of the section that a lookup of System finds, or none.
    std::optional<SectionBody> SystemBody() const;

    // The lines of the section that a lookup of System finds, from the line after its header up
    // to the next "[" line; none without one.
    std::optional<std::string_view> SystemLines() const;

    // Calls visit for every header with a "]" whose text starts with `prefix` (one given to the
    // constructor), in file order; headers without one only end the section before them. With
    // `tally`, it counts the lines of the sections it reads, each section once.
    void ForEachHeader(std::string_view prefix,
                       const std::function<void(const VisitedHeader&)>& visit,
                       const SectionTally* tally = nullptr) const;

    // The visited kinds' headers in file order, for a reader of the lines themselves.
    class HeaderWalk
    {
    public:
        explicit HeaderWalk(const FileIndex& walked);

        // Asked with rising offsets of line starts: whether a visited header begins there and
        // opened its section (true), or reads an earlier section's lines (false); none when no
        // visited header begins there.
        std::optional<bool> OpensAt(std::size_t offset);

    private:
        void Advance();

        const FileIndex& index;
        std::optional<std::size_t> next; // the bracket piece to look at next
        std::size_t run = 0;
        std::size_t inRun = 0;
        std::optional<std::pair<std::size_t, bool>> current; // offset, opens
    };

private:
    struct Section
    {
        std::size_t body;    // offset of its first line after the header
        std::size_t headers; // headers that share it
    };

    // Consecutive headers that each open the next section, or that all share one. Files that
    // alternate two headers make a run of every header, so a run is kept small.
    struct Run
    {
        std::uint32_t section; // the first header's
        std::uint32_t count : 31;
        std::uint32_t opens : 1;
    };
    static constexpr std::uint32_t MaxRunCount = (std::uint32_t{1} << 31) - 1;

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

    // Whether the header opened its section.
    bool IndexHeader(std::string_view text, std::size_t lineOffset, std::size_t bodyOffset,
                     Groups& groups);
    // Reads the section's lines from `offset` into `body`, counting them into `tally`; returns
    // where its next header begins.
    std::size_t ReadBody(std::size_t offset, SectionBody& body, const SectionTally* tally) const;
    void VisitHeaders(const PrefixRange& range,
                      const std::function<void(const VisitedHeader&)>& visit,
                      const SectionTally* tally) const;
    // Whether the header is of a kind that is visited, and so indexed.
    bool IsVisited(std::string_view text) const;

    std::string_view content;
    std::vector<Section> sections;
    std::vector<Run> runs;
    std::vector<PrefixRange> ranges;
    std::optional<std::size_t> systemBody; // where the first [System]'s lines begin
    std::size_t ordinal = 0;               // of the next header, while indexing
};

} // namespace ndis
