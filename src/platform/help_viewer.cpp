/*
 * Shows one page of an HTML help file in a window that is reused while it stays open. Both topic
 * and index requests end in ShowAnchor, which creates the window if needed, has LoadFile check the
 * file, jumps to the anchor and brings the window forward. The window deletes itself when the user
 * closes it; the QPointer then turns null and the next request builds a new one.
 */
#include "platform/help_viewer.h"

#include "platform/qt_text.h"
#include "resources/catalogue.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

namespace ndis {

namespace {

const QString HelpFileName = QStringLiteral("kestrix.hlp");
const QString IndexAnchor = QStringLiteral("index");

QString Caption()
{
    return FromCp1252(StringText(TextMessageCaption));
}

} // namespace

QString HelpFileFor(const QString& programDir, const QString& language)
{
    const QDir program(programDir);
    const auto installed = [&program](const QString& name) {
        return QDir::cleanPath(
            program.filePath(QStringLiteral(NDISCFG_HELP_FROM_PROGRAM "/") + name));
    };
    QStringList names;
    if (!language.isEmpty()) {
        names << QStringLiteral("kestrix_%1.hlp").arg(language);
    }
    names << HelpFileName;
    // Language outranks place: for "de", both places are tried for kestrix_de.hlp before either is
    // tried for kestrix.hlp.
    for (const QString& name : names) {
        for (const QString& file : {program.filePath(name), installed(name)}) {
            if (QFileInfo::exists(file)) {
                return file;
            }
        }
    }
    return installed(HelpFileName);
}

Help::~Help() = default;

HelpViewer::HelpViewer(QString file)
    : helpFile(file.isEmpty() ? HelpFileFor(QCoreApplication::applicationDirPath(),
                                            QString::fromStdString(CatalogueLanguage()))
                              : std::move(file))
{
}

HelpViewer::~HelpViewer()
{
    // The window has no parent to delete it; deleting a null pointer does nothing.
    delete window;
}

HelpWindow* HelpViewer::Window() const
{
    return window;
}

QTextBrowser* HelpViewer::Browser() const
{
    return window ? window->Browser() : nullptr;
}

void HelpViewer::ShowTopic(int context)
{
    // The anchor is the plain decimal number, so context 104 opens "#104".
    ShowAnchor(QString::number(context));
}

void HelpViewer::ShowIndex()
{
    ShowAnchor(IndexAnchor);
}

void HelpViewer::Close()
{
    delete window;
}

void HelpViewer::ShowAnchor(const QString& anchor)
{
    if (!window) {
        window = new HelpWindow(Caption());
    }
    if (LoadFile()) {
        // The anchor is set separately, so a "#" in the file's path is not taken for its start.
        QUrl topic = QUrl::fromLocalFile(helpFile);
        topic.setFragment(anchor);
        window->Browser()->setSource(topic, QTextDocument::HtmlResource);
        if (!window->Browser()->documentTitle().isEmpty())
            window->setWindowTitle(window->Browser()->documentTitle());
    }
    // Also reached when the file could not be read, so that the user sees the error page.
    window->ShowFor(QApplication::activeModalWidget());
}

// Only checks the file; on success the text is loaded by setSource in ShowAnchor. On failure it
// writes an error page, so the window must already exist.
bool HelpViewer::LoadFile()
{
    const QFileInfo file(helpFile);
    if (file.isFile() && file.isReadable())
        return true;
    QTextBrowser* browser = window->Browser();
    browser->setSource(QUrl());
    browser->setHtml(QStringLiteral("<h2>%1</h2><p>The help file <b>%2</b> could not be read.</p>")
                         .arg(Caption().toHtmlEscaped(), helpFile.toHtmlEscaped()));
    return false;
}

} // namespace ndis
