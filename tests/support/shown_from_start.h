#pragma once

#include <QWidget>

#include <gtest/gtest.h>

namespace ndis {

// Whether every edit field of `window` that holds a text, a combo box's edit field too, has its
// caret at the start, so that a text too long for the field shows its beginning. A failure names
// each field that does not, with its text and caret.
testing::AssertionResult EveryFieldShowsItsStart(const QWidget& window);

} // namespace ndis
