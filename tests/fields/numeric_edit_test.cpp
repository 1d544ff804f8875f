/*
 * Checks how a numeric field filters what the user does to it: typing, editing keys, context menu
 * entries and pasting. The rule under test judges the text a change would make, not the change
 * itself, and puts back text, caret and selection with one beep when that text may not stand. Text
 * set by the program goes in unchecked, and GetValue reads whatever number it starts with. Two
 * tables drive the typing and paste cases, while the remaining tests share a fixture that binds
 * one field to a chosen range and length.
 */
#include "fields/numeric_edit.h"

#include "fields/edit_field_fixture.h"

#include <QClipboard>
#include <QGuiApplication>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace ndis {
namespace {

constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();

// One row types a string into a prepared field. Each character is judged on its own, so `beeps`
// counts the refused characters and `after` holds what the others built up.
struct TypingCase
{
    const char* name;
    std::int32_t minimum;
    std::int32_t maximum;
    const char* before;
    int caret;
    const char* typed;
    const char* after;
    int caretAfter;
    int beeps;
};

// A text may stand while it is still unfinished: a lone minus is kept if the minimum is negative,
// though it is no number yet. Otherwise the resulting number decides. In 0..255, 6 behind 25 would
// make 256, and 9 between its digits would make 295, so both are refused. In -10..10, 1 behind -1
// would make -11. Leading zeros do no harm, since 05 is still 5.
const TypingCase TypingCases[] = {
    {"ZeroRefusedInEmptyFirstOctet", 1, 255, "", 0, "0", "", 0, 1},
    {"OneThenZeroMakesTen", 1, 255, "", 0, "10", "10", 2, 0},
    {"AboveMaximumPutsTextAndCaretBack", 0, 255, "25", 2, "6", "25", 2, 1},
    {"AboveMaximumInTheMiddle", 0, 255, "25", 1, "9", "25", 1, 1},
    {"LeadingZeroStands", 1, 15, "5", 0, "0", "05", 1, 0},
    {"MinusRefusedWithoutNegativeMinimum", 0, 255, "", 0, "-", "", 0, 1},
    {"MinusRefusedInOneToFifteen", 1, 15, "3", 0, "-", "3", 0, 1},
    {"LoneMinusStandsWithNegativeMinimum", -10, 10, "", 0, "-", "-", 1, 0},
    {"NegativeNumber", -10, 10, "", 0, "-7", "-7", 2, 0},
    {"BelowMinimumPutBack", -10, 10, "-1", 2, "1", "-1", 2, 1},
    {"MinusOnlyAtTheStart", -10, 10, "5", 1, "-", "5", 1, 1},
    {"LettersAndDotsRefused", 0, 9999, "12", 2, "a.x ", "12", 2, 4},
    {"LargestValueOfDefaultRange", 0, Int32Max, "", 0, "2147483647", "2147483647", 10, 0},
    {"BeyondThirtyTwoBitsRefused", 0, Int32Max, "214748364", 9, "8", "214748364", 9, 1},
    {"MinusZeroStandsAsZero", -5, 5, "", 0, "-0", "-0", 2, 0},
};

// GoogleTest finds this overload by the argument's type and prints the row in failure messages,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const TypingCase& row, std::ostream* stream)
{
    *stream << row.name << ": \"" << row.typed << "\" into \"" << row.before << "\" of "
            << row.minimum << ".." << row.maximum;
}

class NumericTyping : public EditFieldTest, public testing::WithParamInterface<TypingCase>
{
};

TEST_P(NumericTyping, FiltersEachTypedCharacter)
{
    const TypingCase& row = GetParam();
    QLineEdit* edit = AddEdit(TestEdit);
    NumericEdit field(beep);
    ASSERT_TRUE(field.BindToControl(&dialog, TestEdit, row.minimum, row.maximum));
    SetText(edit, row.before, row.caret);

    QTest::keyClicks(edit, row.typed);

    EXPECT_EQ(edit->text(), row.after);
    EXPECT_EQ(edit->cursorPosition(), row.caretAfter);
    EXPECT_EQ(beep.Count(), row.beeps);
}

// The row names become part of the test names, so they must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Rows, NumericTyping, testing::ValuesIn(TypingCases),
                         [](const auto& row) { return std::string(row.param.name); });

class NumericEditTest : public EditFieldTest
{
protected:
    // The default length is QLineEdit's own, so only tests that pass a length are limited by it.
    // The check inside is EXPECT_TRUE because the ASSERT macros cannot be used in a function that
    // returns a value.
    QLineEdit* Bind(std::int32_t minimum, std::int32_t maximum, int maxLength = 32767)
    {
        QLineEdit* edit = AddEdit(TestEdit, maxLength);
        EXPECT_TRUE(field.BindToControl(&dialog, TestEdit, minimum, maximum));
        return edit;
    }

    NumericEdit field{beep};
};

// An empty text may stand although it reads as 0, below the minimum of 1. Without that exception
// the user could never clear the field to type another number.
TEST_F(NumericEditTest, BackspaceEmptiesAFieldWhoseMinimumIsOne)
{
    QLineEdit* edit = Bind(1, 15);
    SetText(edit, "15");
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "1");
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(field.GetValue(), 0);
    EXPECT_EQ(beep.Count(), 0);
}

TEST_F(NumericEditTest, EditingKeysMustLeaveATextThatStands)
{
    struct Row
    {
        const char* before;
        int selectionStart;
        int selectionLength; // 0: the caret at selectionStart
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* after;
        int beeps;
    };
    // With a minimum of 1, removing the 1 from 10 would leave 0, so Backspace, Delete and Cut are
    // each refused there. The 300 is above the maximum, but only the result counts, and 30 is in
    // range. The last row shows that a key which changes nothing is not judged, even where the
    // text itself is out of range.
    const Row rows[] = {
        {"10", 1, 0, Qt::Key_Backspace, Qt::NoModifier, "10", 1},
        {"10", 0, 0, Qt::Key_Delete, Qt::NoModifier, "10", 1},
        {"10", 0, 1, Qt::Key_X, Qt::ControlModifier, "10", 1},
        {"15", 2, 0, Qt::Key_Backspace, Qt::NoModifier, "1", 0},
        {"1", 1, 0, Qt::Key_Backspace, Qt::NoModifier, "", 0},
        {"300", 3, 0, Qt::Key_Backspace, Qt::NoModifier, "30", 0},
        {"0", 1, 0, Qt::Key_Left, Qt::NoModifier, "0", 0},
    };
    QLineEdit* edit = Bind(1, 255);
    for (const Row& row : rows) {
        // The rows share one beep recorder, so it is emptied to make the count belong to this row
        // alone.
        beep.fields.clear();
        SetText(edit, row.before, row.selectionStart);
        if (row.selectionLength > 0) {
            edit->setSelection(row.selectionStart, row.selectionLength);
        }
        QTest::keyClick(edit, row.key, row.modifiers);
        EXPECT_EQ(edit->text(), row.after) << row.before << " key " << row.key;
        EXPECT_EQ(beep.Count(), row.beeps) << row.before << " key " << row.key;
    }
}

TEST_F(NumericEditTest, ContextMenuEntriesMustLeaveATextThatStands)
{
    QLineEdit* edit = Bind(1, 255);
    Activate();
    SetText(edit, "10");
    // Deleting the selected 1 would leave 0. The refusal must bring back the selection as well as
    // the text.
    edit->setSelection(0, 1);
    ASSERT_TRUE(PickFromContextMenu(edit, QLineEdit::tr("Delete")));
    EXPECT_EQ(edit->text(), "10");
    EXPECT_EQ(edit->selectedText(), "1");
    EXPECT_EQ(beep.Count(), 1);

    // Now the 0 is selected, and deleting it leaves 1, which stands. The beep count stays at the
    // one from before.
    edit->setSelection(1, 1);
    ASSERT_TRUE(PickFromContextMenu(edit, QLineEdit::tr("Delete")));
    EXPECT_EQ(edit->text(), "1");
    EXPECT_EQ(beep.Count(), 1);
}

TEST_F(NumericEditTest, RefusedTextRestoresTheSelectionWithItsCaret)
{
    QLineEdit* edit = Bind(1, 15);
    SetText(edit, "12");
    edit->setSelection(2, -2); // caret at the start
    // The 0 would replace both digits and leave 0, below the minimum. Cursor position 0 afterwards
    // shows that the selection came back in its old direction, not merely with its old extent.
    QTest::keyClicks(edit, "0");
    EXPECT_EQ(edit->text(), "12");
    EXPECT_EQ(edit->selectedText(), "12");
    EXPECT_EQ(edit->cursorPosition(), 0);
    EXPECT_EQ(beep.Count(), 1);
    ASSERT_EQ(beep.fields.size(), 1u);
    EXPECT_EQ(beep.fields[0], edit);
}

TEST_F(NumericEditTest, TypedCharacterReplacesTheSelection)
{
    QLineEdit* edit = Bind(1, 15);
    SetText(edit, "12");
    edit->selectAll();
    // The 9 is judged as the whole new text. Added to 12 it could not stand in 1..15.
    QTest::keyClicks(edit, "9");
    EXPECT_EQ(edit->text(), "9");
    EXPECT_EQ(beep.Count(), 0);
}

TEST_F(NumericEditTest, FullFieldRefusesAFurtherDigitButTakesOneOverASelection)
{
    // The range would admit 1234, so it is the length of 3 that refuses the fourth digit.
    QLineEdit* edit = Bind(0, 9999, 3);
    QTest::keyClicks(edit, "1234");
    EXPECT_EQ(edit->text(), "123");
    EXPECT_EQ(beep.Count(), 1);
    // Replacing the selected 3 keeps the length at three, so a full field still takes the digit.
    edit->setSelection(2, 1);
    QTest::keyClicks(edit, "9");
    EXPECT_EQ(edit->text(), "129");
    EXPECT_EQ(beep.Count(), 1);
}

TEST_F(NumericEditTest, ProgramSetTextBypassesTheRangeUntilTheUserChangesIt)
{
    QLineEdit* edit = Bind(1, 255);
    edit->setText("0");
    EXPECT_EQ(field.GetValue(), 0);
    field.SetValue(300);
    EXPECT_EQ(edit->text(), "300");
    EXPECT_EQ(field.GetValue(), 300);
    field.SetValue(-42);
    EXPECT_EQ(edit->text(), "-42");
    EXPECT_EQ(beep.Count(), 0);

    // The user's change is checked against the range as usual.
    SetText(edit, "0");
    // The 9 goes behind the 0 and makes 09, which reads as 9 and stands. Deleting the leading 0
    // then leaves a text in range as well.
    QTest::keyClicks(edit, "9");
    EXPECT_EQ(edit->text(), "09");
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), "9");
}

TEST_F(NumericEditTest, GetValueReadsTheNumberTheTextStartsWith)
{
    struct Row
    {
        const char* text;
        std::int32_t value;
    };
    // The field's range of 0..255 plays no part in reading. Leading blanks and a sign are
    // accepted, reading stops at the first character that does not belong to the number, and a
    // text without digits gives 0. Numbers beyond 32 bits end at the nearest limit instead of
    // wrapping round.
    const Row rows[] = {
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"0", 0},
        {" \t42", 42},
        {"+7", 7},
        {"-13", -13},
        {"12ab", 12},
        {"1-2", 1},
        {"2147483647", Int32Max},
        {"2147483648", Int32Max},
        {"-2147483648", Int32Min},
        {"-99999999999", Int32Min},
        {"000000000000009", 0}, // the fifteenth character is never read
        {"00000000000009", 9},
    };
    QLineEdit* edit = Bind(0, 255);
    for (const Row& row : rows) {
        edit->setText(row.text);
        EXPECT_EQ(field.GetValue(), row.value) << '"' << row.text << '"';
    }
}

TEST_F(NumericEditTest, DetachedFieldHasNoValueAndFiltersNothing)
{
    QLineEdit* edit = AddEdit(TestEdit);
    // A failed bind leaves the field without a control. SetValue then does nothing, GetValue gives
    // 0, and the edit that does exist in the dialog takes letters unfiltered.
    EXPECT_FALSE(field.BindToControl(&dialog, MissingControl, 1, 15));
    EXPECT_EQ(field.Control(), nullptr);
    field.SetValue(5);
    EXPECT_EQ(field.GetValue(), 0);
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(edit->text(), "x");
    EXPECT_EQ(beep.Count(), 0);
}

struct PasteCase
{
    const char* name;
    const char* before;
    int caret;
    const char* pasted;
    const char* after;
    int beeps;
};

// These rows run in a field of 0..255 with length 3. 25 behind 1 makes 125 and goes in, while 99
// behind 3 would make 399. A paste is taken whole or not at all: 1234 is not cut down to 123, and
// 2a does not leave its 2 behind. Each refusal beeps once, however many characters were pasted.
const PasteCase PasteCases[] = {
    {"DigitsGoIn", "1", 1, "25", "125", 0},
    {"LettersRefused", "1", 1, "2a", "1", 1},
    {"ResultAboveMaximumRefused", "3", 1, "99", "3", 1},
    {"ResultBeyondLengthRefusedWhole", "", 0, "1234", "", 1},
    {"ZeroInFrontStands", "5", 0, "0", "05", 0},
    {"MinusRefused", "", 0, "-5", "", 1},
    {"LineBreakRefused", "", 0, "12\n", "", 1},
    {"BlankRefused", "", 0, " 12", "", 1},
};

void PrintTo(const PasteCase& row, std::ostream* stream)
{
    *stream << row.name << ": \"" << row.pasted << "\" into \"" << row.before << '"';
}

// Deriving from NumericEditTest gives the rows its field and Bind, so that only the parameter is
// added here.
class NumericPaste : public NumericEditTest, public testing::WithParamInterface<PasteCase>
{
};

TEST_P(NumericPaste, PastedTextMustMakeAnAdmittedText)
{
    const PasteCase& row = GetParam();
    QLineEdit* edit = Bind(0, 255, 3);
    SetText(edit, row.before, row.caret);
    QGuiApplication::clipboard()->setText(row.pasted);

    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);

    EXPECT_EQ(edit->text(), row.after);
    EXPECT_EQ(beep.Count(), row.beeps);
}

INSTANTIATE_TEST_SUITE_P(Rows, NumericPaste, testing::ValuesIn(PasteCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(NumericEditTest, PasteOverASelectionIsJudgedByTheResult)
{
    QLineEdit* edit = Bind(0, 255, 3);
    SetText(edit, "255");
    edit->setSelection(1, 2);
    // The two selected fives give way to 00, so the result is 200. The three digits fit the length
    // only because the selection is taken off first.
    QGuiApplication::clipboard()->setText("00");
    QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(edit->text(), "200");
    EXPECT_EQ(beep.Count(), 0);

    edit->setSelection(0, 1);
    // 3 in place of the selected 2 would make 300, above the maximum, so the text and the
    // selection come back.
    QGuiApplication::clipboard()->setText("3");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "200");
    EXPECT_EQ(edit->selectedText(), "2");
    EXPECT_EQ(beep.Count(), 1);
}

} // namespace
} // namespace ndis
