#include "cli/saved_diff.h"

#include "cli/terminal_text.h"
#include "config/text.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

namespace ndis {
namespace {

constexpr std::string_view PasswordMask = "********";

// A section as the save writes it: its header line (empty for what stands before the first)
// and its lines, the header among them, with its place in the file.
struct Section
{
    std::string key;           // the header, and how many sections of that header came before it
    std::size_t firstLine = 0; // 1 for the file's first line
    std::vector<std::string_view> lines;
};

std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return lines;
}

std::vector<Section> Sections(std::string_view text)
{
    std::vector<Section> sections;
    std::unordered_map<std::string, std::size_t> seen;
    std::size_t number = 0;
    for (const std::string_view line : Lines(text)) {
        ++number;
        if (sections.empty() || line.starts_with('[')) {
            const std::string header(line.starts_with('[') ? line : std::string_view{});
            sections.push_back({header + '\n' + std::to_string(seen[header]++), number, {}});
        }
        sections.back().lines.push_back(line);
    }
    return sections;
}

// The value of a password line (PPPpasswd = ..., PPPpw = ...), if the line is one.
std::optional<std::string_view> PasswordValue(std::string_view line)
{
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view keyword = line.substr(0, equals);
    while (!keyword.empty() && (keyword.back() == ' ' || keyword.back() == '\t')) {
        keyword.remove_suffix(1);
    }
    if (!EqualsIgnoringCase(keyword, "PPPpasswd") && !EqualsIgnoringCase(keyword, "PPPpw")) {
        return std::nullopt;
    }
    return line.substr(equals + 1);
}

// A line as the diff shows it: a password masked, marked where the other side's differs.
std::string Shown(std::string_view line, const Section* other)
{
    const std::optional<std::string_view> password = PasswordValue(line);
    if (!password) {
        return TerminalText(line);
    }
    std::string shown = TerminalText(line.substr(0, line.size() - password->size()));
    shown.append(" ").append(PasswordMask);
    bool same = false;
    if (other) {
        for (const std::string_view theirs : other->lines) {
            const auto value = PasswordValue(theirs);
            same = same || (value && *value == *password);
        }
    }
    return other && !same ? shown + " (changed)" : shown;
}

struct Hunk
{
    std::size_t beforeStart = 0, beforeCount = 0, afterStart = 0, afterCount = 0;
    std::vector<std::string> lines; // with their mark: ' ', '-' or '+'
};

// Both sides' lines in their order, the common ones once, by the longest common subsequence
// (sections are short: the most numbers a partner takes bound them).
void DiffLines(const Section& before, const Section& after, Hunk& hunk)
{
    const auto& a = before.lines;
    const auto& b = after.lines;
    std::vector<std::vector<std::size_t>> common(a.size() + 1,
                                                 std::vector<std::size_t>(b.size() + 1, 0));
    for (std::size_t i = a.size(); i-- > 0;) {
        for (std::size_t j = b.size(); j-- > 0;) {
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1
                                        : std::max(common[i + 1][j], common[i][j + 1]);
        }
    }
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        if (i < a.size() && j < b.size() && a[i] == b[j]) {
            hunk.lines.push_back(' ' + Shown(a[i++], nullptr));
            ++j;
        } else if (j == b.size() || (i < a.size() && common[i + 1][j] >= common[i][j + 1])) {
            hunk.lines.push_back('-' + Shown(a[i++], &after));
        } else {
            hunk.lines.push_back('+' + Shown(b[j++], &before));
        }
    }
}

std::string Range(std::size_t start, std::size_t count)
{
    return std::to_string(start) + (count == 1 ? "" : "," + std::to_string(count));
}

} // namespace

std::string SavedSectionsDiff(std::string_view beforeText, std::string_view afterText,
                              std::string_view path)
{
    const std::vector<Section> before = Sections(beforeText);
    const std::vector<Section> after = Sections(afterText);
    std::unordered_map<std::string_view, std::size_t> inAfter, inBefore;
    for (std::size_t j = 0; j < after.size(); ++j) {
        inAfter.emplace(after[j].key, j);
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
        inBefore.emplace(before[i].key, i);
    }
    // The line each side has reached, for the place of an added or a deleted section.
    std::size_t beforeLine = 1, afterLine = 1;
    std::vector<Hunk> hunks;
    std::size_t i = 0, j = 0;
    while (i < before.size() || j < after.size()) {
        Hunk hunk;
        hunk.beforeStart = beforeLine;
        hunk.afterStart = afterLine;
        const bool paired = i < before.size() && j < after.size() && before[i].key == after[j].key;
        const bool deleted =
            !paired && i < before.size() &&
            (j == after.size() || !inAfter.contains(before[i].key) || inAfter[before[i].key] < j);
        if (paired) {
            if (before[i].lines != after[j].lines) {
                DiffLines(before[i], after[j], hunk);
                hunk.beforeCount = before[i].lines.size();
                hunk.afterCount = after[j].lines.size();
            }
            beforeLine += before[i++].lines.size();
            afterLine += after[j++].lines.size();
        } else if (deleted) {
            for (const std::string_view line : before[i].lines) {
                hunk.lines.push_back('-' + Shown(line, nullptr));
            }
            hunk.beforeCount = before[i].lines.size();
            beforeLine += before[i++].lines.size();
        } else {
            for (const std::string_view line : after[j].lines) {
                hunk.lines.push_back('+' + Shown(line, nullptr));
            }
            hunk.afterCount = after[j].lines.size();
            afterLine += after[j++].lines.size();
        }
        if (!hunk.lines.empty()) {
            // A side that shows no line names the line before the place, as diff does.
            hunk.beforeStart -= hunk.beforeCount == 0 ? 1 : 0;
            hunk.afterStart -= hunk.afterCount == 0 ? 1 : 0;
            hunks.push_back(std::move(hunk));
        }
    }
    if (hunks.empty()) {
        return {};
    }
    const std::string shownPath = TerminalPath(path);
    std::string text = "--- " + shownPath + "\n+++ " + shownPath + "\n";
    for (const Hunk& hunk : hunks) {
        text += "@@ -" + Range(hunk.beforeStart, hunk.beforeCount) + " +" +
                Range(hunk.afterStart, hunk.afterCount) + " @@\n";
        for (const std::string& line : hunk.lines) {
            text += line + '\n';
        }
    }
    return text;
}

} // namespace ndis
