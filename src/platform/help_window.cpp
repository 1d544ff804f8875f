#include "platform/help_window.h"

#include "platform/qt_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <utility>

namespace ndis {

namespace {

constexpr QSize PreferredSize(600, 520);
constexpr int Gap = 8;
// Help narrower than this is no longer worth reading beside the dialog.
constexpr int NarrowestWidth = 320;

// Tab and Shift+Tab move from link to link inside the text without a signal of Qt's; the window
// hears of each move.
class HelpText : public QTextBrowser
{
public:
    HelpText(QWidget* parent, std::function<void()> onMoved)
        : QTextBrowser(parent), moved(std::move(onMoved))
    {
    }

protected:
    bool focusNextPrevChild(bool next) override
    {
        const bool stayed = QTextBrowser::focusNextPrevChild(next);
        moved();
        return stayed;
    }

private:
    std::function<void()> moved;
};

// A window of its own, not the "filler" Qt makes of a plain widget, so that a screen reader
// announces it as one.
QAccessibleInterface* MakeInterface(const QString& className, QObject* object)
{
    auto* window = qobject_cast<HelpWindow*>(object);
    if (!window || className != QLatin1String(HelpWindow::staticMetaObject.className())) {
        return nullptr;
    }
    return new QAccessibleWidget(window, QAccessible::Window);
}

void RegisterAccessibleHelpWindow()
{
    static const bool registered = [] {
        QAccessible::installFactory(MakeInterface);
        return true;
    }();
    (void)registered;
}

} // namespace

HelpWindow::HelpWindow(const QString& caption) : browser(new HelpText(this, [this] { NameText(); }))
{
    RegisterAccessibleHelpWindow();
    setObjectName(QStringLiteral("helpViewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    resize(PreferredSize);

    browser->setObjectName(QStringLiteral("helpText"));
    // Screen readers call the text by the window's title, which becomes the help file's own, and
    // by the link's text while Tab rests on a link.
    browser->setAccessibleName(caption);
    connect(this, &QWidget::windowTitleChanged, this, &HelpWindow::NameText);
    connect(browser, &QTextBrowser::cursorPositionChanged, this, &HelpWindow::NameText);
    auto* closeButton = new QPushButton(TranslatedText("&Close"), this);
    closeButton->setObjectName(QStringLiteral("helpClose"));
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser);
    layout->addLayout(buttons);

    connect(qApp, &QGuiApplication::focusWindowChanged, this, &HelpWindow::OnFocusWindowChanged);
}

void HelpWindow::NameText()
{
    const QTextCursor cursor = browser->textCursor();
    const bool onLink = cursor.hasSelection() && cursor.charFormat().isAnchor();
    const QString name = onLink ? cursor.selectedText() : windowTitle();
    if (browser->accessibleName() != name) {
        browser->setAccessibleName(name);
    }
}

void HelpWindow::ShowFor(QWidget* opener)
{
    const bool sameOwner = owned ? opener && opener == owner : !opener;
    if (!sameOwner) {
        AttachTo(opener);
    }
    const QWidget* beside = opener ? opener : QApplication::activeWindow();
    if ((!sameOwner || !placed) && beside && beside != this && beside->screen()) {
        PlaceBeside(*beside, beside->screen()->availableGeometry());
        placed = true;
    }
    show();
    raise();
    activateWindow();
}

void HelpWindow::PlaceBeside(const QWidget& opener, const QRect& screen)
{
    // Before it was first shown the window has no frame yet; the opener's, from the same window
    // manager, stands in for it.
    const QWindow* framed = isVisible() ? windowHandle() : opener.windowHandle();
    const QMargins margins = framed ? framed->frameMargins() : QMargins();
    const QSize frame(margins.left() + margins.right(), margins.top() + margins.bottom());
    // A gap from the screen's edges too: the frame the window manager reports can be a few
    // pixels off where it puts it.
    const QRect room = screen.adjusted(Gap, Gap, -Gap, -Gap);
    const QRect place = HelpPlacement(opener.frameGeometry(), PreferredSize + frame, room);
    resize(place.size() - frame);
    move(place.topLeft());
}

// Qt lets a modal dialog's transient windows take input while it runs.
void HelpWindow::AttachTo(QWidget* opener)
{
    owner = opener;
    owned = opener != nullptr;
    winId(); // the native window carries the relation
    windowHandle()->setTransientParent(opener ? opener->windowHandle() : nullptr);
}

void HelpWindow::OnFocusWindowChanged()
{
    if (owned && !(owner && owner->isVisible())) {
        AttachTo(QApplication::activeModalWidget());
    }
}

QRect HelpPlacement(const QRect& opener, const QSize& help, const QRect& screen)
{
    const int roomRight = screen.x() + screen.width() - (opener.x() + opener.width()) - Gap;
    const int roomLeft = opener.x() - screen.x() - Gap;
    int width = help.width();
    int x = opener.x() + opener.width() + Gap;
    if (width > roomRight) {
        if (width <= roomLeft) {
            x = opener.x() - Gap - width;
        } else if (std::max(roomLeft, roomRight) >= NarrowestWidth) {
            width = std::max(roomLeft, roomRight);
            x = roomRight >= roomLeft ? x : screen.x();
        } else {
            x = std::max(screen.x(), screen.x() + screen.width() - width);
        }
    }
    const int height = std::min(help.height(), screen.height());
    const int y = std::clamp(opener.y(), screen.y(), screen.y() + screen.height() - height);
    return {x, y, width, height};
}

} // namespace ndis
