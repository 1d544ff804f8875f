#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

class QTextBrowser;

namespace ndis {

// The help viewer's window: the help text above a Close button; Esc closes it too.
// Help asked for while a modal dialog is in front belongs to that dialog, so that neither blocks
// the other: the user goes on working in the dialog and closes help whenever he likes. When that
// dialog goes away, help passes to the modal dialog then in front, if there is one.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    explicit HelpWindow(const QString& caption);

    QTextBrowser* Browser() const { return browser; }

    // Shows the window in front, belonging to `opener` (none: a window of its own). A new opener
    // gets the window placed beside it; a window of its own is placed beside the active window
    // when it first shows, so that it is never larger than the screen nor reaches past it.
    void ShowFor(QWidget* opener);

private:
    void NameText();
    void PlaceBeside(const QWidget& opener, const QRect& screen);
    void AttachTo(QWidget* opener);
    void OnFocusWindowChanged();

    QTextBrowser* browser;
    QPointer<QWidget> owner;
    bool owned = false;
    bool placed = false;
};

// Where help goes beside `opener` (a frame rectangle) within `screen`: to its right where a
// `help` frame fits, else to its left, else narrowed on the roomier side down to a readable
// width, else against the screen's right edge. Top aligned with the opener's, kept on the screen.
QRect HelpPlacement(const QRect& opener, const QSize& help, const QRect& screen);

} // namespace ndis
