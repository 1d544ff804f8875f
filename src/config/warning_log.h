#pragma once

#include "config/format_limits.h"

#include <string>

namespace ndis {

// The warnings of one read, as the text the user is shown.
struct WarningLog
{
    std::string text;
    // Memory ran out during the read: what it dropped is not a fault of the file, and a save of
    // what was read would lose it.
    bool outOfMemory = false;
};

// Formats one message (printf style) and appends it while the log holds fewer than
// WarningLogLimit bytes. A message is appended whole, except that the log never grows beyond
// WarningLogCapacity: a message carrying a long value is cut there. Never throws; without memory
// the message is dropped. Callers count the warning whether or not its text was kept.
void AppendWarning(WarningLog& log, const char* format, ...) __attribute__((format(printf, 2, 3)));

} // namespace ndis
