#pragma once

#include <QObject>

namespace ndis {

// Gives every top-level window of the program, as it is shown, its object name as window role
// (WM_WINDOW_ROLE on X11), so that window managers and scripts can tell the main window, a
// message box and the file dialog apart although they share one caption. A role set by the
// window itself is kept.
class WindowRoles : public QObject
{
    Q_OBJECT

public:
    // Watches every window of the running application until destroyed.
    WindowRoles();
    ~WindowRoles() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace ndis
