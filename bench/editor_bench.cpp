// Times the editor's main window offscreen, for bench/editor.
//
//   ndiscfg-editor-bench start FILE    prints the seconds from entering main() until the window,
//                                      loaded with FILE, has drawn its partner list and handled a
//                                      key press; the process then ends at once. A report of the
//                                      file's problems is answered with its button.
//   ndiscfg-editor-bench delete FILE   prints the seconds from Yes in the delete question (for the
//                                      middle row) until the list has been drawn again
//
// The window is the program's own, with the program's seams but without the partner and settings
// dialogs (neither is opened); the restart is refused, and the question is answered by pressing
// the message box's Yes button. As in the program, the file is read on a thread of its own
// while the window is set up, once the toolkit is.
#include "app/early_load.h"
#include "app/main_dialog.h"
#include "capi/discovery.h"
#include "gui/application_look.h"
#include "gui/session.h"
#include "platform/admin_save.h"
#include "platform/beep.h"
#include "platform/config_file_dialog.h"
#include "platform/help_viewer.h"
#include "platform/message_boxes.h"
#include "platform/restart.h"
#include "resources/main_template.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class RefusedRestart : public ndis::Restart
{
public:
    bool RequestRestart() override { return false; }
};

// Notes when a widget has painted and when it has handled a key press.
class EventWatch : public QObject
{
public:
    bool painted = false;
    bool keyHandled = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            painted = true;
        } else if (event->type() == QEvent::KeyPress) {
            keyHandled = true;
        }
        return QObject::eventFilter(watched, event);
    }
};

template <class Condition> void RunUntil(Condition done)
{
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents, 50);
    }
}

// Answers the report a load with problems shows, as a user who reads it and presses its button,
// until `done` says so.
void AnswerReportsUntil(const bool& done)
{
    QTimer::singleShot(10, [&done] {
        if (done) {
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->defaultButton() ? box->defaultButton()->click() : box->reject();
        }
        AnswerReportsUntil(done);
    });
}

// Answers the next message box with Yes; from then on, only a new paint of the list counts.
void AnswerYesWhenAsked(Clock::time_point& answered, EventWatch& watch)
{
    QTimer::singleShot(0, [&answered, &watch] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            AnswerYesWhenAsked(answered, watch);
            return;
        }
        watch.painted = false;
        answered = Clock::now();
        box->button(QMessageBox::Yes)->click();
    });
}

} // namespace

int main(int argc, char** argv)
{
    const Clock::time_point entered = Clock::now();
    if (argc != 3 || (std::strcmp(argv[1], "start") != 0 && std::strcmp(argv[1], "delete") != 0)) {
        std::fprintf(stderr, "usage: %s start|delete FILE\n", argv[0]);
        return 2;
    }
    const bool deleting = std::strcmp(argv[1], "delete") == 0;
    const std::string path = argv[2];

    // As the program does: the file is read while the window is set up.
    QApplication application(argc, argv);
    ndis::ApplyApplicationLook(application);
    ndis::EarlyLoad early;
    early.Begin(path);
    ndis::HelpViewer help;
    ndis::Session session;
    ndis::QtMessageBoxes messages;
    ndis::ConfigFileChooser files(messages, {});
    ndis::QtBeep beep;
    RefusedRestart restart;
    ndis::PkexecAdminSave adminSave;
    session.Config.filePath = path;
    const ndis::MainDialogStart start{
        [](ndis::ControllerInventory& inventory) { ndis::DiscoverControllers(inventory); },
    };
    ndis::MainDialog window(session, {messages, files, help, beep, restart, adminSave}, start);
    auto* list = window.control<QAbstractItemView>(ndis::MainPartnerList);
    EventWatch watch;
    list->viewport()->installEventFilter(&watch);
    bool shownAtLast = false;
    AnswerReportsUntil(shownAtLast);
    window.LoadAtStart(&early);
    window.show();

    RunUntil([&] { return watch.painted; });
    QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
    focused->installEventFilter(&watch);
    QCoreApplication::postEvent(focused, new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, {}));
    RunUntil([&] { return watch.keyHandled; });
    const double shown = SecondsSince(entered);
    shownAtLast = true;
    if (!deleting) {
        std::printf("%.6f\n", shown);
        std::fflush(stdout);
        std::_Exit(0);
    }

    const int rows = list->model()->rowCount();
    if (rows == 0) {
        std::fprintf(stderr, "%s has no partner to delete\n", path.c_str());
        return 1;
    }
    list->selectionModel()->setCurrentIndex(list->model()->index(rows / 2, 0),
                                            QItemSelectionModel::ClearAndSelect);
    RunUntil([&] { return !list->selectionModel()->selectedRows().isEmpty(); });
    QCoreApplication::processEvents();
    Clock::time_point answered;
    AnswerYesWhenAsked(answered, watch);
    window.control<QPushButton>(ndis::MainDelete)->click();
    RunUntil([&] { return watch.painted; });
    const double deleted = SecondsSince(answered);
    if (list->model()->rowCount() != rows - 1) {
        std::fprintf(stderr, "the delete did not happen\n");
        return 1;
    }
    std::printf("%.6f\n", deleted);
    std::fflush(stdout);
    std::_Exit(0);
}
