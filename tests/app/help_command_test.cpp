/*
 * Checks which help request follows from the session's current help context, and that F1 leads to
 * that request while a ConfigApp exists. The first test calls HelpCommand directly; the others
 * send key events to windows and read the requests that the fake help recorded.
 */
#include "app/config_app.h"
#include "app/help_command.h"
#include "support/fake_help.h"

#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace ndis {
namespace {

using Request = FakeHelp::Request;
using Kind = FakeHelp::Kind;

TEST(HelpCommand, ContextsWithATopicShowItOthersTheIndex)
{
    // Being inside the range is not enough for a topic: 105 lies between contexts that have one
    // and still gives the index. 99 and 109 are the neighbours just outside, and an index request
    // carries 0.
    const std::vector<std::pair<int, Request>> cases = {
        {100, {Kind::Topic, 100}}, {101, {Kind::Topic, 101}}, {104, {Kind::Topic, 104}},
        {105, {Kind::Index, 0}},   {106, {Kind::Topic, 106}}, {108, {Kind::Topic, 108}},
        {99, {Kind::Index, 0}},    {109, {Kind::Index, 0}},   {0, {Kind::Index, 0}},
    };
    for (const auto& [context, expected] : cases) {
        Session session;
        session.CurrentHelpContext = context;
        FakeHelp help;
        HelpCommand(session, help);
        EXPECT_EQ(help.requests, std::vector<Request>{expected}) << context;
    }
}

class HelpKey : public testing::Test
{
protected:
    Session session;
    FakeHelp help;
    // Declared last because it is built from the two members above; it is also destroyed before
    // them.
    ConfigApp app{session, help};
};

TEST_F(HelpKey, F1InAnyWindowRunsTheHelpCommandOnce)
{
    session.CurrentHelpContext = 102;
    QDialog dialog;
    auto* field = new QLineEdit(&dialog);
    dialog.show();
    field->setFocus();
    // Qt passes an unhandled key press on from the field to its parent dialog, so counting it at
    // both would record two requests.
    QTest::keyClick(field, Qt::Key_F1);
    EXPECT_EQ(help.requests, (std::vector<Request>{{Kind::Topic, 102}}));

    // Through the window, as the desktop delivers it: still once.
    QTest::keyClick(dialog.windowHandle(), Qt::Key_F1);
    EXPECT_EQ(help.requests.size(), 2u);

    QMessageBox box(QMessageBox::Question, QStringLiteral("box"), QStringLiteral("text"));
    box.show();
    QTest::keyClick(&box, Qt::Key_F1);
    EXPECT_EQ(help.requests.size(), 3u);
}

TEST_F(HelpKey, ChordsAndRepeatsDoNothing)
{
    QDialog dialog;
    dialog.show();
    for (const Qt::KeyboardModifier chord :
         {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        QTest::keyClick(&dialog, Qt::Key_F1, chord);
    }
    // The last argument marks the event as an auto-repeat, as sent while a key is held down.
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&dialog, &repeated);
    EXPECT_TRUE(help.requests.empty());
}

TEST(HelpKeyLifetime, EndsWithTheApplicationObject)
{
    Session session;
    FakeHelp help;
    QDialog dialog;
    dialog.show();
    {
        // The dialog is made before this object and outlives it, so the F1 below reaches a living
        // window after the key handling has ended.
        ConfigApp app(session, help);
    }
    QTest::keyClick(&dialog, Qt::Key_F1);
    EXPECT_TRUE(help.requests.empty());
}

} // namespace
} // namespace ndis
