/*
 * Drives a FilteredEdit, bound to a line edit in the test dialog, with typed keys, shortcuts,
 * pasted text and text set by the program. The tests compare the field's text and the number of
 * beeps, since a refused input must both stay out and be heard. Two tables feed the parameterised
 * suites: one probes the borders of each character class, the other types short mixed texts. Bind
 * has to come first in a test, as it creates the edit and attaches the filter to it.
 */
#include "fields/filtered_edit.h"

#include "fields/edit_field_fixture.h"

#include <QClipboard>
#include <QGuiApplication>

#include <ostream>
#include <string>

namespace ndis {
namespace {

class FilteredEditTest : public EditFieldTest
{
protected:
    QLineEdit* Bind(const char* characters, int maxLength = 32767)
    {
        // The edit must exist before the binding, which is given only the dialog and the control's
        // id. The dialog owns the edit.
        QLineEdit* edit = AddEdit(TestEdit, maxLength);
        EXPECT_TRUE(field.BindToControl(&dialog, TestEdit, characters));
        return edit;
    }

    // Shares the base fixture's beep, which is constructed before this member and destroyed after
    // it.
    FilteredEdit field{beep};
};

// Each class against the characters at its borders: the ends of its ranges go in, their
// neighbours in the code page do not.
struct ClassCase
{
    // Also becomes part of the test's name, where googletest takes no blanks or punctuation.
    const char* name;
    const char* characters;
    const char* admitted; // UTF-8
    const char* refused;  // UTF-8, each character typed on its own
};

// googletest calls this to describe a failing row, which then shows its name instead of raw bytes.
void PrintTo(const ClassCase& row, std::ostream* stream)
{
    *stream << row.name;
}

// For HexDigits the refused characters are the ASCII neighbours of its three ranges: / and :
// around 0-9, @ and G around A-F, ` and g around a-f.
const ClassCase ClassCases[] = {
    {"DecimalDigits", DecimalDigits, "0123456789", "/:"},
    {"HexDigits", HexDigits, "09afAF", "/:@G`g"},
    {"LettersAndDigits", LettersAndDigits,
     "azAZ09\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xC3\x84\xC3\x96\xC3\x9C",
     "@[`{/: _\xC3\x80\xC3\xA9\xC3\x9E\xC3\xA0\xC3\xBF\xC3\x9D\xC2\xB5"},
    {"PhoneNumberChars", PhoneNumberChars, "0123456789sS*#-/@nN", ")+\"$,.?A rtRTmoMO"},
};

class CharacterClassBorders : public FilteredEditTest, public testing::WithParamInterface<ClassCase>
{
};

TEST_P(CharacterClassBorders, AdmitTheClassAndRefuseItsNeighbours)
{
    const ClassCase& row = GetParam();
    QLineEdit* edit = Bind(row.characters);

    Type(edit, QString::fromUtf8(row.admitted));
    EXPECT_EQ(edit->text(), QString::fromUtf8(row.admitted));
    EXPECT_EQ(beep.Count(), 0);

    const QString refused = QString::fromUtf8(row.refused);
    // Typed one at a time into an emptied field, so a character that slips in is named by its own
    // failure and cannot hide behind another.
    for (const QChar character : refused) {
        edit->clear();
        Type(edit, QString(character));
        EXPECT_EQ(edit->text(), QString()) << QString(character).toStdString();
    }
    // The beeps add up over the whole loop, one for each refused character: the two in the
    // DecimalDigits row give 2.
    EXPECT_EQ(beep.Count(), refused.size());
}

INSTANTIATE_TEST_SUITE_P(Rows, CharacterClassBorders, testing::ValuesIn(ClassCases),
                         [](const auto& row) { return std::string(row.param.name); });

struct TypingCase
{
    const char* name;
    const char* characters; // null: no class
    const char* typed;      // UTF-8
    const char* after;      // UTF-8
    // One beep is expected for each refused character: "00A0c9fFgG" loses g and G, which makes 2.
    int beeps;
};

// The umlaut literals are split before the e because a hex escape takes in every hex digit that
// follows it. In the last row the four-byte sequence is one code point, which Type sends as one
// key press, so it costs one beep and not two.
const TypingCase TypingCases[] = {
    {"LetterRefusedInX121Address", DecimalDigits, "12a3", "123", 1},
    {"BlankRefusedInPhoneNumber", PhoneNumberChars, "0 30", "030", 1},
    {"PhoneNumberSigns", PhoneNumberChars, "0911/123-4*#@sSnN", "0911/123-4*#@sSnN", 0},
    {"HexDigitsBothCases", HexDigits, "00A0c9fFgG", "00A0c9fF", 2},
    {"UmlautsAreLetters", LettersAndDigits,
     "Gr\xC3\xBC\xC3\x9F"
     "e\xC3\x84",
     "Gr\xC3\xBC\xC3\x9F"
     "e\xC3\x84",
     0},
    {"EuroIsNoLetter", LettersAndDigits, "a\xE2\x82\xAC", "a", 1},
    {"AccentOutsideTheClass", LettersAndDigits, "\xC3\xA9", "", 1},
    {"MinusIsNoLetter", LettersAndDigits, "a-b", "ab", 1},
    {"WithoutClassEuroGoesIn", nullptr, "5 \xE2\x82\xAC!", "5 \xE2\x82\xAC!", 0},
    {"WithoutClassOutsideWindows1252Refused", nullptr, "A\xC4\x80Z\xF0\x9F\x98\x80", "AZ", 2},
};

void PrintTo(const TypingCase& row, std::ostream* stream)
{
    *stream << row.name << ": \"" << row.typed << '"';
}

class FilteredTyping : public FilteredEditTest, public testing::WithParamInterface<TypingCase>
{
};

TEST_P(FilteredTyping, AdmitsOnlyTheClass)
{
    const TypingCase& row = GetParam();
    QLineEdit* edit = Bind(row.characters);

    Type(edit, QString::fromUtf8(row.typed));

    EXPECT_EQ(edit->text(), QString::fromUtf8(row.after));
    EXPECT_EQ(beep.Count(), row.beeps);
}

INSTANTIATE_TEST_SUITE_P(Rows, FilteredTyping, testing::ValuesIn(TypingCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(FilteredEditTest, EditingKeysWork)
{
    QLineEdit* edit = Bind(DecimalDigits);
    SetText(edit, "12345");
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Home);
    // The Delete key as X11 sends it, with DEL as its text.
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_Delete, QString(QChar(0x7F)), Qt::NoModifier);
    // Backspace left 1234 and Delete at the start left 234. This step puts the caret behind the 2,
    // so the typed 9 gives 2934.
    QTest::keyClick(edit, Qt::Key_Right);
    QTest::keyClicks(edit, "9");
    EXPECT_EQ(edit->text(), "2934");
    // The letters of these shortcuts are not digits, yet with Control held they must select, cut
    // and undo without a beep.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit->selectedText(), "2934");
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "");
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "2934");
    EXPECT_EQ(beep.Count(), 0);
}

// A paste is taken whole or not at all: "12a" leaves the field empty rather than holding 12, and
// beeps once however many characters are wrong.
TEST_F(FilteredEditTest, PasteGoesInOnlyWhenEveryCharacterWould)
{
    struct Row
    {
        const char* pasted; // UTF-8
        const char* after;
        int beeps;
    };
    const Row rows[] = {
        {"4711", "4711", 0},          {"12a", "", 1}, {"123\n", "", 1}, {"1\t2", "", 1},
        {"\xD9\xA1", "", 1},          // a digit, but not one of the class
        {"12345678901234567", "", 1}, // one more than the field holds
    };
    QLineEdit* edit = Bind(DecimalDigits, 16);
    for (const Row& row : rows) {
        edit->clear();
        // Without this the beeps of earlier rows would be counted again in the next one.
        beep.fields.clear();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(row.pasted));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), row.after) << row.pasted;
        EXPECT_EQ(beep.Count(), row.beeps) << row.pasted;
    }
}

// The filter applies to what the user enters. Text set by the program goes in unchecked, which the
// fixture's SetText relies on.
TEST_F(FilteredEditTest, ProgramSetTextIsNotFiltered)
{
    QLineEdit* edit = Bind(DecimalDigits);
    edit->setText("abc");
    EXPECT_EQ(edit->text(), "abc");
    EXPECT_EQ(beep.Count(), 0);
}

} // namespace
} // namespace ndis
