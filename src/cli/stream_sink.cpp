/*
 * Passes the writer's bytes to a standard stream and reports the stream's state after each call.
 */
#include "cli/stream_sink.h"

namespace ndis {

bool StreamSink::Write(std::string_view bytes)
{
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return !stream.fail();
}

bool StreamSink::Flush()
{
    stream.flush();
    return !stream.fail();
}

} // namespace ndis
