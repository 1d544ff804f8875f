/*
 * Checks that a plain text field admits only characters with a Windows-1252 byte that are not
 * controls, by whichever way the text arrives. Typing, pasting, the context menu, dropping and
 * input methods each reach a line edit by a different event, so each is exercised separately. Drop
 * and Commit build the events that have no key press behind them. Further tests cover extra
 * refused characters, a combo box's inner edit, the lifetimes of guard and control, and a numeric
 * field under the same events.
 */
#include "fields/plain_edit.h"

#include "fields/character_classes.h"
#include "fields/edit_field_fixture.h"
#include "fields/numeric_edit.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMimeData>

#include <functional>
#include <utility>
#include <vector>

namespace ndis {
namespace {

class PlainEditTest : public EditFieldTest
{
protected:
    QLineEdit* Bind(int maxLength = 31)
    {
        QLineEdit* edit = AddEdit(TestEdit, maxLength);
        EXPECT_TRUE(field.BindToControl(&dialog, TestEdit));
        return edit;
    }

    // Drops `text` onto the start of `edit` as another program would; true when it was taken.
    static bool Drop(QLineEdit* edit, const QString& text)
    {
        QMimeData data;
        data.setText(text);
        // Both events point at the same mime data, which therefore has to outlive them on this
        // stack frame.
        QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(edit, &enter); // makes the field the drop target
        QDropEvent drop(QPointF(1, 1), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
        drop.setDropAction(Qt::MoveAction);
        QApplication::sendEvent(edit, &drop);
        // Acceptance alone is not enough: a drop whose action was set to ignore has not been taken
        // either.
        return drop.isAccepted() && drop.dropAction() != Qt::IgnoreAction;
    }

    // The commit string reaches the edit without a key event, so a filter that looks only at keys
    // would miss it.
    static void Commit(QLineEdit* edit, const QString& text)
    {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(edit, &event);
    }

    PlainEdit field{beep};
};

TEST_F(PlainEditTest, TypedCharactersOutsideWindows1252AreRefused)
{
    QLineEdit* edit = Bind();
    Type(edit, QString::fromUtf8(
                   "Caf\xC3\xA9 \xE2\x82\xAC\xC4\x80\xE2\x80\x9Cx\xE2\x80\x9D\xE2\x86\x92"));
    // U+0100 and the arrow are refused; curly quotes and the euro sign have their bytes.
    EXPECT_EQ(edit->text(), QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC\xE2\x80\x9Cx\xE2\x80\x9D"));
    EXPECT_EQ(beep.Count(), 2);
}

TEST_F(PlainEditTest, PasteOfControlOrForeignCharactersChangesNothing)
{
    struct Row
    {
        const char* pasted; // UTF-8
        bool admitted;
    };
    // U+0081 is a C1 control, though the code page keeps its byte.
    const Row rows[] = {
        {"Name \xE2\x82\xAC", true}, {"two\nlines", false}, {"line\r\n", false},
        {"tab\there", false},        {"\xC2\x81", false},   {"\xC4\x80", false},
    };
    QLineEdit* edit = Bind();
    for (const Row& row : rows) {
        // Text and beep count start afresh for each row, so a refused paste must leave exactly the
        // x.
        SetText(edit, "x");
        beep.fields.clear();
        const QString pasted = QString::fromUtf8(row.pasted);
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), row.admitted ? "x" + pasted : "x") << row.pasted;
        EXPECT_EQ(beep.Count(), row.admitted ? 0 : 1) << row.pasted;
    }
}

TEST_F(PlainEditTest, PasteBeyondTheMaximumLengthIsRefusedWhole)
{
    QLineEdit* edit = Bind(5);
    SetText(edit, "abc");
    // abc and def make six characters in a field of five. A bare QLineEdit would cut the paste to
    // fit and show abcde; here nothing goes in.
    QGuiApplication::clipboard()->setText("def");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "abc");
    EXPECT_EQ(beep.Count(), 1);

    // With bc selected the same paste makes adef, four characters, and is taken.
    edit->setSelection(1, 2);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "adef");
    EXPECT_EQ(beep.Count(), 1);
}

TEST_F(PlainEditTest, ContextMenuPastePassesTheFilter)
{
    QLineEdit* edit = Bind();
    Activate();
    // The refused text comes first, so the final text of just good also proves that no part of it
    // went in.
    for (const char* pasted : {"bad\nline", "good"}) {
        QGuiApplication::clipboard()->setText(pasted);
        ASSERT_TRUE(PickFromContextMenu(edit, QLineEdit::tr("&Paste")));
    }
    EXPECT_EQ(edit->text(), "good");
    EXPECT_EQ(beep.Count(), 1);
}

TEST_F(PlainEditTest, DropPassesTheSameRuleAsPaste)
{
    QLineEdit* edit = Bind();
    SetText(edit, "b");
    EXPECT_FALSE(Drop(edit, "x\ny"));
    EXPECT_FALSE(Drop(edit, QString::fromUtf8("\xC4\x80")));
    EXPECT_EQ(edit->text(), "b");
    EXPECT_EQ(beep.Count(), 2);
    // The drop position is at the start of the text, so a goes before b.
    EXPECT_TRUE(Drop(edit, "a"));
    EXPECT_EQ(edit->text(), "ab");
}

TEST_F(PlainEditTest, InputMethodTextPassesTheSameRule)
{
    QLineEdit* edit = Bind();
    // The first character, U+00E4, has a byte in the code page; the second, U+65E5, has none.
    Commit(edit, QString::fromUtf8("\xC3\xA4"));
    Commit(edit, QString::fromUtf8("\xE6\x97\xA5"));
    EXPECT_EQ(edit->text(), QString::fromUtf8("\xC3\xA4"));
    EXPECT_EQ(beep.Count(), 1);
}

// A value holding the file's comment mark would come back cut; every way in refuses it.
TEST_F(PlainEditTest, RefusedCharactersStayOutWhicheverWayTheyCome)
{
    QLineEdit* edit = Bind(16);
    field.RefuseCharacters(CommentStart);
    // The functions capture this test's locals by reference, so they may be called only while it
    // runs.
    const std::vector<std::pair<const char*, std::function<void(const QString&)>>> ways = {
        {"typed", [&](const QString& text) { Type(edit, text); }},
        {"pasted",
         [&](const QString& text) {
             QGuiApplication::clipboard()->setText(text);
             QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
         }},
        {"dropped", [&](const QString& text) { Drop(edit, text); }},
        {"committed", [&](const QString& text) { Commit(edit, text); }},
    };
    for (const auto& [way, enter] : ways) {
        SetText(edit, "id");
        beep.fields.clear();
        enter(";");
        EXPECT_EQ(edit->text(), "id") << way;
        EXPECT_EQ(beep.Count(), 1) << way;
        enter("x");
        // Only the length is compared, because the ways differ in where they insert: a drop puts x
        // before id, the others put it at the caret.
        EXPECT_EQ(edit->text().size(), 3) << way;
    }
}

// The box takes the keys itself and hands them to its edit past any filter of the edit's.
TEST_F(PlainEditTest, GuardsTheEditOfAComboBoxAndLetsGoWhenDestroyed)
{
    QComboBox combo;
    combo.setEditable(true);
    {
        // The inner block ends the guard's life before the box's. Afterwards the character it
        // refused goes in, and the beep count stays at two, one for the key and one for the
        // commit.
        PlainEdit guard(beep);
        guard.Attach(combo.lineEdit());
        Type(&combo, QString::fromUtf8("a\xC4\x80"));
        EXPECT_EQ(combo.currentText(), "a");
        Commit(combo.lineEdit(), QString::fromUtf8("\xE6\x97\xA5"));
        EXPECT_EQ(combo.currentText(), "a");
    }
    Type(&combo, QString::fromUtf8("\xC4\x80"));
    EXPECT_EQ(combo.currentText(), QString::fromUtf8("a\xC4\x80"));
    EXPECT_EQ(beep.Count(), 2);
}

TEST_F(PlainEditTest, ControlDestroyedBeforeTheGuard)
{
    auto* edit = Bind();
    // The guard outlives its control here and must notice the deletion, so that Control() gives
    // null and not a dangling pointer.
    delete edit;
    EXPECT_EQ(field.Control(), nullptr);
}

// The numeric field judges dropped and committed text by the text they make.
TEST_F(PlainEditTest, NumericFieldJudgesDropsAndInputMethodsByTheResult)
{
    QLineEdit* edit = AddEdit(TestEdit, 2);
    NumericEdit number(beep);
    ASSERT_TRUE(number.BindToControl(&dialog, TestEdit, 1, 16));
    SetText(edit, "1");
    // 9 dropped before the 1 would make 91, above 16, whereas a dropped 1 makes 11.
    EXPECT_FALSE(Drop(edit, "9"));
    EXPECT_EQ(edit->text(), "1");
    EXPECT_TRUE(Drop(edit, "1"));
    EXPECT_EQ(edit->text(), "11");
    SetText(edit, "1");
    // Committed text goes in at the caret, behind the 1: 17 is refused and 16 stands.
    Commit(edit, "7");
    EXPECT_EQ(edit->text(), "1");
    Commit(edit, "6");
    EXPECT_EQ(edit->text(), "16");
    EXPECT_EQ(beep.Count(), 2);
}

} // namespace
} // namespace ndis
