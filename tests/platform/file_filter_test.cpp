/*
 * Checks how QtFileFilter turns name and pattern pairs split by | into Qt's form:
 * "Text|*.txt;*.log||" gives "Text (*.txt *.log)", pairs are joined by ;; and the pattern *.*
 * becomes *.
 */
#include "platform/file_chooser.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace ndis {
namespace {

TEST(FileFilter, TableFormBecomesQtForm)
{
    const std::pair<std::string, QString> rows[] = {
        {StringText(TextFileFilter), QStringLiteral("Configuration files (*.cfg);;All files (*)")},
        {"Text|*.txt;*.log||", QStringLiteral("Text (*.txt *.log)")},
        {"Text|*.txt|Odd||", QStringLiteral("Text (*.txt)")},
        {"Text|*.txt|Rest|*.*", QStringLiteral("Text (*.txt);;Rest (*)")},
        {"", QString()},
    };
    for (const auto& [table, qt] : rows)
        EXPECT_EQ(QtFileFilter(table), qt) << table;
}

} // namespace
} // namespace ndis
