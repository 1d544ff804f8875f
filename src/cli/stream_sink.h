#pragma once

#include "config/writer.h"

#include <ostream>
#include <string_view>

namespace ndis {

// Lets the writer write to a standard stream; a stream in a failed state makes every later write
// fail, so a full disk or a closed pipe is noticed at the latest at the final flush.
class StreamSink : public OutputSink
{
public:
    explicit StreamSink(std::ostream& target) : stream(target) {}
    bool Write(std::string_view bytes) override;
    bool Flush() override;

private:
    std::ostream& stream;
};

} // namespace ndis
