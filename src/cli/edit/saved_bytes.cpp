#include "cli/edit/saved_bytes.h"

#include "config/writer.h"

namespace ndis {
namespace {

// Takes the bytes in a buffer reserved ahead: a growing one would copy megabytes again and again.
class ReservedSink final : public OutputSink
{
public:
    explicit ReservedSink(std::size_t expectedSize) { text.reserve(expectedSize); }
    bool Write(std::string_view bytes) override
    {
        text += bytes;
        return true;
    }
    std::string text;
};

// Compares what it is given with the bytes expected, and stops the writer at the first
// difference.
class ComparingSink final : public OutputSink
{
public:
    explicit ComparingSink(std::string_view bytes) : expected(bytes) {}
    bool Write(std::string_view bytes) override
    {
        same = expected.substr(0, bytes.size()) == bytes;
        expected.remove_prefix(std::min(bytes.size(), expected.size()));
        return same;
    }
    bool Same() const { return same && expected.empty(); }

private:
    std::string_view expected;
    bool same = true;
};

} // namespace

std::string SavedBytes(Configuration& config, std::size_t expectedSize)
{
    // Room for a file that grows a little in the save's layout, then one more block.
    ReservedSink sink(expectedSize + expectedSize / 4 + 65536);
    WriteConfiguration(config, sink);
    return std::move(sink.text);
}

bool SavesAs(Configuration& config, std::string_view bytes)
{
    ComparingSink sink(bytes);
    return WriteConfiguration(config, sink) && sink.Same();
}

} // namespace ndis
