/*
 * Converts text between Qt strings and Windows-1252 or file system bytes and back. ToCp1252
 * reports text that does not fit with nullopt, while ToCp1252ForMessage puts question marks in its
 * place.
 */
#include "platform/qt_text.h"

#include <gtest/gtest.h>

namespace ndis {
namespace {

TEST(QtText, Windows1252BytesBecomeTextAndBack)
{
    const std::string bytes = "M\xFCnchen \x80 \x93x\x94";
    const QString text = FromCp1252(bytes);
    EXPECT_EQ(text, QString::fromUtf8("M\xC3\xBCnchen \xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D"));
    EXPECT_EQ(ToCp1252(text), bytes);
}

TEST(QtText, EveryByteOfTheCodePageSurvivesTheRoundTrip)
{
    // Includes the zero byte and the values to which Windows-1252 assigns no character; each must
    // become exactly one QString unit and return as the same byte.
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    const QString text = FromCp1252(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(ToCp1252(text), all);
}

TEST(QtText, TextTheCodePageCannotHoldIsReported)
{
    for (const char* utf8 : {"\xC4\x80", "ab\xE6\x97\xA5", "\xF0\x9F\x98\x80"}) {
        EXPECT_EQ(ToCp1252(QString::fromUtf8(utf8)), std::nullopt) << utf8;
    }
    // Empty text is a valid result and must not look like a failure.
    EXPECT_EQ(ToCp1252(QString()), std::string());
}

TEST(QtText, MessagesShowWhatTheCodePageCannotHoldAsQuestionMarks)
{
    const QString text = QString::fromUtf8("a\xC4\x80"
                                           "b\xF0\x9F\x98\x80 \xC3\xA9\xE2\x82\xAC");
    // The emoji takes two QString units but gives a single question mark.
    EXPECT_EQ(ToCp1252ForMessage(text), "a?b? \xE9\x80");
}

TEST(QtText, PathsKeepTheFileSystemsBytes)
{
    const std::string path = "/home/m\xC3\xBCller/\xE6\x97\xA5/ndis.cfg";
    const QString shown = FromFileSystem(path);
    EXPECT_EQ(shown, QString::fromUtf8(path.c_str()));
    EXPECT_EQ(ToFileSystem(shown), path);
    EXPECT_EQ(ToFileSystem(FromFileSystem("")), "");
}

} // namespace
} // namespace ndis
