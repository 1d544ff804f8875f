/*
 * Tests the dialog that adds, changes or copies one phone number in a partner's working list. The
 * fixture fills that list with three numbers, opens the dialog without blocking, and drives its
 * field and boxes by keys and clicks. OK either reports a fault and leaves the list alone, or
 * stores the number and points the session at the entry to select. The last test goes through the
 * editor class instead, which runs the same dialog modally and therefore needs its input arranged
 * beforehand.
 */
#include "dialogs/phone_number_dialog.h"

#include "gui/application_look.h"
#include "gui/drawing.h"
#include "resources/phone_number_template.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "support/fake_platform.h"
#include "support/modal_action.h"
#include "support/picture_check.h"
#include "support/wait_until.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace ndis {
namespace {

// Selects the constructor arguments in Open: New passes no entry, while Modify and Copy pass the
// same entry and differ in the copy flag.
enum class Opened {
    New,
    Modify,
    Copy,
};

// A plain copy of one entry, so that whole lists can be compared with ==, order included.
struct Numbers
{
    std::string number;
    std::uint8_t direction;
    bool operator==(const Numbers&) const = default;
};

// Copies the values out, so a snapshot taken before OK is not affected by what the dialog then
// does to the list.
std::vector<Numbers> Contents(const PhoneNumbers& list)
{
    std::vector<Numbers> contents;
    for (const PhoneNumberEntry& entry : list) {
        contents.push_back({entry.number, entry.direction});
    }
    return contents;
}

class PhoneNumberDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ApplyApplicationLook(*qApp);
        // Set to the context of the calling dialog, so a test can see it replaced on opening and
        // restored afterwards.
        session.CurrentHelpContext = HelpPartner;
        working.push_back({DirIncoming, "0911-1"});
        working.push_back({DirOutgoing, "s12"});
        // The three entries cover incoming, outgoing and both; the mixed case of "s12" and "S99"
        // serves the duplicate checks.
        working.push_back({DirIncoming | DirOutgoing, "S99"});
    }

    void TearDown() override
    {
        // The dialog must be gone before the check for open windows, which would otherwise find
        // it.
        dialog.reset();
        EXPECT_TRUE(fakes.AllAnswersUsed());
        EXPECT_TRUE(NoWindowLeftOpen());
    }

    // Modify and Copy work on "s12".
    PhoneNumberEntry* Edited() { return &*std::next(working.begin()); }

    void Open(Opened opened, bool incoming, bool outgoing)
    {
        PhoneNumberEntry* entry = opened == Opened::New ? nullptr : Edited();
        dialog = std::make_unique<PhoneNumberDialog>(session, fakes.Seams(), working, entry,
                                                     opened == Opened::Copy, incoming, outgoing,
                                                     &partner);
        // open() returns at once, unlike exec(), so the test itself can go on to send input.
        dialog->open();
        // The tests compare the focused control, and focusWidget() is reliable only once the
        // window is active. Callers wrap Open, because a failed ASSERT ends only this function.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    QLineEdit* Field() const { return dialog->control<QLineEdit>(PhoneNumberField); }
    QCheckBox* Incoming() const { return dialog->control<QCheckBox>(PhoneNumberIncoming); }
    QCheckBox* Outgoing() const { return dialog->control<QCheckBox>(PhoneNumberOutgoing); }

    void Enter(const char* text) const
    {
        // Clears by keys before typing, so an empty text really empties the field and all input
        // passes the field's character filter.
        Field()->selectAll();
        QTest::keyClick(Field(), Qt::Key_Backspace);
        QTest::keyClicks(Field(), QString::fromLatin1(text));
    }

    void Click(int id) const { QTest::mouseClick(dialog->control<QWidget>(id), Qt::LeftButton); }

    Session session;
    FakePlatform fakes;
    QDialog partner;
    PhoneNumbers working;
    // Declared last and so destroyed first, before the session, the list and the partner window
    // that were passed to it.
    std::unique_ptr<PhoneNumberDialog> dialog;
};

struct OkCase
{
    const char* name;
    Opened opened;
    // Null and "" differ: null leaves the field as opened, "" erases it.
    const char* typed; // null: as the dialog opened
    StringId message;  // NoTableText: accepted
};

void PrintTo(const OkCase& row, std::ostream* out)
{
    *out << row.name;
}

// Duplicates are compared without regard to case and without the letters n and N, which the reader
// drops. So "n0911-1n" equals the stored "0911-1", and "nN" counts as no number. Modify does not
// compare an entry with itself, so "S12" may replace "s12"; an unchanged Copy is refused.
const OkCase OkCases[] = {
    {"NewEmpty", Opened::New, nullptr, TextNoPhoneNumber},
    {"NewOnlyLettersTheReaderDrops", Opened::New, "nN", TextNoPhoneNumber},
    {"NewLettersWithDigits", Opened::New, "n0911/77-8", NoTableText},
    {"NewDuplicateInOtherCase", Opened::New, "s99", TextPhoneNumberExists},
    {"NewDuplicateOnceTheReaderDropsN", Opened::New, "n0911-1n", TextPhoneNumberExists},
    {"NewFresh", Opened::New, "0911-2", NoTableText},
    {"ModifyUnchanged", Opened::Modify, nullptr, NoTableText},
    {"ModifyOnlyTheCase", Opened::Modify, "S12", NoTableText},
    {"ModifyIntoAnother", Opened::Modify, "0911-1", TextPhoneNumberExists},
    {"ModifyEmptied", Opened::Modify, "", TextNoPhoneNumber},
    {"CopyUnchanged", Opened::Copy, nullptr, TextPhoneNumberExists},
    {"CopyChanged", Opened::Copy, "s13", NoTableText},
};

class PhoneNumberOk : public PhoneNumberDialogTest, public testing::WithParamInterface<OkCase>
{
};

// Every row opens with outgoing as the only direction, so a stored entry must carry DirOutgoing.
TEST_P(PhoneNumberOk, ChecksThenStores)
{
    const OkCase& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(Open(row.opened, false, true));
    if (row.typed) {
        Enter(row.typed);
    }
    // Read before OK, since this text is both what the message quotes and what gets stored:
    // "n0911/77-8" keeps its "n".
    const std::string shown = Field()->text().toStdString();
    const std::vector<Numbers> before = Contents(working);
    Click(ButtonOk);

    if (row.message != NoTableText) {
        ASSERT_EQ(fakes.messages.Ids(), std::vector<int>{row.message});
        EXPECT_EQ(fakes.messages.shown[0].icon, MessageIcon::Information);
        EXPECT_EQ(fakes.messages.shown[0].message.text, FormatString(row.message, shown.c_str()));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), Field());
        // A refusal must leave the list, the selection and the typed text's dialog as they were,
        // with the focus back in the field.
        EXPECT_EQ(Contents(working), before);
        EXPECT_EQ(session.PhoneNumberToSelect, nullptr);
        dialog->reject();
        return;
    }
    EXPECT_TRUE(fakes.messages.shown.empty());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    std::vector<Numbers> expected = before;
    if (row.opened == Opened::Modify) {
        // Index 1 is "s12", the entry being edited. Modify changes it in place, so the position
        // and the address stay the same.
        expected[1] = {shown, DirOutgoing};
        EXPECT_EQ(session.PhoneNumberToSelect, Edited());
    } else {
        // New and Copy append, and the session then points at the new last entry and not at the
        // original.
        expected.push_back({shown, DirOutgoing});
        EXPECT_EQ(session.PhoneNumberToSelect, &working.back());
    }
    EXPECT_EQ(Contents(working), expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, PhoneNumberOk, testing::ValuesIn(OkCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(PhoneNumberDialogTest, NewStartsEmptyInTheFieldWithTheCallersDirections)
{
    ASSERT_NO_FATAL_FAILURE(Open(Opened::New, true, false));
    EXPECT_EQ(session.CurrentHelpContext, HelpPhoneNumber);
    EXPECT_TRUE(Field()->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), Field());
    EXPECT_TRUE(Incoming()->isChecked());
    EXPECT_FALSE(Outgoing()->isChecked());
    // Destroying the dialog puts back the context of the caller.
    dialog.reset();
    EXPECT_EQ(session.CurrentHelpContext, HelpPartner);
}

TEST_F(PhoneNumberDialogTest, AnEntryIsShownWithTheFocusOnOk)
{
    // The stored "s12" is outgoing only, yet both boxes open checked: they follow the arguments
    // and not the entry.
    ASSERT_NO_FATAL_FAILURE(Open(Opened::Copy, true, true));
    EXPECT_EQ(Field()->text(), QStringLiteral("s12"));
    EXPECT_EQ(QApplication::focusWidget(), dialog->control<QPushButton>(ButtonOk));
    EXPECT_TRUE(Incoming()->isChecked());
    EXPECT_TRUE(Outgoing()->isChecked());
    dialog->reject();
}

TEST_F(PhoneNumberDialogTest, AFullLengthNumberShowsFromItsStart)
{
    // Fills all 25 characters the field takes. The caret at 0 keeps the beginning visible if the
    // field is too narrow.
    Edited()->number = "0049-30-12345678/901234-5";
    ASSERT_NO_FATAL_FAILURE(Open(Opened::Modify, false, true));
    EXPECT_EQ(Field()->text().size(), 25);
    EXPECT_EQ(Field()->cursorPosition(), 0);
    dialog->reject();
}

TEST_F(PhoneNumberDialogTest, TheFieldTakesPhoneNumberCharactersUpTo25)
{
    ASSERT_NO_FATAL_FAILURE(Open(Opened::New, true, true));
    // The space and the "x" are refused with a beep each, which leaves 16 characters.
    QTest::keyClicks(Field(), QStringLiteral("0 911/12-3*#@sSnNx"));
    EXPECT_EQ(Field()->text(), QStringLiteral("0911/12-3*#@sSnN"));
    EXPECT_EQ(fakes.beep.Count(), 2);
    // Nine of these ten digits fill the field from 16 to 25; the last one is refused with the
    // third beep.
    QTest::keyClicks(Field(), QStringLiteral("1234567890"));
    EXPECT_EQ(Field()->text(), QStringLiteral("0911/12-3*#@sSnN123456789"));
    EXPECT_EQ(fakes.beep.Count(), 3);
    dialog->reject();
}

// The two boxes before one click and after it.
struct DirectionCase
{
    const char* name;
    bool incoming;
    bool outgoing;
    int clicked;
    bool incomingAfter;
    bool outgoingAfter;
};

void PrintTo(const DirectionCase& row, std::ostream* out)
{
    *out << row.name;
}

// Clearing the only checked box checks the other, so no click ends with neither. The last row
// starts from neither, which the caller may pass, and one click makes it valid.
const DirectionCase DirectionCases[] = {
    {"ClearingOnlyOutgoingChecksIncoming", false, true, PhoneNumberOutgoing, true, false},
    {"ClearingOnlyIncomingChecksOutgoing", true, false, PhoneNumberIncoming, false, true},
    {"ClearingOneOfBothKeepsTheOther", true, true, PhoneNumberIncoming, false, true},
    {"CheckingTheSecondKeepsTheFirst", true, false, PhoneNumberOutgoing, true, true},
    {"CheckingFromNeither", false, false, PhoneNumberIncoming, true, false},
};

class PhoneNumberDirections : public PhoneNumberDialogTest,
                              public testing::WithParamInterface<DirectionCase>
{
};

// OK is pressed too, so the boxes are also checked against the direction bits stored in the entry.
TEST_P(PhoneNumberDirections, OneDirectionStaysChecked)
{
    const DirectionCase& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(Open(Opened::Modify, row.incoming, row.outgoing));
    Click(row.clicked);
    EXPECT_EQ(Incoming()->isChecked(), row.incomingAfter);
    EXPECT_EQ(Outgoing()->isChecked(), row.outgoingAfter);
    Click(ButtonOk);
    EXPECT_EQ(Edited()->direction,
              (row.incomingAfter ? DirIncoming : 0) | (row.outgoingAfter ? DirOutgoing : 0));
}

INSTANTIATE_TEST_SUITE_P(Rows, PhoneNumberDirections, testing::ValuesIn(DirectionCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(PhoneNumberDialogTest, CancelChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(Open(Opened::Modify, false, true));
    Enter("030");
    Click(PhoneNumberIncoming);
    // Taken after typing and clicking but before Cancel; the list must already be unchanged here,
    // since only OK writes to it.
    const std::vector<Numbers> before = Contents(working);
    Click(ButtonCancel);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // Compared with the original values as well, because the snapshot alone would miss a change
    // made while typing.
    EXPECT_EQ(Contents(working), (std::vector<Numbers>{{"0911-1", DirIncoming},
                                                       {"s12", DirOutgoing},
                                                       {"S99", DirIncoming | DirOutgoing}}));
    EXPECT_EQ(session.PhoneNumberToSelect, nullptr);
}

TEST_F(PhoneNumberDialogTest, HelpShowsItsTopicAndTheHeaderIsPainted)
{
    session.LoadBitmaps();
    ASSERT_NO_FATAL_FAILURE(Open(Opened::New, true, true));
    Click(ButtonHelp);
    EXPECT_EQ(fakes.help.Topics(), std::vector<int>{HelpPhoneNumber});
    EXPECT_TRUE(dialog->isVisible());

    EXPECT_TRUE(ShowsPictureCentred(*dialog, DialogUnitRect(*dialog, PhoneNumberHeaderBox),
                                    session.HeaderBitmap, qRgb(192, 192, 192)));
    dialog->reject();
}

TEST_F(PhoneNumberDialogTest, TheEditorRunsTheDialogModally)
{
    PhoneNumberDialogEditor editor(session, fakes.Seams());
    // Prepared before Run, because Run returns only when the dialog has ended and nothing after it
    // could press the buttons.
    ModalAction enter([](QWidget& window) {
        auto* field = ControlById<QLineEdit>(window, PhoneNumberField);
        QTest::keyClicks(field, QStringLiteral("040"));
        QTest::mouseClick(ControlById<QPushButton>(window, ButtonOk), Qt::LeftButton);
    });
    // No entry, not a copy, incoming only: this adds a new number, as the stored "040" confirms.
    EXPECT_EQ(editor.Run(working, nullptr, false, true, false, &partner), DialogResult::Ok);
    EXPECT_TRUE(WaitUntil([&] { return enter.Done(); }));
    EXPECT_EQ(Contents(working).back(), (Numbers{"040", DirIncoming}));
    EXPECT_EQ(session.PhoneNumberToSelect, &working.back());

    ModalAction cancel([](QWidget& window) { static_cast<QDialog&>(window).reject(); });
    EXPECT_EQ(editor.Run(working, Edited(), false, true, false, &partner), DialogResult::Cancel);
    EXPECT_TRUE(WaitUntil([&] { return cancel.Done(); }));
    // The three numbers of the fixture and "040"; the cancelled run added none.
    EXPECT_EQ(working.size(), 4u);
}

} // namespace
} // namespace ndis
