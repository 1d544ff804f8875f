#pragma once

#include "config/keyword_ids.h"
#include "config/keywords.h"
#include "config/name_table.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ndis {

struct SectionHeader
{
    std::string_view text; // after "[" and its blanks, up to the first "]"
    std::size_t section;   // the first section with this text, which answers its lookups
};

// One pass over the file's bytes that answers every lookup of the read afterwards, so that a read
// takes time and memory in proportion to the file whatever the number or kind of its sections.
// It keeps, for the first section of each text, the first non-empty value of every keyword the
// tables know and every value of the phone number keywords; other sections need no values, as
// every lookup of their text goes to that first one. The content must outlive the index.
// Throws std::bad_alloc when memory runs out.
class FileIndex
{
public:
    explicit FileIndex(std::string_view fileContent);

    // Headers with a "]" in file order; headers without one only end the section before them.
    const std::vector<SectionHeader>& Headers() const { return headers; }
    // The section that a lookup of System finds.
    std::optional<std::size_t> SystemSection() const { return systemSection; }

    // The first value of every keyword in the section, by number; empty where there is none
    // (values never are).
    std::array<std::string_view, KnownKeywordCount> FirstValues(std::size_t section) const;
    std::optional<std::string_view> PhoneValue(std::size_t section, std::size_t slot,
                                               std::size_t position) const;

private:
    // A value in the content; offset, length (at most a piece) and keyword packed in 64 bits.
    class ValueRef
    {
    public:
        ValueRef(std::size_t offset, std::size_t length, std::size_t keyword);
        std::size_t Offset() const { return static_cast<std::size_t>(packed >> 16); }
        std::size_t Length() const { return static_cast<std::size_t>((packed >> 6) & 0x3FF); }
        std::size_t Keyword() const { return static_cast<std::size_t>(packed & 0x3F); }

    private:
        std::uint64_t packed;
    };

    struct Section
    {
        std::size_t firstValue;                                // into firstValues
        std::array<std::size_t, PhoneKeywordCount> firstPhone; // into phoneValues
    };

    // Sections whose text differs only in blanks before the "]" share a group; a trie over those
    // blanks finds the first section whose text begins with the looked-up text.
    struct TrieNode
    {
        std::size_t section = 0;
        std::array<std::uint32_t, 6> next{};
    };

    // Indexes the piece that starts at `offset`; returns where the next one starts.
    std::size_t IndexPiece(std::size_t offset);
    void IndexHeader(const char* afterBracket, const char* end);
    void AddValue(std::size_t keyword, std::size_t offset, std::size_t length);
    // The section answering lookups of `text`, and whether this header opened it.
    std::pair<std::size_t, bool> Resolve(std::string_view text);
    std::string_view View(const ValueRef& value) const;

    std::string_view content;
    std::vector<SectionHeader> headers;
    std::vector<Section> sections;
    std::vector<ValueRef> firstValues;
    std::array<std::vector<ValueRef>, PhoneKeywordCount> phoneValues;
    std::vector<TrieNode> nodes;
    NameTable groups; // texts without trailing blanks, to their trie roots
    std::optional<std::size_t> systemSection;

    static constexpr std::size_t NoSection = static_cast<std::size_t>(-1);
    std::size_t current = NoSection; // the section whose lines are being indexed
    std::uint64_t seenKeywords = 0;  // of the current section
};

// The ValueSource of one indexed section.
class SectionValues final : public ValueSource
{
public:
    SectionValues(const FileIndex& fileIndex, std::size_t sectionNumber)
        : index(fileIndex), section(sectionNumber),
          firstValues(fileIndex.FirstValues(sectionNumber))
    {
    }

    std::optional<std::string_view> FirstValue(std::string_view keyword) override;
    // The phone number keywords go on line by line; any other keyword has only its first value.
    std::optional<std::string_view> NextValue(std::string_view keyword) override;
    std::optional<std::string_view> FirstValueOf(std::size_t keywordId,
                                                 std::string_view keyword) override;
    std::optional<std::string_view> NextValueOf(std::size_t keywordId,
                                                std::string_view keyword) override;

private:
    const FileIndex& index;
    std::size_t section;
    std::array<std::string_view, KnownKeywordCount> firstValues;
    std::array<std::size_t, PhoneKeywordCount> position{};
};

} // namespace ndis
