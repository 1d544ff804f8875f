/*
 * Sends the bytes three times through reader and writer, each pass taking the text of the one
 * before, and reports the line where the last two texts part.
 */
#include "round_trip_check.h"

#include "config/model.h"
#include "config/reader.h"
#include "config/writer.h"

#include <cstddef>

namespace ndis {
namespace {

std::string ReadAndWrite(std::string_view bytes)
{
    // New for each pass, so only the text carries anything over to the next.
    Configuration config;
    WarningLog log;
    ReadConfigurationFile(bytes, config, log);
    StringSink sink;
    WriteConfiguration(config, sink);
    return sink.Text();
}

// The line where two outputs part, with both versions of it.
std::string FirstDifference(const std::string& second, const std::string& third)
{
    std::size_t offset = 0;
    while (offset < second.size() && offset < third.size() && second[offset] == third[offset]) {
        ++offset;
    }
    // The search starts before the differing byte: with "ab\ncd" and "ab\ncx" the offset is 4, the
    // newline is found at 2 and the line starts at 3. At offset 0 the subtraction would wrap
    // round.
    const std::size_t newline = offset == 0 ? std::string::npos : second.rfind('\n', offset - 1);
    const std::size_t lineStart = newline == std::string::npos ? 0 : newline + 1;
    auto lineAt = [lineStart](const std::string& text) {
        // One text may end where the other goes on: "a\n" against "a\nb" shows "<end>" and "b".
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
    const std::string first = ReadAndWrite(bytes);
    const std::string second = ReadAndWrite(first);
    const std::string third = ReadAndWrite(second);
    if (second == third) {
        return true;
    }
    failure = FirstDifference(second, third);
    return false;
}

} // namespace ndis
