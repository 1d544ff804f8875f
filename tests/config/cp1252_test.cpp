/*
 * Checks the conversion between Windows-1252 and UTF-8 in both directions: all 256 byte values
 * must come back unchanged, while malformed UTF-8 and characters outside the code page yield an
 * empty optional instead of a substitute.
 */
#include "config/cp1252.h"

#include <gtest/gtest.h>

namespace ndis {
namespace {

TEST(Cp1252, EveryByteSurvivesTheRoundTripThroughUtf8)
{
    std::string all;
    // The counter is an int because an unsigned char would wrap to 0 before reaching 256 and the
    // loop would not end.
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    const auto back = Utf8ToCp1252(Cp1252ToUtf8(all));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, all);
}

TEST(Cp1252, ConvertsLettersOfBothHalves)
{
    EXPECT_EQ(Cp1252ToUtf8("M\xFCnchen \x80"), "M\xC3\xBCnchen \xE2\x82\xAC");
    EXPECT_EQ(Utf8ToCp1252("\xC3\xA4\xE2\x80\x9C"), std::string("\xE4\x93"));
}

TEST(Cp1252, RefusesWhatTheCodePageCannotHold)
{
    EXPECT_FALSE(Cp1252FromCodePoint(0x0100).has_value()); // Latin A with macron
    EXPECT_FALSE(Cp1252FromCodePoint(0x1F600).has_value());
    EXPECT_FALSE(Utf8ToCp1252("\xE2\x82").has_value()); // truncated sequence
    EXPECT_FALSE(Utf8ToCp1252("\xC0\x80").has_value()); // overlong NUL
    EXPECT_EQ(Cp1252FromCodePoint(U'\u20AC'), 0x80);
}

} // namespace
} // namespace ndis
