/*
 * Reads and writes three times in a row, each pass taking the output of the one before, and asks
 * that the last two outputs be equal. During the first read a LineCheck listens to what the reader
 * tells of the lines, and its verdict comes before the comparison. When the outputs part,
 * FirstDifference picks the line to show.
 */
#include "round_trip_check.h"

#include "config/model.h"
#include "config/reader.h"
#include "config/writer.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace ndis {
namespace {

std::string ReadAndWrite(std::string_view bytes, ReadObserver* observer = nullptr)
{
    // Each pass starts from a new configuration, so only the bytes carry over. The result of the
    // read is not looked at: what it filled in is written either way.
    Configuration config;
    WarningLog log;
    log.observer = observer;
    ReadConfigurationFile(bytes, config, log);
    StringSink sink;
    WriteConfiguration(config, sink);
    return sink.Text();
}

// Whatever a read tells of the lines lies within the file, the dropped lines come in order, and
// their count is the number of them.
class LineCheck final : public ReadObserver
{
public:
    // What follows the last newline counts as a line even when empty: "a\nb" and "a\n" both give
    // 2, and an empty file gives 1.
    explicit LineCheck(std::string_view bytes)
        : lines(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1)
    {
    }

    void Warned(const ReadWarning& warning) override { Check(warning.line, "a warning"); }
    void TakenAs(const ReadAlteration& alteration) override
    {
        Check(alteration.line, "a value taken otherwise");
        if (alteration.line == 0) {
            failure = "a value taken otherwise has no line";
        }
    }
    bool WantsUnkeptLines() const override { return true; }
    void Unkept(const UnkeptLine& line) override
    {
        Check(line.number, "a dropped line");
        if (line.number <= lastUnkept) {
            failure = "dropped lines out of order at line " + std::to_string(line.number);
        }
        lastUnkept = line.number;
        ++unkept;
    }
    bool WantsUnkeptCount() const override { return true; }
    void UnkeptCounted(std::size_t count) override { counted = count; }

    // After the read: the failure, if any.
    std::string Failure() const
    {
        // Compared only after the read, so the count may arrive before or after the lines.
        if (failure.empty() && counted != unkept) {
            return "a count of " + std::to_string(counted) + " dropped lines for " +
                   std::to_string(unkept) + " listed";
        }
        return failure;
    }

private:
    void Check(std::size_t line, const char* what)
    {
        if (line > lines) {
            failure = std::string(what) + " at line " + std::to_string(line) + " of " +
                      std::to_string(lines);
        }
    }

    std::string failure;
    std::size_t lines;
    std::size_t lastUnkept = 0;
    std::size_t unkept = 0;
    std::size_t counted = 0;
};

// The line where two outputs part, with both versions of it.
std::string FirstDifference(const std::string& second, const std::string& third)
{
    std::size_t offset = 0;
    while (offset < second.size() && offset < third.size() && second[offset] == third[offset]) {
        ++offset;
    }
    // Searching from offset - 1 leaves a newline at offset with the line it ends. For "a\nbc" and
    // "a\nbd" offset is 3 and the line starts at 2. At offset 0 the subtraction would wrap and
    // find the last newline of the text.
    const std::size_t newline = offset == 0 ? std::string::npos : second.rfind('\n', offset - 1);
    const std::size_t lineStart = newline == std::string::npos ? 0 : newline + 1;
    auto lineAt = [lineStart](const std::string& text) {
        return lineStart >= text.size()
                   ? std::string("<end>")
                   : text.substr(lineStart, text.find('\n', lineStart) - lineStart);
    };
    return "second and third write differ at byte " + std::to_string(offset) +
           ":\n  second: " + lineAt(second) + "\n  third:  " + lineAt(third) + "\n";
}

} // namespace

bool RoundTripIsStable(std::string_view bytes, std::string& failure)
{
    LineCheck lineCheck(bytes);
    const std::string first = ReadAndWrite(bytes, &lineCheck);
    if (const std::string lines = lineCheck.Failure(); !lines.empty()) {
        failure = lines + "\n";
        return false;
    }
    // The later reads go unwatched, as lineCheck holds the line count of bytes and not of these
    // outputs.
    const std::string second = ReadAndWrite(first);
    const std::string third = ReadAndWrite(second);
    if (second == third) {
        return true;
    }
    failure = FirstDifference(second, third);
    return false;
}

} // namespace ndis
