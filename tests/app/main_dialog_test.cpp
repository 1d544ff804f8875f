/*
 * Works the main window as a user would and checks the list, the buttons, the session, the file on
 * disk and what the platform fakes recorded. Answers to questions and file selections are queued
 * before the click that needs them, and TearDown fails if one is left over. Tests that loop over
 * cases make a new window for each, but session, fakes and editor doubles carry on, so a case
 * clears what an earlier one may have left there. Boxes that are really modal are handled by a
 * ModalAction made before the click.
 */
#include "app/main_dialog_fixture.h"
#include "app/partner_list_model.h"
#include "app/window_placement.h"
#include "config/queries.h"
#include "gui/drawing.h"
#include "gui/template_controls.h"
#include "platform/qt_text.h"
#include "resources/help_topics.h"
#include "resources/local_settings_template.h"
#include "resources/main_template.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "support/modal_action.h"
#include "support/wait_until.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <vector>

namespace ndis {
namespace {

TEST(MainDialogPlacement, FollowsTheExamples)
{
    struct Case
    {
        QSize window;
        QSize screen;
        QPoint corner;
    };
    // The corners fit 0.4 of the free width, and 0.45 of the free height less 25. For 525x355 on
    // 640x480 that is 115 * 0.4 = 46 and 125 * 0.45 - 25 = 31.25, cut to 31. In the last case the
    // window is 50 higher than the screen: -22.5 - 25 = -47.5, which becomes -47, where rounding
    // down would give -48.
    for (const Case& c : {
             Case{{525, 355}, {640, 480}, {46, 31}}, Case{{525, 355}, {800, 600}, {110, 85}},
             Case{{525, 355}, {1024, 768}, {199, 160}},
             Case{{525, 400}, {640, 350}, {46, -47}}, // truncated toward zero, not down
         }) {
        EXPECT_EQ(MainDialogPlacement(c.window, c.screen), c.corner)
            << c.window.width() << "x" << c.window.height() << " on " << c.screen.width();
    }
}

class MainDialogTest : public MainDialogFixture
{
protected:
    QListView& List() const { return *window->control<QListView>(MainPartnerList); }
    QModelIndex Index(int row) const { return List().model()->index(row, 0); }
    QString RowText(int row) const { return Index(row).data().toString(); }
    int Count() const { return List().model()->rowCount(); }
    // The cast to a reference throws if the list has a model of another type, so a test fails
    // there instead of reading through a wrong pointer.
    const PartnerListModel& Model() const
    {
        return dynamic_cast<const PartnerListModel&>(*List().model());
    }
    QPushButton& Button(int id) const { return *window->control<QPushButton>(id); }
    QString Text(int id) const { return window->control<QLabel>(id)->text(); }

    QStringList Rows() const
    {
        QStringList rows;
        for (int row = 0; row < Count(); ++row) {
            rows << RowText(row);
        }
        return rows;
    }

    // The selected row, -1 for none.
    int Selected() const
    {
        const QModelIndexList rows = List().selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.constFirst().row();
    }

    // A list view gets its mouse events through the viewport, and visualRect is in the viewport's
    // coordinates too. The row has to be in view for the click to land on it.
    void ClickRow(int row) const
    {
        QTest::mouseClick(List().viewport(), Qt::LeftButton, {},
                          List().visualRect(Index(row)).center());
    }

    // What a person's double click delivers: a click, then the double click and its release.
    void DoubleClick(QPoint point) const
    {
        QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(List().viewport(), Qt::LeftButton, {}, point);
        QTest::mouseRelease(List().viewport(), Qt::LeftButton, {}, point);
    }

    // What the window looks like with no partner selected: nothing to delete or modify, and Enter
    // belongs to OK. It holds after the start as well as after the last partner is gone.
    void ExpectNoSelectionState() const
    {
        EXPECT_EQ(Selected(), -1);
        EXPECT_FALSE(Button(MainDelete).isEnabled());
        EXPECT_FALSE(Button(MainModify).isEnabled());
        EXPECT_TRUE(Button(ButtonOk).isDefault());
    }

    static QString Yes() { return FromCp1252(StringText(TextChangedYes)); }
    static QString No() { return FromCp1252(StringText(TextChangedNo)); }
};

// The formula takes the outer size: once the window is framed it stands where the frame's size
// puts it, not where its client size would.
TEST_F(MainDialogTest, IsPlacedByItsOuterSizeOnceFramed)
{
    Open(WriteFile("ndis.cfg", ThreePartners));
    const QSize outer = window->frameGeometry().size();
    // Without a frame the outer and the client size are the same, and the test could not tell
    // which of them was used.
    ASSERT_NE(outer, window->size()) << "this platform draws no frame";
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // Two different sizes may still be cut to the same corner, so the corners themselves have to
    // differ before the check means anything.
    ASSERT_NE(MainDialogPlacement(outer, screen), MainDialogPlacement(window->size(), screen));
    const QPoint wanted = MainDialogPlacement(outer, screen);
    // The frame may be added a while after the window is shown, so the position is polled for up
    // to two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->pos() == wanted; }, 2000))
        << window->pos().x() << "," << window->pos().y();

    // Moved by the user afterwards, it stays where it was put.
    window->move(10, 20);
    window->repaint();
    // Leaves time for a second placement, if one were still to come, before the position is
    // checked.
    QTest::qWait(20);
    EXPECT_EQ(window->pos(), QPoint(10, 20));
}

TEST_F(MainDialogTest, StartsInOrderAndListsPartnersSortedIgnoringCase)
{
    const std::string path = WriteFile("ndis.cfg", ThreePartners);
    Open(path);

    // Comparing the whole list also shows that the step ran just once.
    EXPECT_EQ(startSteps, std::vector<std::string>{"discovery"});
    EXPECT_EQ(window->windowTitle(), FromCp1252(StringText(TextProgramCaption)));
    EXPECT_FALSE(session.LogoBitmap.isNull());
    // The file has Zed, ABCD, abc. Ignoring case, abc comes before the longer ABCD; by plain
    // character codes ABCD would be first and abc last.
    EXPECT_EQ(Rows(), (QStringList{"abc", "ABCD", "Zed"}));
    ExpectNoSelectionState();
    EXPECT_TRUE(Button(MainSave).isEnabled());
    EXPECT_TRUE(Button(MainSaveAs).isEnabled());
    EXPECT_EQ(window->control<QLabel>(MainFilePath)->toolTip(), QString::fromStdString(path));
    EXPECT_EQ(Text(MainChanged), No());
    EXPECT_EQ(QApplication::focusWidget(), &Button(ButtonOk));
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(MainDialogTest, MissingFileLeavesAnEmptyListAndKeepsThePathAsGiven)
{
    // The folder is not there either, so the load cannot open the file.
    const std::string path = PathIn("missing/MyNdis.cfg");
    Open(path);

    ASSERT_EQ(fakes.messages.Ids(), std::vector<int>{TextCannotOpen});
    EXPECT_EQ(fakes.messages.shown[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(fakes.messages.shown[0].message.text, FormatString(TextCannotOpen, path.c_str()));
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(Text(MainChanged), No());
    EXPECT_EQ(session.Config.filePath, path);
    // An empty list disables both ways of saving, as it does after the only partner was deleted.
    EXPECT_FALSE(Button(MainSave).isEnabled());
    EXPECT_FALSE(Button(MainSaveAs).isEnabled());
}

TEST_F(MainDialogTest, FileWithProblemsReportsThemAndKeepsWhatWasRead)
{
    Open(WriteFile("ndis.cfg", std::string(ThreePartners) + "[Host Bad]\r\nIP = 999.1.1.1\r\n"));

    EXPECT_EQ(fakes.messages.Ids(), std::vector<int>{TextNotInRightFormat});
    // The partner with the unusable address is kept beside the three good ones; the message does
    // not mean that the record was dropped.
    EXPECT_EQ(Count(), 4);
}

// Two partners whose names differ only in case, and one without a name.
constexpr const char* CaseTwins = "[Host koeln]\r\nIP = 10.0.0.1\r\n"
                                  "[Host KOELN]\r\nIP = 10.0.0.2\r\n"
                                  "[Host]\r\nIP = 10.0.0.3\r\n";

// The partner dialog is played by onRun: commit adds, renames or looks up a record and puts it
// into CurrentHost, and the window then has to sort the list and select that record. Twins look
// alike by name, so the selected row's record is compared with CurrentHost by address.
TEST_F(MainDialogTest, CommittedPartnerIsSelectedInItsPlace)
{
    struct Case
    {
        const char* name;
        int modifyRow; // -1: New
        std::function<void(HostRecord*)> commit;
        QStringList rowsAfter;
        int selectedAfter;
    };
    // These helpers build the commit step of a case. The inner lambda runs long after the helper
    // has returned, so it holds name by value; the pointer stays good because it points to a
    // string literal.
    const auto added = [this](const char* name) {
        return [this, name](HostRecord*) {
            HostRecord& host = session.Config.hosts.emplace_back();
            InitHostRecord(host);
            host.name = name;
            session.CurrentHost = &host;
        };
    };
    const auto renamed = [this](const char* name) {
        return [this, name](HostRecord* partner) {
            partner->name = name;
            session.CurrentHost = partner;
        };
    };
    // Changes no record, so the rows stay as they are and only the selection has to follow.
    const auto existing = [this](const char* name) {
        return [this, name](HostRecord*) {
            session.CurrentHost = FindHostByName(session.Config, name);
        };
    };
    // The nameless partner comes first. Ignoring case koeln and KOELN are equal, and they stand in
    // the order of the file.
    const QStringList rows{"", "abc", "ABCD", "koeln", "KOELN", "Zed"};
    for (const Case& c : {
             // A new ABC equals abc and goes behind it, into row 2. Zed renamed to Abd moves from
             // row 5 to 3, since abd sorts after abcd, and abc renamed to zz moves from row 1 to
             // 5. When koeln takes its twin's name it stays in row 3, ahead of the other one.
             Case{"ABCD committed", -1, existing("ABCD"), rows, 2},
             Case{"ABC before ABCD", -1, existing("abc"), rows, 1},
             Case{"new after its equal",
                  -1,
                  added("ABC"),
                  {"", "abc", "ABC", "ABCD", "koeln", "KOELN", "Zed"},
                  2},
             Case{"the twin that was modified", 4, renamed("KOELN"), rows, 4},
             Case{"renamed upwards",
                  5,
                  renamed("Abd"),
                  {"", "abc", "ABCD", "Abd", "koeln", "KOELN"},
                  3},
             Case{"renamed downwards",
                  1,
                  renamed("zz"),
                  {"", "ABCD", "koeln", "KOELN", "Zed", "zz"},
                  5},
             Case{"renamed to its twin's name",
                  3,
                  renamed("KOELN"),
                  {"", "abc", "ABCD", "KOELN", "KOELN", "Zed"},
                  3},
         }) {
        SCOPED_TRACE(c.name);
        partners.runs.clear();
        Open(WriteFile("ndis.cfg", std::string(ThreePartners) + CaseTwins));
        ASSERT_EQ(Rows(), rows);
        // Set again in each round, because the lambda refers to the case of that round.
        partners.onRun = [&](HostRecord* partner) {
            c.commit(partner);
            // The real dialog's part in marking the configuration is played here too; the status
            // line checked below depends on it.
            session.Config.changed = true;
            return DialogResult::Ok;
        };
        if (c.modifyRow < 0) {
            QTest::mouseClick(&Button(MainNew), Qt::LeftButton);
        } else {
            ClickRow(c.modifyRow);
            QTest::mouseClick(&Button(MainModify), Qt::LeftButton);
        }

        ASSERT_EQ(partners.runs.size(), 1u);
        EXPECT_EQ(Rows(), c.rowsAfter);
        EXPECT_EQ(Selected(), c.selectedAfter);
        // With two rows reading KOELN the row number and the text could both look right for the
        // wrong record; the address settles it.
        EXPECT_EQ(Model().Host(Selected()), session.CurrentHost);
        EXPECT_TRUE(Button(MainModify).isDefault());
        EXPECT_TRUE(Button(MainDelete).isEnabled());
        EXPECT_EQ(Text(MainChanged), Yes());
        window.reset();
    }
}

// The rows are the nameless partner, koeln and KOELN, while the records stand in the file as
// koeln, KOELN and the nameless one. Row 0 is therefore record 2, and code that took a row number
// for a record number would delete or open somebody else.
TEST_F(MainDialogTest, DeleteAndModifyActOnTheRowsOwnPartner)
{
    struct Case
    {
        int row;
        const char* shown;
        int button;
        std::vector<std::string> partnersAfter; // in file order
    };
    for (const Case& c : {
             Case{2, "KOELN", MainDelete, {"koeln", ""}},
             Case{1, "koeln", MainDelete, {"KOELN", ""}},
             Case{0, "", MainDelete, {"koeln", "KOELN"}},
             Case{2, "KOELN", MainModify, {"koeln", "KOELN", ""}},
         }) {
        SCOPED_TRACE(c.row);
        fakes.messages.shown.clear();
        partners.runs.clear();
        Open(WriteFile("ndis.cfg", std::string("[System]\r\n") + CaseTwins));
        ASSERT_EQ(Rows(), (QStringList{"", "koeln", "KOELN"}));
        ClickRow(c.row);
        if (c.button == MainDelete) {
            // Modify asks nothing, so an answer queued for it would be left over and fail
            // TearDown.
            fakes.messages.Answer(MessageAnswer::Yes);
        }
        QTest::mouseClick(&Button(c.button), Qt::LeftButton);

        std::vector<std::string> names;
        // The names come from the session and not from the list, and their spelling shows which of
        // the twins is left.
        for (const HostRecord& host : session.Config.hosts) {
            names.emplace_back(host.name);
        }
        EXPECT_EQ(names, c.partnersAfter);
        if (c.button == MainModify) {
            ASSERT_EQ(partners.runs.size(), 1u);
            EXPECT_EQ(partners.runs[0]->name, c.shown);
        } else {
            EXPECT_EQ(fakes.messages.Ids(), std::vector<int>{TextDeletePartnerQuestion});
            EXPECT_EQ(fakes.messages.shown[0].message.text,
                      FormatString(TextDeletePartnerQuestion, c.shown));
        }
        window.reset();
    }
}

TEST_F(MainDialogTest, CancelledPartnerDialogRenewsOnlyTheStatusLine)
{
    Open(WriteFile("ndis.cfg", ThreePartners));
    ClickRow(2);
    partners.onRun = [&](HostRecord*) {
        session.Config.changed = true; // a profile was changed before Cancel
        return DialogResult::Cancel;
    };
    QTest::keyClick(&List(), Qt::Key_Return); // Modify is the default button now

    ASSERT_EQ(partners.runs.size(), 1u);
    EXPECT_EQ(partners.runs[0]->name, "Zed");
    // The status line follows the changed mark and not the dialog's result, so it says yes even
    // after Cancel.
    EXPECT_EQ(Text(MainChanged), Yes());
    EXPECT_EQ(Selected(), 2);
}

// Below the last row no row is: a click there keeps the selection, and a double click there
// does nothing, with or without a selection.
TEST_F(MainDialogTest, ClicksWhereNoRowIsKeepTheSelectionAndDoNothing)
{
    Open(WriteFile("ndis.cfg", ThreePartners));
    // Close to the lower edge of the viewport; the check that follows makes sure that three rows
    // do not reach so far down.
    const QPoint belowTheRows(5, List().viewport()->height() - 3);
    ASSERT_FALSE(List().indexAt(belowTheRows).isValid());
    DoubleClick(belowTheRows);
    EXPECT_TRUE(fakes.messages.shown.empty());
    ExpectNoSelectionState();

    // The second half repeats the clicks with a partner selected, where a double click that went
    // by the selection instead of the place would open ABCD.
    ClickRow(1);
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, belowTheRows);
    EXPECT_EQ(Selected(), 1);
    EXPECT_TRUE(Button(MainModify).isEnabled());
    EXPECT_TRUE(Button(MainModify).isDefault());
    DoubleClick(belowTheRows);
    EXPECT_EQ(Selected(), 1);
    EXPECT_TRUE(fakes.messages.shown.empty());
    EXPECT_TRUE(partners.runs.empty());

    // The same helper does open a partner when it hits a row, which shows that the double clicks
    // above were delivered and ignored.
    DoubleClick(List().visualRect(Index(2)).center());
    ASSERT_EQ(partners.runs.size(), 1u);
    EXPECT_EQ(partners.runs[0]->name, "Zed");
}

struct ListKeyCase
{
    const char* name;
    std::vector<Qt::Key> keys; // after Tab has brought the focus into the list
    // The row expected to be selected, -1 for none.
    int selected;
};

// Lets GoogleTest print a failing row by its name.
void PrintTo(const ListKeyCase& row, std::ostream* out)
{
    *out << row.name;
}

// Tab puts the focus frame on the first row without selecting it; the rows are abc, ABCD, Zed.
const ListKeyCase ListKeyCases[] = {
    {"TabAloneSelectsNothing", {}, -1},
    {"HomeOnTheCurrentRow", {Qt::Key_Home}, 0},
    {"UpOnTheFirstRow", {Qt::Key_Up}, 0},
    {"Down", {Qt::Key_Down}, 1},
    {"End", {Qt::Key_End}, 2},
    {"PageDown", {Qt::Key_PageDown}, 2},
    {"DownOnTheLastRow", {Qt::Key_End, Qt::Key_Down}, 2},
    {"Space", {Qt::Key_Space}, 0},
};

class MainDialogListKeys : public MainDialogTest, public testing::WithParamInterface<ListKeyCase>
{
};

TEST_P(MainDialogListKeys, SelectTheRowTheyLandOn)
{
    const ListKeyCase& row = GetParam();
    Open(WriteFile("ndis.cfg", ThreePartners));
    // From OK past Cancel and Help into the list.
    for (int i = 0; i < 3; ++i) {
        // The target is looked up anew each time, since every Tab moves the focus on.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), &List());
    for (const Qt::Key key : row.keys) {
        QTest::keyClick(&List(), key);
    }
    EXPECT_EQ(Selected(), row.selected);
    EXPECT_EQ(Button(MainModify).isEnabled(), row.selected >= 0);
    // A list view keeps its current row apart from its selection. After Tab alone row 0 is current
    // while nothing is selected, so the expected current row is 0 where selected is -1.
    EXPECT_EQ(List().currentIndex().row(), row.selected < 0 ? 0 : row.selected);
}

// The row's name ends up in the test's name, so the names in the table have to differ and consist
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(Rows, MainDialogListKeys, testing::ValuesIn(ListKeyCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(MainDialogTest, ListLosingFocusMakesOkTheDefaultAgain)
{
    Open(WriteFile("ndis.cfg", ThreePartners));
    ClickRow(0);
    ASSERT_EQ(QApplication::focusWidget(), &List());
    EXPECT_TRUE(Button(MainModify).isDefault());
    // A focused button is the default only while it has the focus; then the dialog's own
    // default is back.
    Button(ButtonCancel).setFocus();
    Button(ButtonCancel).clearFocus();
    EXPECT_TRUE(Button(ButtonOk).isDefault());
    EXPECT_FALSE(Button(MainModify).isDefault());
    // Only the role of default button went with the focus; the partner is still selected, so
    // Modify can still be clicked.
    EXPECT_TRUE(Button(MainModify).isEnabled());
}

TEST_F(MainDialogTest, DeleteAsksAndSelectsThePartnerThatFollowed)
{
    struct Case
    {
        int row;
        MessageAnswer answer;
        QStringList rowsAfter;
        int selectedAfter;
    };
    for (const Case& c : {
             // When abc is deleted from row 0, ABCD moves up into it and is selected, so the row
             // number stays 0 although the partner is another.
             Case{0, MessageAnswer::Yes, {"ABCD", "Zed"}, 0},
             Case{2, MessageAnswer::Yes, {"abc", "ABCD"}, -1}, // the last one: no selection
             Case{1, MessageAnswer::No, {"abc", "ABCD", "Zed"}, 1},
         }) {
        SCOPED_TRACE(c.row);
        fakes.messages.shown.clear();
        Open(WriteFile("ndis.cfg", ThreePartners));
        ClickRow(c.row);
        // Read before the click, because afterwards the row may show another partner or be gone.
        const std::string name = RowText(c.row).toStdString();
        fakes.messages.Answer(c.answer);
        QTest::mouseClick(&Button(MainDelete), Qt::LeftButton);

        ASSERT_EQ(fakes.messages.Ids(), std::vector<int>{TextDeletePartnerQuestion});
        const MessageBox& question = fakes.messages.shown[0];
        EXPECT_EQ(question.message.text, FormatString(TextDeletePartnerQuestion, name.c_str()));
        EXPECT_EQ(question.buttons, MessageButtons::YesNo);
        // With No as the default, pressing Enter on the question deletes nothing.
        EXPECT_EQ(question.defaultButton, MessageAnswer::No);
        EXPECT_EQ(Rows(), c.rowsAfter);
        EXPECT_EQ(Selected(), c.selectedAfter);
        EXPECT_EQ(Button(MainModify).isEnabled(), c.selectedAfter >= 0);
        // OK is the default just when nothing is left selected; otherwise Modify has that role.
        EXPECT_EQ(Button(ButtonOk).isDefault(), c.selectedAfter < 0);
        EXPECT_EQ(Text(MainChanged), c.answer == MessageAnswer::Yes ? Yes() : No());
        window.reset();
    }
}

TEST_F(MainDialogTest, DeletingTheOnlyPartnerDisablesSaving)
{
    Open(WriteFile("ndis.cfg", "[System]\r\n[Host Solo]\r\nIP = 10.0.0.1\r\n"));
    ClickRow(0);
    fakes.messages.Answer(MessageAnswer::Yes);
    QTest::mouseClick(&Button(MainDelete), Qt::LeftButton);

    EXPECT_EQ(Count(), 0);
    ExpectNoSelectionState();
    // The deletion is itself a change, yet it cannot be saved: the buttons go by whether there are
    // partners, not by the changed mark.
    EXPECT_FALSE(Button(MainSave).isEnabled());
    EXPECT_FALSE(Button(MainSaveAs).isEnabled());
    // The button that was clicked is disabled by now, so the focus is expected in the list, where
    // the keyboard can still be used.
    EXPECT_EQ(QApplication::focusWidget(), &List());
}

TEST_F(MainDialogTest, WithoutTheirDialogsTheEditingButtonsStayDisabled)
{
    // The false passes an empty MainDialogEditors, which leaves the window without an editor for
    // partners or for local settings.
    Open(WriteFile("ndis.cfg", ThreePartners), false);
    ClickRow(0);
    EXPECT_FALSE(Button(MainNew).isEnabled());
    EXPECT_FALSE(Button(MainModify).isEnabled());
    EXPECT_FALSE(Button(MainLocalSettings).isEnabled());
    EXPECT_TRUE(Button(MainDelete).isEnabled());
    // Clicking a row makes Modify the default elsewhere; here Modify is disabled and OK keeps that
    // role even with a partner selected. Delete needs no dialog of its own and works as usual.
    EXPECT_TRUE(Button(ButtonOk).isDefault());
}

TEST_F(MainDialogTest, SaveWritesTheFileAndMarksADriverFileByItsLastEightLetters)
{
    struct Case
    {
        const char* name;
        bool driverFile;
    };
    // The last eight letters count, whatever their case: MYNDIS.CFG ends in NDIS.CFG and is a
    // driver file, while ndis.cfg.old ends in .cfg.old and other.cfg in ther.cfg.
    for (const Case& c : {Case{"MYNDIS.CFG", true}, Case{"ndis.cfg", true},
                          Case{"ndis.cfg.old", false}, Case{"other.cfg", false}}) {
        SCOPED_TRACE(c.name);
        // The session outlives the window of a case, so a mark left by the driver file before
        // would make the next case look wrong.
        session.SavedAsDriverFile = false;
        session.SavedDriverFilePath.clear();
        const std::string path = WriteFile(c.name, ThreePartners);
        Open(path);
        session.Config.changed = true;
        QTest::mouseClick(&Button(MainSave), Qt::LeftButton);

        EXPECT_TRUE(fakes.messages.shown.empty());
        EXPECT_EQ(Text(MainChanged), No());
        EXPECT_EQ(session.SavedAsDriverFile, c.driverFile);
        EXPECT_EQ(session.SavedDriverFilePath, c.driverFile ? path : "");
        EXPECT_EQ(session.Config.filePath, path); // shown and saved as given
        EXPECT_NE(ReadFile(path), ThreePartners); // rewritten in the driver's layout
        window.reset();
    }
}

TEST_F(MainDialogTest, LongPathIsSavedWhole)
{
    // Each folder name stays well below the usual limit of 255 bytes for a single name; only the
    // path as a whole becomes long.
    const std::string folder =
        PathIn(std::string(100, 'd') + "/" + std::string(100, 'e') + "/" + std::string(100, 'f'));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    const std::string path = folder + "/ndis.cfg";
    ASSERT_GT(path.size(), 300u);
    Open(WriteFile("ndis.cfg", ThreePartners));
    // Changed after the load, so the save goes to a file that does not exist yet and has nothing
    // to ask about.
    session.Config.filePath = path;
    QTest::mouseClick(&Button(MainSave), Qt::LeftButton);

    EXPECT_TRUE(fakes.messages.shown.empty());
    // ReadFile gives "-" for a file it cannot open, so this says that the file was created under
    // its full name.
    EXPECT_NE(ReadFile(path), "-");
    EXPECT_EQ(session.SavedDriverFilePath, path);
    EXPECT_EQ(window->control<QLabel>(MainFilePath)->toolTip(), QString::fromStdString(path));
}

// What another program may do to the file between the load and the save.
void Rewrite(const std::string& path, const std::string& content)
{
    QFile file(QString::fromStdString(path));
    // Truncating replaces the content and keeps the same file. A failed ASSERT leaves only this
    // function; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content.data(), static_cast<qint64>(content.size()));
}

TEST_F(MainDialogTest, FileChangedSinceTheLoadIsReplacedOnlyWhenTheUserSaysSo)
{
    struct Case
    {
        const char* name;
        // Runs between the load and the save. The victim is a second file that the path can be
        // made to point to.
        std::function<void(const std::string& path, const std::string& victim)> meddle;
        std::vector<MessageAnswer> answers; // none: not asked
        bool saved;
    };
    const auto touched = [](const std::string& path, const std::string&) {
        // The first entry leaves the access time alone, the second sets the time of the last
        // change. The bytes stay equal, so the save has to notice the new time by itself.
        const timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}}; // same bytes, new time
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    };
    const auto rewritten = [](const std::string& path, const std::string&) {
        Rewrite(path, "[System]\r\n[Host Theirs]\r\nIP = 10.0.0.9\r\n");
    };
    const auto replacedByLink = [](const std::string& path, const std::string& victim) {
        // A link cannot be created under a name that exists, so the file has to go first.
        ASSERT_EQ(std::remove(path.c_str()), 0);
        ASSERT_EQ(symlink(victim.c_str(), path.c_str()), 0);
    };
    const auto removed = [](const std::string& path, const std::string&) {
        ASSERT_EQ(std::remove(path.c_str()), 0);
    };
    const auto untouched = [](const std::string&, const std::string&) {};
    for (const Case& c : {
             // A file that was removed counts as no conflict: the save asks nothing and writes it
             // anew. Any other change brings up the question, even one that left the bytes alone.
             Case{"untouched", untouched, {}, true},
             Case{"removed", removed, {}, true},
             Case{"touched, No", touched, {MessageAnswer::No}, false},
             Case{"rewritten, No", rewritten, {MessageAnswer::No}, false},
             Case{"rewritten, Yes", rewritten, {MessageAnswer::Yes}, true},
             Case{"replaced by a link, No", replacedByLink, {MessageAnswer::No}, false},
         }) {
        SCOPED_TRACE(c.name);
        fakes.messages.shown.clear();
        const std::string path = WriteFile("ndis.cfg", ThreePartners);
        const std::string victim = WriteFile("victim", "not a configuration\n");
        Open(path);
        c.meddle(path, victim);
        // Read after the meddling, so that a refused save is measured against the other program's
        // content. For the removed file this is "-", and for the link it is the victim's text.
        const std::string theirs = ReadFile(path);
        for (const MessageAnswer answer : c.answers) {
            fakes.messages.Answer(answer);
        }
        session.Config.changed = true;
        QTest::mouseClick(&Button(MainSave), Qt::LeftButton);

        if (c.answers.empty()) {
            EXPECT_TRUE(fakes.messages.shown.empty());
        } else {
            ASSERT_EQ(fakes.messages.Ids(), std::vector<int>{TextFileChangedSinceRead});
            EXPECT_EQ(fakes.messages.shown[0].message.text,
                      FormatString(TextFileChangedSinceRead, path.c_str()));
            EXPECT_EQ(fakes.messages.shown[0].buttons, MessageButtons::YesNo);
            EXPECT_EQ(fakes.messages.shown[0].defaultButton, MessageAnswer::No);
        }
        EXPECT_EQ(session.Config.changed, !c.saved);
        // The file differs from theirs exactly when the save was meant to go through.
        EXPECT_EQ(ReadFile(path) == theirs, !c.saved);
        // Holds for the link as well: what the path points to must not be overwritten by way of
        // it.
        EXPECT_EQ(ReadFile(victim), "not a configuration\n");
        if (c.saved) {
            // What this save wrote is what the next one expects to find.
            session.Config.changed = true;
            QTest::mouseClick(&Button(MainSave), Qt::LeftButton);
            // The number of messages stays at none or one, so the second save asked nothing. It
            // would ask if the first had not noted the file it had just written.
            EXPECT_EQ(fakes.messages.shown.size(), c.answers.size());
        }
        window.reset();
        // Removes the link itself and not its target. If the link stayed, the WriteFile of a
        // further case would write through it into the victim.
        QFile::remove(QString::fromStdString(path));
    }
}

// A file read while the window was made is shown as if loaded then, and the save compares the
// file with what it was before that reading. One read for another path is not used.
TEST_F(MainDialogTest, AFileReadEarlyIsTheOneShownAndGuarded)
{
    const std::string path = WriteFile("ndis.cfg", ThreePartners);
    const std::string other = WriteFile("other.cfg", "[Host Other]\r\nIP = 10.0.0.7\r\n");
    EarlyLoad early;
    early.Begin(path);
    // The reading is handed on to LoadAtStart, which takes it if the path is the same.
    Open(path, true, nullptr, &early);
    EXPECT_EQ(Rows(), (QStringList{"abc", "ABCD", "Zed"}));
    EXPECT_EQ(session.Config.filePath, path);
    EXPECT_TRUE(fakes.messages.shown.empty());

    session.Config.changed = true;
    QTest::mouseClick(&Button(MainSave), Qt::LeftButton);
    // No question, although the file was read before the window existed: what was noted with that
    // reading still fits the file.
    EXPECT_TRUE(fakes.messages.shown.empty());
    EXPECT_FALSE(session.Config.changed);

    // Now the file differs from the one the save above has written, and the next save has to ask.
    Rewrite(path, "[System]\r\n[Host Theirs]\r\nIP = 10.0.0.9\r\n");
    session.Config.changed = true;
    fakes.messages.Answer(MessageAnswer::No);
    QTest::mouseClick(&Button(MainSave), Qt::LeftButton);
    EXPECT_EQ(fakes.messages.Ids(), std::vector<int>{TextFileChangedSinceRead});
    window.reset();

    EarlyLoad elsewhere;
    elsewhere.Begin(other);
    // The reading is of other.cfg while the window opens ndis.cfg, so the window has to read for
    // itself. It shows Theirs, which the refused save left in the file.
    Open(path, true, nullptr, &elsewhere);
    EXPECT_EQ(Rows(), (QStringList{"Theirs"}));
}

TEST_F(MainDialogTest, FailedSavesKeepTheChangedState)
{
    struct Case
    {
        const char* name;
        std::string path;
        StringId message;
        std::string reason; // the system's, under the message's first line
    };
    const std::string pipe = PathIn("pipe");
    // Opening a pipe for writing normally waits for a reader, and none comes here, so a save that
    // just opened its target would hang. The link makes sure that the kind of file is judged by
    // where the link leads.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(symlink(pipe.c_str(), PathIn("link to a pipe").c_str()), 0);
    for (const Case& c : {
             Case{"a folder that is not there", PathIn("no such folder/ndis.cfg"),
                  TextSaveCannotOpen, "\nNo such file or directory"},
             Case{"a link to a pipe", PathIn("link to a pipe"), TextSaveNotRegularFile, ""},
         }) {
        SCOPED_TRACE(c.name);
        fakes.messages.shown.clear();
        Open(WriteFile("ndis.cfg", ThreePartners));
        session.Config.filePath = c.path;
        session.Config.changed = true;
        QTest::mouseClick(&Button(MainSave), Qt::LeftButton);

        EXPECT_EQ(fakes.messages.Ids(), std::vector<int>{c.message});
        std::string text = FormatString(c.message, c.path.c_str());
        // The system's reason goes in before the first line break, right behind the first line.
        // The message needs such a break: insert throws when find has found none.
        text.insert(text.find('\n'), c.reason);
        EXPECT_EQ(fakes.messages.shown[0].message.text, text);
        EXPECT_EQ(fakes.messages.shown[0].icon, MessageIcon::Exclamation);
        EXPECT_TRUE(session.Config.changed);
        // The first path does end in ndis.cfg, but the mark for a driver file comes only with a
        // save that worked.
        EXPECT_FALSE(session.SavedAsDriverFile);
        window.reset();
    }
    struct stat status
    {
    };
    // lstat does not follow links, so this looks at the pipe itself, which must not have been
    // replaced by a regular file.
    ASSERT_EQ(lstat(pipe.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST_F(MainDialogTest, MissingLocalValuesSendTheUserToTheirFieldWithoutSaving)
{
    struct Case
    {
        const char* partner;
        int question;
        MessageAnswer answer;
        std::vector<int> focusRequests;
    };
    // Kept in variables because the cases hold pointers into them. In both texts the partner's
    // protocol needs a local value that [System] does not give.
    const std::string x25 = "[System]\r\n[Host X]\r\nIP = 10.0.0.9\r\nProtocol = X.25\r\n";
    const std::string ppp =
        "[System]\r\n[Host P]\r\nIP = 10.0.0.9\r\nProtocol = PPP\r\nPPPid = p\r\nPAP = Yes\r\n";
    for (const Case& c : {
             Case{x25.c_str(), TextEnterX121AddressQuestion, MessageAnswer::Ok, {LocalX121Address}},
             Case{x25.c_str(), TextEnterX121AddressQuestion, MessageAnswer::Cancel, {}},
             Case{ppp.c_str(), TextEnterPppIdQuestion, MessageAnswer::Ok, {LocalPppId}},
         }) {
        SCOPED_TRACE(c.question);
        fakes.messages.shown.clear();
        settings.focusRequests.clear();
        const std::string path = WriteFile("ndis.cfg", c.partner);
        Open(path);
        session.Config.changed = true;
        fakes.messages.Answer(c.answer);
        QTest::mouseClick(&Button(MainSave), Qt::LeftButton);

        ASSERT_EQ(fakes.messages.Ids(), std::vector<int>{c.question});
        EXPECT_EQ(fakes.messages.shown[0].icon, MessageIcon::Question);
        EXPECT_EQ(fakes.messages.shown[0].buttons, MessageButtons::OkCancel);
        // OK passes the missing field to the settings dialog once; after Cancel the dialog is not
        // opened at all.
        EXPECT_EQ(settings.focusRequests, c.focusRequests);
        settings.focusRequests.clear();
        QTest::mouseClick(&Button(MainLocalSettings),
                          Qt::LeftButton); // the request lasted that one run
        // 0 stands for a run with no field asked for. A request that outlived its save would show
        // up here as the field's id.
        EXPECT_EQ(settings.focusRequests, std::vector<int>{0});
        EXPECT_EQ(ReadFile(path), c.partner); // not saved
        EXPECT_TRUE(session.Config.changed);
        window.reset();
    }
}

TEST_F(MainDialogTest, ProfileOverTheChannelLimitIsReportedAndItsPartnerSelected)
{
    // NumChannel is 2 in ThreePartners and the profile allows 4 connections, so the limit is
    // passed by a partner that uses the profile. Those are the 4 and the 2 in the message.
    Open(WriteFile("ndis.cfg", std::string(ThreePartners) +
                                   "[Host Big user]\r\nIP = 10.0.0.8\r\nProfile = Big\r\n"
                                   "[Profile Big]\r\nMaxConn = 4\r\n"));
    QTest::mouseClick(&Button(MainSaveAs), Qt::LeftButton); // Save as checks before it asks

    ASSERT_EQ(fakes.messages.Ids(), std::vector<int>{TextChannelLimitReport});
    EXPECT_EQ(fakes.messages.shown[0].message.text,
              FormatString(TextChannelLimitReport, "Big", "Big user", "Big", 4, 2) +
                  FormatString(TextChannelLimitAdvice, "Big"));
    EXPECT_EQ(fakes.messages.shown[0].icon, MessageIcon::Information);
    EXPECT_EQ(RowText(Selected()), QStringLiteral("Big user"));
    // The check fails before the file selection, so no file is asked for and no answer to one was
    // queued.
    EXPECT_TRUE(fakes.files.requests.empty());
}

// Partners that would merge or vanish in the saved file refuse the save, named and selected.
TEST_F(MainDialogTest, PartnerThatWouldNotSurviveTheSaveIsNamedAndSelected)
{
    struct Case
    {
        const char* partners;
        StringId message;
        const char* named;
        int record; // in file order
    };
    for (const Case& c : {
             // Records are counted from 0, and ThreePartners takes 0 to 2. Koeln is record 3 and
             // KOELN record 4, so of two equal names the later one is reported. Nowhere is record
             // 3; a phone number alone does not make up for the missing address.
             Case{"[Host Koeln]\r\nIP = 10.0.0.5\r\n[Host KOELN]\r\nIP = 10.0.0.6\r\n",
                  TextPartnerNameTwice, "KOELN", 4},
             Case{"[Host Nowhere]\r\nTelno = 0301234\r\n", TextPartnerWithoutAddress, "Nowhere", 3},
         }) {
        SCOPED_TRACE(c.named);
        fakes.messages.shown.clear();
        const std::string content = std::string(ThreePartners) + c.partners;
        const std::string path = WriteFile("ndis.cfg", content);
        Open(path);
        session.Config.changed = true;
        QTest::mouseClick(&Button(MainSave), Qt::LeftButton);

        ASSERT_EQ(fakes.messages.Ids(), std::vector<int>{c.message});
        EXPECT_EQ(fakes.messages.shown[0].message.text, FormatString(c.message, c.named));
        EXPECT_EQ(fakes.messages.shown[0].icon, MessageIcon::Information);
        EXPECT_EQ(fakes.messages.shown[0].buttons, MessageButtons::Ok);
        // Compares addresses, since a name compared without regard to case would fit either twin.
        EXPECT_EQ(session.CurrentHost, &*std::next(session.Config.hosts.begin(), c.record));
        // Stops here if nothing is selected, so that the model is not asked for row -1.
        ASSERT_NE(Selected(), -1);
        EXPECT_EQ(Model().Host(Selected()), session.CurrentHost);
        EXPECT_EQ(ReadFile(path), content); // not saved
        EXPECT_TRUE(session.Config.changed);
        window.reset();
    }
}

// The main window lists no profiles: the message alone says which one to rename.
TEST_F(MainDialogTest, ProfileNamedTwiceIsReportedAndTheSaveRefused)
{
    // The second name is in capitals and has a space before the bracket. Neither makes it a
    // different name, yet the message shows it as it was read, with the space.
    const std::string content =
        std::string(ThreePartners) + "[Profile Nacht]\r\nMaxConn = 1\r\n[Profile NACHT ]\r\n";
    const std::string path = WriteFile("ndis.cfg", content);
    Open(path);
    // Noted before the save, to show that the refusal does not move the current partner.
    const HostRecord* selected = session.CurrentHost;
    session.Config.changed = true;
    QTest::mouseClick(&Button(MainSave), Qt::LeftButton);

    ASSERT_EQ(fakes.messages.Ids(), std::vector<int>{TextProfileNameTwice});
    EXPECT_EQ(fakes.messages.shown[0].message.text, FormatString(TextProfileNameTwice, "NACHT "));
    EXPECT_EQ(fakes.messages.shown[0].icon, MessageIcon::Information);
    EXPECT_EQ(fakes.messages.shown[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(session.CurrentHost, selected);
    EXPECT_EQ(ReadFile(path), content); // not saved
    EXPECT_TRUE(session.Config.changed);
}

// Notes the help context the file selection was asked in.
class ContextNotingChooser : public FileChooser
{
public:
    // Keeps references only, so the session and the answering chooser have to outlive it.
    ContextNotingChooser(const Session& noted, FileChooser& answering)
        : session(noted), inner(answering)
    {
    }
    std::optional<std::string> Choose(FileChoice mode, const std::string& initialPath,
                                      QWidget* owner) override
    {
        // Noted before the call is passed on, because the window goes back to its own context once
        // the selection is over.
        contexts.push_back(session.CurrentHelpContext);
        return inner.Choose(mode, initialPath, owner);
    }

    const Session& session;
    FileChooser& inner;
    std::vector<int> contexts;
};

class MainDialogFileTest : public MainDialogTest
{
protected:
    // Opens the window as the fixture does, but with a different file chooser. There is no quits
    // spy and no discovery step, so tests of this class must not look at either.
    void OpenWithChooser(const std::string& path)
    {
        session.Config.filePath = path;
        const MainDialogStart start{};
        // Everything but the file chooser is taken over from the fakes.
        Platform seams = fakes.Seams();
        window = std::make_unique<MainDialog>(session,
                                              Platform{seams.messages, chooser, seams.help,
                                                       seams.beep, seams.restart, seams.adminSave},
                                              start, MainDialogEditors{&partners, &settings});
        window->LoadAtStart();
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Passes each request on to the fake chooser, so answers are still queued in fakes.files.
    ContextNotingChooser chooser{session, fakes.files};
};

TEST_F(MainDialogFileTest, LoadAsksToSaveChangesAndLoadsTheChosenFile)
{
    const std::string first = WriteFile("ndis.cfg", ThreePartners);
    const std::string second = WriteFile("other.cfg", "[Host Other]\r\nIP = 10.0.0.7\r\n");
    OpenWithChooser(first);
    session.Config.changed = true;

    // Cancel on the question ends the whole action, and the file selection is not reached.
    fakes.messages.Answer(MessageAnswer::Cancel);
    QTest::mouseClick(&Button(MainLoad), Qt::LeftButton);
    EXPECT_TRUE(fakes.files.requests.empty());
    EXPECT_EQ(Count(), 3);
    EXPECT_TRUE(session.Config.changed);

    fakes.messages.Answer(MessageAnswer::No);
    // An empty answer is a cancelled selection. The changes the user has just declined to save are
    // still there afterwards, since they are given up only when another file is loaded.
    fakes.files.Answer(std::nullopt);
    QTest::mouseClick(&Button(MainLoad), Qt::LeftButton);
    EXPECT_EQ(Count(), 3);
    EXPECT_TRUE(session.Config.changed);
    EXPECT_EQ(session.Config.filePath, first);

    fakes.messages.Answer(MessageAnswer::No);
    fakes.files.Answer(second);
    QTest::mouseClick(&Button(MainLoad), Qt::LeftButton);
    EXPECT_EQ(Rows(), QStringList{"Other"});
    EXPECT_EQ(session.Config.filePath, second);
    // The new file starts unchanged, so the mark of the old one must not carry over.
    EXPECT_EQ(Text(MainChanged), No());

    const MessageBox& prompt = fakes.messages.shown[0];
    EXPECT_EQ(prompt.message.id, TextSaveQuestion);
    EXPECT_EQ(prompt.message.text, FormatString(TextSaveQuestion, first.c_str()));
    EXPECT_EQ(prompt.buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(prompt.defaultButton, MessageAnswer::Cancel);
    // Two selections from three clicks, because the first click ended at the question.
    ASSERT_EQ(fakes.files.requests.size(), 2u);
    EXPECT_EQ(fakes.files.requests[0].mode, FileChoice::Open);
    EXPECT_EQ(fakes.files.requests[0].initialPath, first);
    EXPECT_EQ(fakes.files.requests[0].owner, window.get());
    // Both selections were asked in the context for loading, and the check after this one shows
    // that the window's own context is back.
    EXPECT_EQ(chooser.contexts, (std::vector<int>{HelpLoadFile, HelpLoadFile}));
    EXPECT_EQ(session.CurrentHelpContext, HelpMainWindow);
}

TEST_F(MainDialogFileTest, SaveAsWritesToTheChosenFileOnly)
{
    const std::string first = WriteFile("ndis.cfg", ThreePartners);
    const std::string target = PathIn("copy.cfg");
    OpenWithChooser(first);

    fakes.files.Answer(std::nullopt);
    QTest::mouseClick(&Button(MainSaveAs), Qt::LeftButton);
    EXPECT_EQ(session.Config.filePath, first);
    // A cancelled selection must leave no file behind, not even an empty one.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(target)));

    fakes.files.Answer(target);
    QTest::mouseClick(&Button(MainSaveAs), Qt::LeftButton);
    // The chosen file becomes the current one, so a later Save goes there; the first file keeps
    // its bytes.
    EXPECT_EQ(session.Config.filePath, target);
    EXPECT_EQ(window->control<QLabel>(MainFilePath)->toolTip(), QString::fromStdString(target));
    EXPECT_EQ(ReadFile(first), ThreePartners);
    EXPECT_NE(ReadFile(target), "-");
    // Entry 1 belongs to the second click; entry 0 is the cancelled one.
    EXPECT_EQ(fakes.files.requests[1].mode, FileChoice::Save);
    EXPECT_EQ(chooser.contexts, (std::vector<int>{HelpSaveFile, HelpSaveFile}));
    EXPECT_EQ(session.CurrentHelpContext, HelpMainWindow);
}

TEST_F(MainDialogTest, LogoOpensTheAboutBoxOnlyStrictlyInsideItsFrame)
{
    Open(WriteFile("ndis.cfg", ThreePartners));
    const QRect frame = DialogUnitRect(*window, LogoFrame);
    // The column at the frame's left does not count as inside, but the one next to it does.
    const QPoint edge(frame.left(), frame.center().y());
    const QPoint inside = edge + QPoint(1, 0);
    // Worked out from the width, since QRect::right() gives one pixel less than left plus width.
    const QPoint rightEdge(frame.left() + frame.width(), frame.center().y());

    {
        // Closes an About box opened by mistake, so that the test fails rather than hangs.
        ModalAction notExpected([](QWidget& box) { static_cast<QDialog&>(box).reject(); });
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, edge);
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, rightEdge);
        // Gives a box that was opened by mistake time to be noticed before the check.
        QTest::qWait(50);
        EXPECT_FALSE(notExpected.Done());
    }

    int aboutContext = 0;
    ModalAction closeAbout([&](QWidget& box) {
        // Has to be read while the box is open, because the context is the main window's again
        // once it has closed.
        aboutContext = session.CurrentHelpContext;
        static_cast<QDialog&>(box).reject();
    });
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, inside);
    EXPECT_TRUE(WaitUntil([&] { return closeAbout.Done(); }));
    EXPECT_EQ(aboutContext, HelpAbout);
    EXPECT_EQ(session.CurrentHelpContext, HelpMainWindow);
}

// Each key presses its button: with changes made, Load and Ctrl+Q ask to save them first (No
// here), Save writes, Save as and Load open the file selection (cancelled here).
TEST_F(MainDialogTest, StandardShortcutsActAsTheirButtons)
{
    struct Case
    {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::vector<int> messages;
        std::vector<FileChoice> choices;
        bool changedAfter;
        bool ended;
    };
    for (const Case& c : {
             // With partners listed and nothing wrong in the file, Ctrl+S saves without a word and
             // clears the changed mark.
             Case{"Ctrl+S", Qt::Key_S, Qt::ControlModifier, {}, {}, false, false},
             Case{"Ctrl+Shift+S",
                  Qt::Key_S,
                  Qt::ControlModifier | Qt::ShiftModifier,
                  {},
                  {FileChoice::Save},
                  true,
                  false},
             Case{"Ctrl+O",
                  Qt::Key_O,
                  Qt::ControlModifier,
                  {TextSaveQuestion},
                  {FileChoice::Open},
                  true,
                  false},
             Case{"Ctrl+Q", Qt::Key_Q, Qt::ControlModifier, {TextSaveQuestion}, {}, true, true},
         }) {
        SCOPED_TRACE(c.name);
        fakes.messages.shown.clear();
        fakes.files.requests.clear();
        // Not the driver's file: leaving would offer a restart.
        const std::string path = WriteFile("partners.cfg", ThreePartners);
        Open(path);
        session.Config.changed = true;
        if (!c.messages.empty()) {
            fakes.messages.Answer(MessageAnswer::No);
        }
        if (!c.choices.empty()) {
            fakes.files.Answer(std::nullopt);
        }
        QTest::keyClick(window.get(), c.key, c.modifiers);

        EXPECT_EQ(fakes.messages.Ids(), c.messages);
        std::vector<FileChoice> choices;
        for (const FakeFileChooser::Request& request : fakes.files.requests) {
            choices.push_back(request.mode);
        }
        EXPECT_EQ(choices, c.choices);
        // Still set after Ctrl+O and Ctrl+Q: No saves nothing, and the cancelled selection loads
        // nothing that would clear the mark.
        EXPECT_EQ(session.Config.changed, c.changedAfter);
        // A save writes the partners in another layout, so a file equal to the original text was
        // not saved.
        EXPECT_EQ(ReadFile(path) != ThreePartners, !c.changedAfter); // saved
        EXPECT_EQ(quits->count(), c.ended ? 1 : 0);
        EXPECT_EQ(window->isVisible(), !c.ended);
        window.reset();
    }
}

// As the button, the Delete key asks about the selected partner; only in the list, and not
// without a selection. Nor do Save and Save as act while their buttons are disabled.
TEST_F(MainDialogTest, ShortcutsFollowTheirButtonsAndPlace)
{
    Open(WriteFile("ndis.cfg", ThreePartners));
    List().setFocus();
    // The list has the focus but no partner is selected, so the key has nothing to ask about.
    QTest::keyClick(&List(), Qt::Key_Delete);
    EXPECT_TRUE(fakes.messages.Ids().empty());

    ClickRow(1);
    fakes.messages.Answer(MessageAnswer::Yes);
    QTest::keyClick(&List(), Qt::Key_Delete);
    EXPECT_EQ(fakes.messages.Ids(), std::vector<int>{TextDeletePartnerQuestion});
    EXPECT_EQ(Rows(), (QStringList{"abc", "Zed"}));

    Button(ButtonOk).setFocus();
    // Zed is selected since the deletion, so here it is only the focus on OK that keeps the key
    // from acting.
    QTest::keyClick(&Button(ButtonOk), Qt::Key_Delete);
    EXPECT_EQ(Rows(), (QStringList{"abc", "Zed"}));
    window.reset();

    fakes.messages.shown.clear();
    // A file without partners leaves both save buttons disabled, and their keys must then do
    // nothing either.
    Open(WriteFile("empty.cfg", "[System]\r\n"));
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(fakes.messages.Ids().empty());
    EXPECT_TRUE(fakes.files.requests.empty());
}

// A file another start was given is loaded as a chosen one, after the question about changes.
TEST_F(MainDialogTest, FileFromAnotherStartIsLoadedAsAChosenOne)
{
    const std::string first = WriteFile("ndis.cfg", ThreePartners);
    const std::string other =
        WriteFile("other.cfg", "[System]\r\n[Host Other]\r\nIP = 10.0.0.7\r\n");
    Open(first);
    session.Config.changed = true;

    fakes.messages.Answer(MessageAnswer::Cancel);
    window->OpenFile(other);
    EXPECT_EQ(session.Config.filePath, first);
    EXPECT_EQ(Count(), 3);

    fakes.messages.Answer(MessageAnswer::No);
    window->OpenFile(other);
    EXPECT_EQ(fakes.messages.Ids(), (std::vector<int>{TextSaveQuestion, TextSaveQuestion}));
    EXPECT_EQ(session.Config.filePath, other);
    EXPECT_EQ(Rows(), QStringList{"Other"});
    EXPECT_EQ(Text(MainChanged), No());
    // The path was given with the call, so there is nothing to choose.
    EXPECT_TRUE(fakes.files.requests.empty());
}

// While a dialog of the window is open the user is in the middle of it: the file waits until it
// has closed, and of two files given meanwhile the later one is opened.
TEST_F(MainDialogTest, FileFromAnotherStartWaitsForAnOpenDialog)
{
    const std::string first = WriteFile("ndis.cfg", ThreePartners);
    const std::string earlier = WriteFile("earlier.cfg", "[System]\r\n[Host Earlier]\r\n");
    const std::string other =
        WriteFile("other.cfg", "[System]\r\n[Host Other]\r\nIP = 10.0.0.7\r\n");
    Open(first);
    session.Config.changed = true;

    // Starts as true, so that the test fails if the action does not run.
    bool askedInAbout = true;
    ModalAction openInAbout([&](QWidget& about) {
        window->OpenFile(earlier);
        window->OpenFile(other);
        // Handles whatever is pending while the box is still open; a load that did not wait for
        // the box would ask its question here.
        QCoreApplication::processEvents();
        askedInAbout = !fakes.messages.Ids().empty();
        static_cast<QDialog&>(about).reject();
    });
    // One answer for two files: the earlier one is dropped without a question, and a second
    // question would add an id to the list checked below.
    fakes.messages.Answer(MessageAnswer::No);
    QTest::mouseClick(&Button(MainAbout), Qt::LeftButton);
    EXPECT_TRUE(WaitUntil([&] { return openInAbout.Done(); }));
    EXPECT_FALSE(askedInAbout);
    // The load follows the closing of the box and need not be done when the click returns, so the
    // path is polled.
    EXPECT_TRUE(WaitUntil([&] { return session.Config.filePath == other; }));
    EXPECT_EQ(fakes.messages.Ids(), std::vector<int>{TextSaveQuestion});
    EXPECT_EQ(Rows(), QStringList{"Other"});
}

// The main window's keys stay with it while one of its dialogs is in front.
TEST_F(MainDialogTest, ShortcutsWaitWhileADialogIsOpen)
{
    Open(WriteFile("ndis.cfg", ThreePartners));
    session.Config.changed = true;
    ModalAction pressInAbout([](QWidget& about) {
        // Sent to the box and not to the window, as the keys of a user would be while it is in
        // front.
        QTest::keyClick(&about, Qt::Key_Q, Qt::ControlModifier);
        QTest::keyClick(&about, Qt::Key_S, Qt::ControlModifier);
        static_cast<QDialog&>(about).reject();
    });
    QTest::mouseClick(&Button(MainAbout), Qt::LeftButton);
    EXPECT_TRUE(WaitUntil([&] { return pressInAbout.Done(); }));
    // With changes made, a Ctrl+Q that got through would ask about saving, and a Ctrl+S would
    // clear the changed mark.
    EXPECT_TRUE(fakes.messages.Ids().empty());
    EXPECT_TRUE(session.Config.changed);
    EXPECT_EQ(quits->count(), 0);
}

TEST_F(MainDialogTest, HelpButtonShowsTheMainWindowsTopic)
{
    Open(WriteFile("ndis.cfg", ThreePartners));
    QTest::mouseClick(&Button(ButtonHelp), Qt::LeftButton);
    // The whole list is compared, so help shown twice would fail as well.
    EXPECT_EQ(fakes.help.Topics(), std::vector<int>{HelpMainWindow});
}

} // namespace
} // namespace ndis
