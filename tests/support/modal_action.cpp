#include "support/modal_action.h"

#include <QApplication>

namespace ndis {

namespace {
constexpr int PollMilliseconds = 5;
// Keys reach a window's shortcuts only once it is active; a platform that never activates it
// gets the action after this many polls anyway, so a test cannot hang on an open window.
constexpr int PollsForActivation = 40;
} // namespace

ModalAction::ModalAction(std::function<void(QWidget&)> action)
    : act(std::move(action)), alreadyOpen(QApplication::activeModalWidget())
{
    timer.setInterval(PollMilliseconds);
    QObject::connect(&timer, &QTimer::timeout, [this] { Poll(); });
    timer.start();
}

void ModalAction::Poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == alreadyOpen || !modal->isVisible())
        return;
    if (!modal->isActiveWindow() && ++pollsWhileInactive < PollsForActivation)
        return;
    timer.stop();
    done = true;
    act(*modal);
}

} // namespace ndis
