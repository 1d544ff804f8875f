#pragma once

#include <QTest>

#include <functional>

namespace ndis {

// Runs the event loop until `condition` holds or `timeoutMs` have passed; whether it held.
// QtTest's QTRY_ macros cannot fail a GoogleTest test (they only log and return), so a check
// that has to wait is written EXPECT_TRUE(WaitUntil([&] { return ...; })).
[[nodiscard]] inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

} // namespace ndis
