/*
 * Checks F1 as the help key across a dialog, its input field and a message box. The fixture ties a
 * session and a recording fake help to a ConfigApp; the tests set the session's help context, send
 * keys and count the requests. Chords, repeats and keys sent after the ConfigApp is gone must add
 * none.
 */
#include "app/config_app.h"
#include "resources/help_topics.h"
#include "support/fake_help.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace ndis {
namespace {

using Request = FakeHelp::Request;
using Kind = FakeHelp::Kind;

class HelpKey : public testing::Test
{
protected:
    Session session;
    FakeHelp help;
    // Must stay below the session and the help it is given, so that it is built after them and
    // destroyed before them.
    ConfigApp app{session, help};
};

TEST_F(HelpKey, F1InAnyWindowRunsTheHelpCommandOnce)
{
    session.CurrentHelpContext = HelpPartner;
    QDialog dialog;
    auto* field = new QLineEdit(&dialog);
    dialog.show();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_F1);
    EXPECT_EQ(help.requests, (std::vector<Request>{{Kind::Topic, HelpPartner}}));

    // Through the window, as the desktop delivers it: still once.
    QTest::keyClick(dialog.windowHandle(), Qt::Key_F1);
    EXPECT_EQ(help.requests.size(), 2u);

    // A window of another class, made after the ConfigApp: the key must work without the window
    // being registered anywhere by the test.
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
    // Built by hand to set the auto-repeat flag, the last argument.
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
        ConfigApp app(session, help);
    }
    QTest::keyClick(&dialog, Qt::Key_F1);
    EXPECT_TRUE(help.requests.empty());
}

} // namespace
} // namespace ndis
