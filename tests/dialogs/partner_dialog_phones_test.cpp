/*
 * Tests the phone number list, the profile box and the Enter key of the partner dialog. Each test
 * opens the dialog on a partner of the fixture's session, or on none for a new one, and works it
 * with real clicks and keys. The phone number and profile dialogs are replaced by doubles that
 * record what they were handed and can run a test's own onRun. Two kinds of state are kept apart:
 * phone numbers are edited in a working copy that reaches the partner with OK, while profile
 * changes go straight into the session's configuration and survive a cancel.
 */
#include "config/partner_rules.h"
#include "dialogs/partner_dialog_fixture.h"
#include "gui/drawing.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>

#include <ostream>

namespace ndis {
namespace {

// Clicks go to the viewport, because that child widget receives a list's mouse events and
// visualItemRect gives its coordinates. The list takes the focus first, since the default button
// depends on it.
void SelectRow(ListBox* list, int row)
{
    list->setFocus();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

struct ButtonsCase
{
    const char* name;
    const char* partner; // null for a new one
    bool select;         // the first row
    bool editors;
    bool newEnabled;
    bool othersEnabled; // Copy and Modify
    bool deleteEnabled;
    int defaultButton; // while the list has the focus
};

void PrintTo(const ButtonsCase& row, std::ostream* out)
{
    *out << row.name;
}

// The last row opens without a phone number dialog: New, Copy and Modify are then disabled, yet
// Modify is still the default button while a row is selected. Delete needs no dialog, just a
// selected row.
const ButtonsCase ButtonsCases[] = {
    {"EmptyList", nullptr, false, true, true, false, false, PartnerPhoneNew},
    {"NoRowSelected", "Berlin", false, true, true, false, false, PartnerPhoneNew},
    {"RowSelected", "Berlin", true, true, true, true, true, PartnerPhoneModify},
    {"WithoutPhoneNumberDialog", "Berlin", true, false, false, false, true, PartnerPhoneModify},
};

class PhoneListButtons : public PartnerDialogTest, public testing::WithParamInterface<ButtonsCase>
{
};

TEST_P(PhoneListButtons, FollowTheSelection)
{
    const ButtonsCase& row = GetParam();
    Open(row.partner ? Host(row.partner) : nullptr, row.editors);
    PhoneList()->setFocus();
    if (row.select) {
        SelectRow(PhoneList(), 0);
    }
    EXPECT_EQ(Button(PartnerPhoneNew)->isEnabled(), row.newEnabled);
    EXPECT_EQ(Button(PartnerPhoneCopy)->isEnabled(), row.othersEnabled);
    EXPECT_EQ(Button(PartnerPhoneModify)->isEnabled(), row.othersEnabled);
    EXPECT_EQ(Button(PartnerPhoneDelete)->isEnabled(), row.deleteEnabled);
    EXPECT_TRUE(Button(row.defaultButton)->isDefault());
    Leave();
    EXPECT_TRUE(Button(ButtonOk)->isDefault());
}

INSTANTIATE_TEST_SUITE_P(Rows, PhoneListButtons, testing::ValuesIn(ButtonsCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Adds a number at the end of the working list, as the phone number dialog does on OK.
DialogResult AppendNumber(PhoneNumbers& working, Session& session, const char* number)
{
    // The reference is to the new last element of the working list. The session gets a pointer
    // into that list, so it holds good only while the element stays where it is.
    PhoneNumberEntry& entry = working.emplace_back();
    entry.number = number;
    entry.direction = DirIncoming;
    session.PhoneNumberToSelect = &entry;
    return DialogResult::Ok;
}

// The rows are sorted for display while the stored list keeps the order of adding: s2, S1, 3 and
// then the new 0 show as 0, 3, S1, s2. PhoneNumberToSelect leads the dialog to row 0, although the
// entry is last in the working list.
TEST_F(PartnerDialogTest, RowsSortedByTextWhileOkStoresTheListOrder)
{
    HostRecord* berlin = Host("Berlin");
    berlin->phoneNumbers.clear();
    for (const char* number : {"s2", "S1", "3"}) {
        berlin->phoneNumbers.push_back({DirIncoming | DirOutgoing, number});
    }
    phoneEditor.onRun = [this](PhoneNumbers& working, PhoneNumberEntry*) {
        return AppendNumber(working, session, "0");
    };
    Open(berlin);
    EXPECT_EQ(PhoneRows(), (QStringList{"3", "S1", "s2"}));
    Click(PartnerPhoneNew);
    EXPECT_EQ(PhoneRows(), (QStringList{"0", "3", "S1", "s2"}));
    EXPECT_EQ(PhoneList()->currentRow(), 0);
    EXPECT_EQ(FocusedId(), PartnerPhoneList);
    EXPECT_TRUE(Button(PartnerPhoneModify)->isDefault());
    Click(ButtonOk);
    std::vector<std::string> stored;
    for (const PhoneNumberEntry& entry : berlin->phoneNumbers) {
        stored.emplace_back(std::string_view(entry.number));
    }
    EXPECT_EQ(stored, (std::vector<std::string>{"s2", "S1", "3", "0"}));
}

// act brings the dialog to the point where it opens the phone number dialog; the members after it
// are what that dialog must be handed.
struct RunCase
{
    const char* name;
    std::function<void(PartnerDialogTest&)> act;
    const char* entry; // the number of the entry handed over, null for none
    bool isCopy;
    bool incoming;
    bool outgoing;
};

void PrintTo(const RunCase& row, std::ostream* out)
{
    *out << row.name;
}

// Berlin's rows: 030123 for both directions, then 030999 outgoing only.
const RunCase RunCases[] = {
    {"NewTakesTheCallDirections",
     [](PartnerDialogTest& t) {
         // Clicked before New, this leaves the expected directions of a new number at incoming
         // only.
         t.Click(PartnerEstablishCalls);
         t.Click(PartnerPhoneNew);
     },
     nullptr, false, true, false},
    {"CopyMirrorsTheDirections",
     [](PartnerDialogTest& t) {
         // 030999 is outgoing only and its copy is offered as incoming only: a copy swaps the
         // directions, which Modify does not.
         SelectRow(t.PhoneList(), 1);
         t.Click(PartnerPhoneCopy);
     },
     "030999", true, true, false},
    {"CopyOfBothStaysBoth",
     [](PartnerDialogTest& t) {
         SelectRow(t.PhoneList(), 0);
         t.Click(PartnerPhoneCopy);
     },
     "030123", true, true, true},
    {"ModifyKeepsTheDirections",
     [](PartnerDialogTest& t) {
         SelectRow(t.PhoneList(), 1);
         t.Click(PartnerPhoneModify);
     },
     "030999", false, false, true},
    {"DoubleClickModifies",
     [](PartnerDialogTest& t) {
         SelectRow(t.PhoneList(), 0); // the first click of the two
         QTest::mouseDClick(t.PhoneList()->viewport(), Qt::LeftButton, {},
                            t.PhoneList()->visualItemRect(t.PhoneList()->item(0)).center());
     },
     "030123", false, true, true},
};

class PhoneNumberRuns : public PartnerDialogTest, public testing::WithParamInterface<RunCase>
{
};

TEST_P(PhoneNumberRuns, OpenThePhoneNumberDialogOnTheWorkingList)
{
    const RunCase& row = GetParam();
    Open(Host("Berlin"));
    row.act(*this);
    ASSERT_EQ(phoneEditor.runs.size(), 1u);
    const PhoneNumberEditorDouble::Run_& run = phoneEditor.runs[0];
    if (row.entry) {
        ASSERT_NE(run.entry, nullptr);
        EXPECT_EQ(run.entry->number, row.entry);
        // An entry of the working copy, never the partner's own.
        for (const PhoneNumberEntry& own : Host("Berlin")->phoneNumbers) {
            EXPECT_NE(run.entry, &own);
        }
    } else {
        EXPECT_EQ(run.entry, nullptr);
    }
    EXPECT_EQ(run.isCopy, row.isCopy);
    EXPECT_EQ(run.incoming, row.incoming);
    EXPECT_EQ(run.outgoing, row.outgoing);
}

INSTANTIATE_TEST_SUITE_P(Rows, PhoneNumberRuns, testing::ValuesIn(RunCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Berlin has two rows, so most of the list is below them.
TEST_F(PartnerDialogTest, ClicksWhereNoRowIsKeepThePhoneNumberSelected)
{
    Open(Host("Berlin"));
    SelectRow(PhoneList(), 1);
    // Three pixels above the viewport's lower edge. The ASSERT after it makes sure that no row
    // reaches so far down; otherwise the clicks would hit a row and prove nothing.
    const QPoint belowTheRows(5, PhoneList()->viewport()->height() - 3);
    ASSERT_FALSE(PhoneList()->indexAt(belowTheRows).isValid());
    QTest::mouseClick(PhoneList()->viewport(), Qt::LeftButton, {}, belowTheRows);
    QTest::mouseDClick(PhoneList()->viewport(), Qt::LeftButton, {}, belowTheRows);
    QTest::mouseRelease(PhoneList()->viewport(), Qt::LeftButton, {}, belowTheRows);

    EXPECT_TRUE(PhoneList()->item(1)->isSelected());
    for (const int id : {PartnerPhoneCopy, PartnerPhoneDelete, PartnerPhoneModify}) {
        EXPECT_TRUE(Button(id)->isEnabled()) << id;
    }
    EXPECT_TRUE(Button(PartnerPhoneModify)->isDefault());
    EXPECT_TRUE(phoneEditor.runs.empty());
}

// Tab from the protocol box brings the focus in with the first row current but not selected.
TEST_F(PartnerDialogTest, HomeSelectsThePhoneNumberItLandsOn)
{
    Open(Host("Berlin"));
    Control<QWidget>(PartnerProtocol)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(FocusedId(), PartnerPhoneList);
    EXPECT_TRUE(PhoneList()->selectedItems().isEmpty());
    // The current row is already 0 and Home does not change it, so selecting cannot hang on a
    // change of the current row alone.
    QTest::keyClick(PhoneList(), Qt::Key_Home);
    EXPECT_TRUE(PhoneList()->item(0)->isSelected());
    EXPECT_TRUE(Button(PartnerPhoneModify)->isEnabled());
    EXPECT_TRUE(Button(PartnerPhoneModify)->isDefault());
}

// Deleting works on the dialog's own copy and asks no question. After the first delete row 0 is
// selected again, which is what lets the second click work; Berlin keeps both numbers because OK
// is never pressed.
TEST_F(PartnerDialogTest, DeleteTakesTheRowAwayAndSelectsTheOneBelow)
{
    Open(Host("Berlin"));
    SelectRow(PhoneList(), 0);
    Click(PartnerPhoneDelete);
    EXPECT_EQ(PhoneRows(), QStringList{"030999"});
    EXPECT_EQ(PhoneList()->currentRow(), 0);
    EXPECT_TRUE(PhoneList()->item(0)->isSelected());
    Click(PartnerPhoneDelete);
    EXPECT_EQ(PhoneList()->count(), 0);
    EXPECT_FALSE(Button(PartnerPhoneDelete)->isEnabled());
    EXPECT_FALSE(Button(PartnerPhoneCopy)->isEnabled());
    EXPECT_FALSE(Button(PartnerPhoneModify)->isEnabled());
    EXPECT_TRUE(fakes.messages.shown.empty());
    EXPECT_EQ(Host("Berlin")->phoneNumbers.size(), 2u);
}

// The numbers go to Hamburg while Berlin is open, so the limit counts other partners' numbers too:
// 298 and Berlin's two make 300. New and Copy would add one and are refused before their dialog
// opens; Modify adds none and goes through.
TEST_F(PartnerDialogTest, ThreeHundredNumbersRefuseNewAndCopyButNotModify)
{
    for (int i = 0; i < 298; ++i) {
        Host("Hamburg")->phoneNumbers.push_back({DirIncoming, std::to_string(i)});
    }
    Open(Host("Berlin"));
    SelectRow(PhoneList(), 0);
    Click(PartnerPhoneNew);
    Click(PartnerPhoneCopy);
    Click(PartnerPhoneModify);
    EXPECT_EQ(fakes.messages.Ids(),
              (std::vector<int>{TextTooManyPhoneNumbers, TextTooManyPhoneNumbers}));
    EXPECT_EQ(fakes.messages.shown[0].message.text, FormatString(TextTooManyPhoneNumbers, 300));
    EXPECT_EQ(fakes.messages.shown[0].icon, MessageIcon::Information);
    ASSERT_EQ(phoneEditor.runs.size(), 1u);
    EXPECT_FALSE(phoneEditor.runs[0].isCopy);
}

// Default is listed although no profile record stands behind it yet, and it is recognised in lower
// case too; it can be modified but not deleted.
TEST_F(PartnerDialogTest, BuiltInDefaultGetsItsRecordWhenModified)
{
    Open(Host("Berlin"));
    QStringList listed;
    for (int i = 0; i < Combo(PartnerProfile)->count(); ++i) {
        listed << Combo(PartnerProfile)->itemText(i);
    }
    EXPECT_EQ(listed, (QStringList{"Default", "Fast"}));
    TypeInto(PartnerProfile, QStringLiteral("default"));
    EXPECT_TRUE(Button(PartnerProfileModify)->isEnabled());
    EXPECT_FALSE(Button(PartnerProfileDelete)->isEnabled());
    EXPECT_TRUE(Button(PartnerProfileModify)->isDefault());
    // This click appends the missing record, spelled Default whatever was typed, and hands the
    // profile dialog its address.
    Click(PartnerProfileModify);

    ASSERT_EQ(profileEditor.runs.size(), 1u);
    ASSERT_NE(profileEditor.runs[0].profile, nullptr);
    EXPECT_EQ(profileEditor.runs[0].profile->name, "Default");
    EXPECT_EQ(profileEditor.runs[0].profile, &session.Config.profiles.back());
    EXPECT_EQ(profileEditor.runs[0].profile->maxConn, 1);
    EXPECT_EQ(session.Config.profiles.size(), 2u); // stays, though the profile dialog cancelled
}

TEST_F(PartnerDialogTest, EnterInTheProfileBoxOpensTheProfileNamedInAnyCase)
{
    Open(Host("Hamburg"));
    TypeInto(PartnerProfile, QStringLiteral("FAST"));
    EXPECT_TRUE(Button(PartnerProfileModify)->isEnabled());
    EXPECT_TRUE(Button(PartnerProfileDelete)->isEnabled());
    // Return works through the default button, which is Modify for a known name. The box keeps
    // FAST as typed; only the lookup ignores case.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(profileEditor.runs.size(), 1u);
    EXPECT_EQ(profileEditor.runs[0].profile, &session.Config.profiles.front());
    EXPECT_EQ(Combo(PartnerProfile)->currentText(), "FAST");
}

TEST_F(PartnerDialogTest, NewProfileIsShownAndModifiedWithEnter)
{
    // Stands in for the profile dialog. A null profile asks for a new one, which is added to the
    // configuration and reported through LastCommittedProfile; the later run on an existing
    // profile just cancels.
    profileEditor.onRun = [this](ProfileRecord* profile) {
        if (profile) {
            return DialogResult::Cancel;
        }
        ProfileRecord& added = session.Config.profiles.emplace_back();
        InitProfileRecord(added);
        added.name = "Slow";
        session.LastCommittedProfile = &added;
        session.Config.changed = true;
        return DialogResult::Ok;
    };
    Open(nullptr);
    TypeInto(PartnerName, QStringLiteral("Munich"));
    // Sl is only the beginning of a name, and Slow does not exist yet, so New is the default and
    // gets both typed texts along.
    TypeInto(PartnerProfile, QStringLiteral("Sl"));
    EXPECT_TRUE(Button(PartnerProfileNew)->isDefault());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(profileEditor.runs.size(), 1u);
    EXPECT_EQ(profileEditor.runs[0].profileBoxText, "Sl");
    EXPECT_EQ(profileEditor.runs[0].partnerNameText, "Munich");
    EXPECT_EQ(Combo(PartnerProfile)->currentText(), "Slow");
    EXPECT_EQ(FocusedId(), PartnerProfile);
    EXPECT_TRUE(Button(PartnerProfileModify)->isDefault());
    // The dialog has used the pointer and cleared it, so a later run cannot pick up an old result.
    EXPECT_EQ(session.LastCommittedProfile, nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(profileEditor.runs.size(), 2u);
    EXPECT_EQ(profileEditor.runs[1].profile->name, "Slow");
}

TEST_F(PartnerDialogTest, DeletedProfileGivesWayToDefaultAtOnceForEveryPartner)
{
    // Twelve more partners name the profile fast while its record is Fast, so the replacement must
    // ignore case to reach them.
    for (int i = 0; i < 12; ++i) {
        HostRecord& host = session.Config.hosts.emplace_back();
        InitHostRecord(host);
        host.name = "P" + std::to_string(i);
        host.profile = "fast";
    }
    // Looked up after the loop, because adding hosts may move the records and leave an earlier
    // pointer dangling.
    HostRecord* berlin = Host("Berlin");
    // Built before the dialog deletes anything, while front() still is the profile in question.
    const Message expected =
        ProfileDeletionQuestion(session.Config, session.Config.profiles.front(), berlin);
    Open(berlin);
    // Answers are taken in order: the first click gets No and leaves the profile, the second gets
    // Yes and removes it.
    fakes.messages.Answer(MessageAnswer::No);
    fakes.messages.Answer(MessageAnswer::Yes);
    Click(PartnerProfileDelete);
    EXPECT_EQ(session.Config.profiles.size(), 1u);
    Click(PartnerProfileDelete);

    ASSERT_EQ(fakes.messages.Ids(),
              (std::vector<int>{TextDeleteProfileQuestion, TextDeleteProfileQuestion}));
    const MessageBox& question = fakes.messages.shown[0];
    EXPECT_EQ(question.icon, MessageIcon::Question);
    EXPECT_EQ(question.buttons, MessageButtons::YesNo);
    EXPECT_EQ(question.defaultButton, MessageAnswer::No);
    EXPECT_EQ(question.message, expected);
    EXPECT_TRUE(session.Config.profiles.empty());
    EXPECT_EQ(Combo(PartnerProfile)->currentText(), "Default");
    EXPECT_EQ(FocusedId(), PartnerProfile);
    // Escape cancels the partner dialog but does not bring the profile back: the deletion went
    // straight into the configuration and marked it changed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(session.Config.changed);
    for (const HostRecord& host : session.Config.hosts) {
        EXPECT_NE(host.profile, "fast") << host.name;
        EXPECT_NE(host.profile, "Fast") << host.name;
    }
    EXPECT_EQ(berlin->profile, "Default");
}

TEST_F(PartnerDialogTest, WithoutTheirDialogsOnlyTheDeleteButtonsWork)
{
    Open(Host("Berlin"), false);
    EXPECT_FALSE(Button(PartnerProfileNew)->isEnabled());
    EXPECT_FALSE(Button(PartnerProfileModify)->isEnabled());
    EXPECT_TRUE(Button(PartnerProfileDelete)->isEnabled());
    fakes.messages.Answer(MessageAnswer::Yes);
    Click(PartnerProfileDelete);
    EXPECT_TRUE(session.Config.profiles.empty());
    SelectRow(PhoneList(), 0);
    Click(PartnerPhoneDelete);
    EXPECT_EQ(PhoneList()->count(), 1);
}

struct EnterCase
{
    const char* name;
    std::function<void(PartnerDialogTest&)> focus;
    const char* does; // "ok", "cancel", "profile", "new profile", "phone", "new phone"
};

void PrintTo(const EnterCase& row, std::ostream* out)
{
    *out << row.name;
}

// Fas is the beginning of Fast but no profile's name, so Enter means New there. The two rows named
// AfterLeaving show that Enter goes back to meaning OK once the focus has moved on.
const EnterCase EnterCases[] = {
    {"NameField", [](PartnerDialogTest& t) { t.Edit(PartnerName)->setFocus(); }, "ok"},
    {"ServiceBox", [](PartnerDialogTest& t) { t.Combo(PartnerService)->setFocus(); }, "ok"},
    {"CancelButton", [](PartnerDialogTest& t) { t.Button(ButtonCancel)->setFocus(); }, "cancel"},
    {"ProfileBoxWithKnownName", [](PartnerDialogTest& t) { t.Combo(PartnerProfile)->setFocus(); },
     "profile"},
    {"ProfileBoxWithNewName",
     [](PartnerDialogTest& t) { t.TypeInto(PartnerProfile, QStringLiteral("Fas")); },
     "new profile"},
    {"PhoneListWithSelection", [](PartnerDialogTest& t) { SelectRow(t.PhoneList(), 0); }, "phone"},
    {"PhoneListWithoutSelection", [](PartnerDialogTest& t) { t.PhoneList()->setFocus(); },
     "new phone"},
    {"AfterLeavingTheList",
     [](PartnerDialogTest& t) {
         SelectRow(t.PhoneList(), 0);
         t.Check(PartnerCallback)->setFocus();
     },
     "ok"},
    {"AfterLeavingTheProfileBox",
     [](PartnerDialogTest& t) {
         t.Combo(PartnerProfile)->setFocus();
         t.Combo(PartnerProtocol)->setFocus();
     },
     "ok"},
};

class EnterKey : public PartnerDialogTest, public testing::WithParamInterface<EnterCase>
{
};

TEST_P(EnterKey, DoesWhatTheFocusedControlMeans)
{
    const EnterCase& row = GetParam();
    Open(Host("Berlin"));
    row.focus(*this);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    const std::string does = row.does;
    EXPECT_EQ(dialog->isVisible(), does != "ok" && does != "cancel");
    if (does == "ok" || does == "cancel") {
        EXPECT_EQ(dialog->result(),
                  static_cast<int>(does == "ok" ? DialogResult::Ok : DialogResult::Cancel));
    }
    // Both "profile" and "new profile" end with profile, so ends_with covers either; the null
    // check below tells them apart. The phone texts work the same way.
    ASSERT_EQ(profileEditor.runs.size(), does.ends_with("profile") ? 1u : 0u);
    if (!profileEditor.runs.empty()) {
        EXPECT_EQ(profileEditor.runs[0].profile == nullptr, does == "new profile");
    }
    ASSERT_EQ(phoneEditor.runs.size(), does.ends_with("phone") ? 1u : 0u);
    if (!phoneEditor.runs.empty()) {
        EXPECT_EQ(phoneEditor.runs[0].entry == nullptr, does == "new phone");
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, EnterKey, testing::ValuesIn(EnterCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(PartnerDialogTest, RowsShowTheirDirectionUnderItsHeadingAndTheSelectionAsAFrame)
{
    session.LoadBitmaps();
    HostRecord* berlin = Host("Berlin");
    berlin->phoneNumbers.clear();
    berlin->phoneNumbers.push_back({DirIncoming, "1"});
    berlin->phoneNumbers.push_back({DirOutgoing, "2"});
    berlin->phoneNumbers.push_back({DirIncoming | DirOutgoing, "3"});
    Open(berlin);
    SelectRow(PhoneList(), 1);
    const QImage picture = PhoneList()->viewport()->grab().toImage();
    // 101 dialog units turned into pixels: the left edge of the picture column within a row.
    const int boxLeft = DialogUnitRect(*dialog, 0, 0, 101, 0).width();

    for (int row = 0; row < 3; ++row) {
        const QRect rect = PhoneList()->visualItemRect(PhoneList()->item(row));
        const QImage& bitmap = session.DirectionBitmaps[static_cast<std::size_t>(row)];
        // Centred in a box 42 pixels wide: a picture of 20 pixels would start (42 - 20) / 2 = 11
        // pixels in.
        const QPoint corner(rect.left() + boxLeft + (42 - bitmap.width()) / 2,
                            rect.top() + (rect.height() - bitmap.height()) / 2);
        int same = 0;
        for (int y = 0; y < bitmap.height(); ++y) {
            for (int x = 0; x < bitmap.width(); ++x) {
                // RGB_MASK drops the alpha byte, so two pixels are the same when their colours
                // are; each match adds 1, and the whole picture must match.
                same += (picture.pixel(corner + QPoint(x, y)) & RGB_MASK) ==
                        (bitmap.pixel(x, y) & RGB_MASK);
            }
        }
        EXPECT_EQ(same, bitmap.width() * bitmap.height()) << row;
        const QRgb cornerPixel = picture.pixel(rect.topLeft()) & RGB_MASK;
        // The corner pixel belongs to the frame: black on the selected row 1, white on the others.
        EXPECT_EQ(cornerPixel, (row == 1 ? qRgb(0, 0, 0) : qRgb(255, 255, 255)) & RGB_MASK) << row;
    }

    // The pictures sit under the heading "Direction", whose box holds their centre.
    const QLabel* heading = nullptr;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->text() == QStringLiteral("Direction")) {
            heading = label;
        }
    }
    ASSERT_NE(heading, nullptr);
    // Half of the 42 pixels is 21. mapTo turns the viewport's x into dialog coordinates, so it can
    // be held against the label's geometry.
    const int centre = PhoneList()->viewport()->mapTo(dialog.get(), QPoint(boxLeft + 21, 0)).x();
    EXPECT_GT(centre, heading->geometry().left());
    EXPECT_LT(centre, heading->geometry().right());
}

// Where in the row the picture is shown whole, -1 when it is nowhere.
int PictureAt(const QImage& shown, const QRect& row, const QImage& bitmap)
{
    // Only the horizontal place is searched; vertically the picture must be centred in the row.
    const int top = row.top() + (row.height() - bitmap.height()) / 2;
    // Starts at the row's left edge and goes on while the picture still fits, so one cut off by
    // the right edge gives -1.
    for (int left = row.left(); left + bitmap.width() <= shown.width(); ++left) {
        bool whole = true;
        for (int y = 0; y < bitmap.height() && whole; ++y) {
            for (int x = 0; x < bitmap.width() && whole; ++x) {
                whole =
                    (shown.pixel(left + x, top + y) & RGB_MASK) == (bitmap.pixel(x, y) & RGB_MASK);
            }
        }
        if (whole) {
            return left;
        }
    }
    return -1;
}

// The tooltip that resting the mouse on the row shows; empty for none.
QString TipOfRow(ListBox& list, int row)
{
    const QPoint at = list.visualItemRect(list.item(row)).center();
    // A help event sent straight to the viewport replaces the wait for a resting mouse; sendEvent
    // returns after it has been handled, so the tip can be read next.
    QHelpEvent rest(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
    QApplication::sendEvent(list.viewport(), &rest);
    const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    // Hiding can lag behind hideText, and a tip still showing would be taken for the next row's.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    return tip;
}

// Five numbers need the scroll bar; the longest has 25 characters, more than fit before the
// picture.
TEST_F(PartnerDialogTest, WithTheScrollBarPicturesStayWholeAndALongNumberIsCutWithATip)
{
    session.LoadBitmaps();
    HostRecord* berlin = Host("Berlin");
    berlin->phoneNumbers.clear();
    const char* longNumber = "0049301234567890123456789";
    // Sorts first, because it begins with 0, and so becomes row 0; the number 1 becomes row 1.
    berlin->phoneNumbers.push_back({DirOutgoing, longNumber});
    for (const char* number : {"1", "2", "3", "4"}) {
        berlin->phoneNumbers.push_back({DirIncoming | DirOutgoing, number});
    }
    Open(berlin);
    ASSERT_TRUE(PhoneList()->verticalScrollBar()->isVisible());
    const QImage shown = PhoneList()->viewport()->grab().toImage();

    for (const int row : {0, 1}) {
        const QRect rect = PhoneList()->visualItemRect(PhoneList()->item(row));
        // Row 0 is outgoing, picture 1; row 1 goes both ways, picture 2.
        const QImage& bitmap = session.DirectionBitmaps[row == 0 ? 1 : 2];
        const int left = PictureAt(shown, rect, bitmap);
        EXPECT_GE(left, 0) << row;
        EXPECT_LE(left + bitmap.width(), PhoneList()->viewport()->width()) << row;
    }
    EXPECT_EQ(TipOfRow(*PhoneList(), 0), QString::fromLatin1(longNumber));
    EXPECT_EQ(TipOfRow(*PhoneList(), 1), QString());
}

} // namespace
} // namespace ndis
