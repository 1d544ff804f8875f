#include "platform/file_chooser.h"

#include "config/cp1252.h"
#include "resources/strings.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>
#include <QStringList>

namespace ndis {

namespace {

constexpr int FilterString = 57600;
const QString DefaultSuffix = QStringLiteral("cfg");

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
    const QString whole = QString::fromStdString(Cp1252ToUtf8(tableFilter));
    const QString list = whole.left(whole.indexOf(QLatin1String("||")));
    const QStringList parts = list.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << DisplayText(parts[i]) + QStringLiteral(" (") + QtPatterns(parts[i + 1]) +
                       QLatin1Char(')');
    return filters.join(QStringLiteral(";;"));
}

QtFileChooser::QtFileChooser(std::function<void()> onHelp) : helpCommand(std::move(onHelp)) {}

std::optional<std::string> QtFileChooser::Choose(FileChoice mode, const std::string& initialPath,
                                                 QWidget* owner)
{
    const QString filter = QtFileFilter(StringText(FilterString));
    QFileDialog dialog(owner);
    dialog.setObjectName(mode == FileChoice::Open ? QStringLiteral("openFile")
                                                  : QStringLiteral("saveFile"));
    // Qt's own dialog, so F1 reaches the program's help and tests can drive it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode == FileChoice::Open ? QFileDialog::AcceptOpen
                                                  : QFileDialog::AcceptSave);
    // The file to load need not exist yet: loading then reports that it cannot be opened.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filter.split(QStringLiteral(";;")));
    dialog.setDefaultSuffix(DefaultSuffix);
    const QFileInfo initialFile(QFile::decodeName(initialPath.c_str()));
    dialog.setDirectory(initialFile.absolutePath());
    dialog.selectFile(initialFile.fileName());
    if (helpCommand) {
        auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), &dialog);
        f1->setAutoRepeat(false);
        QObject::connect(f1, &QShortcut::activated, &dialog, helpCommand);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

} // namespace ndis
