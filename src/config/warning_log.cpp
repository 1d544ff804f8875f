#include "config/warning_log.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <new>

namespace ndis {

void AppendWarning(WarningLog& log, const char* format, ...)
{
    if (log.text.size() >= WarningLogLimit) {
        return;
    }
    // The original log was a fixed 800-byte buffer that a message with a value of a thousand
    // bytes, appended just below the limit, could overrun; here the message is cut at the
    // capacity instead, and the load's ". . ." marker shows that the log is incomplete.
    std::array<char, WarningLogCapacity + 1> message;
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(message.data(), message.size(), format, arguments);
    va_end(arguments);
    if (length <= 0) {
        return;
    }
    const std::size_t formatted = std::min(static_cast<std::size_t>(length), WarningLogCapacity);
    const std::size_t room = WarningLogCapacity - log.text.size();
    try {
        log.text.append(message.data(), std::min(formatted, room));
    } catch (const std::bad_alloc&) {
    }
}

} // namespace ndis
