#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace ndis {

// Acts on the next modal window once it is open. Make it before the call that opens the window,
// check `Done()` (WaitUntil, wait_until.h) after that call returned:
//   ModalAction answer([](QWidget& box) { ...click a button... });
//   dialog.exec();
//   EXPECT_TRUE(WaitUntil([&] { return answer.Done(); }));
// A modal window already open when the action is made is not the one meant, so it is passed over.
class ModalAction
{
public:
    explicit ModalAction(std::function<void(QWidget&)> action);
    ModalAction(const ModalAction&) = delete;
    ModalAction& operator=(const ModalAction&) = delete;

    bool Done() const { return done; }

private:
    void Poll();

    std::function<void(QWidget&)> act;
    QPointer<QWidget> alreadyOpen;
    QTimer timer;
    int pollsWhileInactive = 0;
    bool done = false;
};

} // namespace ndis
