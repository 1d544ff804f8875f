#include "platform/help_viewer.h"

#include "platform/qt_text.h"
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

QString HelpFileFor(const QString& programDir)
{
    const QDir program(programDir);
    const QString beside = program.filePath(HelpFileName);
    if (QFileInfo::exists(beside)) {
        return beside;
    }
    return QDir::cleanPath(
        program.filePath(QStringLiteral(NDISCFG_HELP_FROM_PROGRAM "/") + HelpFileName));
}

Help::~Help() = default;

HelpViewer::HelpViewer(QString file)
    : helpFile(file.isEmpty() ? HelpFileFor(QCoreApplication::applicationDirPath())
                              : std::move(file))
{
}

HelpViewer::~HelpViewer()
{
    delete browser;
}

QTextBrowser* HelpViewer::Window() const
{
    return browser;
}

void HelpViewer::ShowTopic(int context)
{
    ShowAnchor(QString::number(context));
}

void HelpViewer::ShowIndex()
{
    ShowAnchor(IndexAnchor);
}

void HelpViewer::Close()
{
    delete browser;
}

void HelpViewer::ShowAnchor(const QString& anchor)
{
    if (!browser) {
        browser = new QTextBrowser;
        browser->setObjectName(QStringLiteral("helpViewer"));
        browser->setWindowTitle(Caption());
        browser->resize(600, 520);
    }
    // A modal dialog in front blocks every other window. Help asked for from it is then made
    // modal itself, so it can be read and scrolled; it is closed to go back to the dialog.
    QWidget* modal = QApplication::activeModalWidget();
    const Qt::WindowModality modality =
        modal && modal != browser ? Qt::ApplicationModal : Qt::NonModal;
    if (browser->windowModality() != modality) {
        browser->hide();
        browser->setWindowModality(modality);
    }
    if (LoadFile()) {
        QUrl topic = QUrl::fromLocalFile(helpFile);
        topic.setFragment(anchor);
        browser->setSource(topic, QTextDocument::HtmlResource);
        if (!browser->documentTitle().isEmpty())
            browser->setWindowTitle(browser->documentTitle());
    }
    browser->show();
    browser->raise();
    browser->activateWindow();
}

bool HelpViewer::LoadFile()
{
    const QFileInfo file(helpFile);
    if (file.isFile() && file.isReadable())
        return true;
    browser->setSource(QUrl());
    browser->setHtml(QStringLiteral("<h2>%1</h2><p>The help file <b>%2</b> could not be read.</p>")
                         .arg(Caption().toHtmlEscaped(), helpFile.toHtmlEscaped()));
    return false;
}

} // namespace ndis
