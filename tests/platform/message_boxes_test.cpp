/*
 * Drives QtMessageBoxes through real modal boxes and checks what they show and which answer Show
 * gives back. Show does not return while its box is open, so a ModalAction is set up before the
 * call; its callback gets the modal window, inspects it and closes it with a button or a key.
 * Done() is checked after Show has returned, together with the answer where the test is about
 * answers.
 */
#include "platform/message_boxes.h"

#include "config/cp1252.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "support/modal_action.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace ndis {
namespace {

QMessageBox& AsBox(QWidget& modal)
{
    auto* box = qobject_cast<QMessageBox*>(&modal);
    EXPECT_NE(box, nullptr) << "the modal window is no message box";
    return *box;
}

// The kinds of box the program asks for, each answered with one of its buttons.
TEST(MessageBoxes, BuildTheAskedBoxAndReturnThePressedButton)
{
    using B = QMessageBox;
    struct Row
    {
        MessageBox box;
        B::Icon icon;
        B::StandardButtons buttons;
        // Where a box has several buttons, the default and the pressed one differ (No and Yes for
        // AskYesNo), so an answer taken from the default instead of the click fails.
        B::StandardButton defaultButton;
        B::StandardButton press;
        MessageAnswer answer;
    };
    const Row rows[] = {
        {Inform({TextNoPartnerName, "a"}), B::Information, B::Ok, B::Ok, B::Ok, MessageAnswer::Ok},
        {Warn({TextCannotOpen, "b"}), B::Warning, B::Ok, B::Ok, B::Ok, MessageAnswer::Ok},
        {AskOkCancel({TextEnterX121AddressQuestion, "c"}), B::Question, B::Ok | B::Cancel, B::Ok,
         B::Cancel, MessageAnswer::Cancel},
        {AskYesNo({TextDeletePartnerQuestion, "d"}), B::Question, B::Yes | B::No, B::No, B::Yes,
         MessageAnswer::Yes},
        {AskYesNoCancel({TextSaveQuestion, "e"}), B::Question, B::Yes | B::No | B::Cancel,
         B::Cancel, B::No, MessageAnswer::No},
    };
    QtMessageBoxes messages;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.box.message.id);
        ModalAction answer([&row](QWidget& modal) {
            QMessageBox& box = AsBox(modal);
            EXPECT_EQ(box.icon(), row.icon);
            EXPECT_EQ(box.standardButtons(), row.buttons);
            EXPECT_EQ(box.defaultButton(), box.button(row.defaultButton));
            // The bytes can be compared directly because the row texts are plain ASCII, the same
            // in the code page and in UTF-8.
            EXPECT_EQ(box.text().toStdString(), row.box.message.text);
            // The click comes last: it closes the box and lets Show return.
            box.button(row.press)->click();
        });
        const MessageAnswer pressed = messages.Show(row.box, nullptr);
        EXPECT_TRUE(answer.Done());
        EXPECT_EQ(pressed, row.answer);
    }
}

TEST(MessageBoxes, CaptionAndTextAreConvertedFromTheCodePage)
{
    QtMessageBoxes messages;
    ModalAction answer([](QWidget& modal) {
        QMessageBox& box = AsBox(modal);
        EXPECT_EQ(box.windowTitle().toStdString(), Cp1252ToUtf8(StringText(TextMessageCaption)));
        EXPECT_EQ(box.text(), QStringLiteral("Gr\u00fc\u00dfe\nzwei"));
        box.button(QMessageBox::Ok)->click();
    });
    // The literal is split because a hex escape takes in every hex digit that follows, so \xDFe
    // would be read as one number. 0xFC and 0xDF must arrive as U+00FC and U+00DF, with the line
    // break kept.
    messages.Show(Inform({NoTableText, "Gr\xFC\xDF"
                                       "e\nzwei"}),
                  nullptr);
    EXPECT_TRUE(answer.Done());
}

// Esc answers as Cancel where there is one and as No in a Yes/No box.
TEST(MessageBoxes, EscapeAnswersCancelElseNo)
{
    QtMessageBoxes messages;
    const std::pair<MessageButtons, MessageAnswer> rows[] = {
        {MessageButtons::Ok, MessageAnswer::Ok},
        {MessageButtons::OkCancel, MessageAnswer::Cancel},
        {MessageButtons::YesNo, MessageAnswer::No},
        {MessageButtons::YesNoCancel, MessageAnswer::Cancel},
    };
    for (const auto& [buttons, expected] : rows) {
        ModalAction escape([](QWidget& box) { QTest::keyClick(&box, Qt::Key_Escape); });
        // Yes is passed in for each row but expected in none, so a Show that merely gave it back
        // would fail.
        const MessageAnswer pressed = messages.Show(
            {{NoTableText, "x"}, MessageIcon::Question, buttons, MessageAnswer::Yes}, nullptr);
        EXPECT_TRUE(escape.Done());
        EXPECT_EQ(pressed, expected) << int(buttons);
    }
}

TEST(MessageBoxes, F1WithoutModifiersRunsTheHelpCommand)
{
    int helpRuns = 0;
    QtMessageBoxes messages([&helpRuns] { ++helpRuns; });
    // The presses with Shift and Control come first and must not count; if either ran the command,
    // helpRuns would end above 1.
    ModalAction keys([](QWidget& box) {
        QTest::keyClick(&box, Qt::Key_F1, Qt::ShiftModifier);
        QTest::keyClick(&box, Qt::Key_F1, Qt::ControlModifier);
        QTest::keyClick(&box, Qt::Key_F1);
        AsBox(box).button(QMessageBox::Ok)->click();
    });
    messages.Show(Inform({TextModifyWithoutSelection, "x"}), nullptr);
    EXPECT_TRUE(keys.Done());
    EXPECT_EQ(helpRuns, 1);
}

} // namespace
} // namespace ndis
