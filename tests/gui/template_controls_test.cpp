#include "gui/template_controls.h"

#include <gtest/gtest.h>

namespace ndis {
namespace {

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

// Folded keys must sort exactly as the lists do, or a list filled from keys would differ from one
// filled item by item.
TEST(FoldedForComparison, OrdersAsCompareIgnoringCase)
{
    const QStringList texts{"",        "a",       "A",        "ab",        "aB",
                            "abc",     "Z",       "[",        "_",         "`",
                            "{",       "@",       "\u00e9",   "\u00c9",    "\u00fc",
                            "a\u00e9", "A\u00c9", "Berlin 2", "berlin 10", "zz"};
    for (const QString& a : texts) {
        for (const QString& b : texts) {
            EXPECT_EQ(Sign(FoldedForComparison(a).compare(FoldedForComparison(b))),
                      Sign(CompareIgnoringCase(a, b)))
                << a.toStdString() << " / " << b.toStdString();
        }
    }
    EXPECT_EQ(FoldedForComparison(QStringLiteral("K\u00d6LN-Nord")),
              QStringLiteral("k\u00d6ln-nord"));
}

} // namespace
} // namespace ndis
