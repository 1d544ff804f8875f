#include "platform/file_chooser.h"

#include "platform/qt_text.h"

#include <QStringList>

namespace ndis {

namespace {

// "*.*" names every file where names have drive-letter-era extensions; here a name need not
// have a dot, so it becomes "*".
QString QtPatterns(const QString& tablePatterns)
{
    QStringList patterns = tablePatterns.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& pattern : patterns)
        if (pattern.trimmed() == QLatin1String("*.*"))
            pattern = QStringLiteral("*");
    return patterns.join(QLatin1Char(' ')).simplified();
}

// The display text without the pattern list it may already show in parentheses, since Qt
// reads the patterns from the last parentheses of each filter.
QString DisplayText(QString text)
{
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(')'))) {
        const qsizetype open = text.lastIndexOf(QLatin1Char('('));
        if (open >= 0)
            text.truncate(open);
    }
    return text.trimmed();
}

} // namespace

FileChooser::~FileChooser() = default;

QString QtFileFilter(std::string_view tableFilter)
{
    // The list ends at "||"; an odd part without its pattern is dropped.
    const QString whole = FromCp1252(tableFilter);
    const QString list = whole.left(whole.indexOf(QLatin1String("||")));
    const QStringList parts = list.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << DisplayText(parts[i]) + QStringLiteral(" (") + QtPatterns(parts[i + 1]) +
                       QLatin1Char(')');
    return filters.join(QStringLiteral(";;"));
}

} // namespace ndis
