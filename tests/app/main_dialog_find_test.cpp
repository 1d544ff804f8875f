/*
 * Works the find box with key presses and reads the outcome from the selection in the partner
 * list. SetUp opens the window on three partners and brings up the box with Ctrl+F. Typing
 * searches at once, Enter and F3 go on to the next partner, and Esc gives the focus back to the
 * list.
 */
#include "app/partner_find_box.h"
#include "main_dialog_fixture.h"
#include "platform/qt_text.h"
#include "resources/main_template.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

namespace ndis {
namespace {

// The rows are abc (10.0.0.1), ABCD (10.0.0.2) and Zed (10.0.0.3).
class MainDialogFindTest : public MainDialogFixture
{
protected:
    void SetUp() override
    {
        Open(WriteFile("ndis.cfg", ThreePartners));
        QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
        box = window->findChild<PartnerFindBox*>();
        ASSERT_NE(box, nullptr);
    }

    QListView& List() const { return *window->control<QListView>(MainPartnerList); }
    // The selected row, or -1 when there is none.
    int Selected() const
    {
        const QModelIndexList rows = List().selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.constFirst().row();
    }
    // Finds the line by its text, whether it is shown or hidden. A box without such a line fails
    // the test instead of passing for one that hides it.
    bool SaysNotFound() const
    {
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text() == FromCp1252(StringText(TextFindNotFound))) {
                return label->isVisible();
            }
        }
        ADD_FAILURE() << "no line for nothing found";
        return false;
    }
    // Key clicks add to the text already there, so the field is emptied first. The letters arrive
    // one by one, and the box sees each beginning of the text in turn.
    void Retype(const QString& text) const
    {
        box->Field()->clear();
        QTest::keyClicks(box->Field(), text);
    }

    // A child of the window, which destroys it; not to be used once the window is reset.
    PartnerFindBox* box = nullptr;
};

TEST_F(MainDialogFindTest, TypingSelectsAPartnerByNameOrAddressAndEnterAndF3GoOn)
{
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), box->Field());

    // Ignoring case, B is in abc and ABCD but not in Zed: row 0 first, Enter moves to row 1, and
    // F3 comes round to row 0.
    Retype(QStringLiteral("B"));
    EXPECT_EQ(Selected(), 0);
    QTest::keyClick(box->Field(), Qt::Key_Return);
    EXPECT_EQ(Selected(), 1);
    QTest::keyClick(box->Field(), Qt::Key_F3);
    EXPECT_EQ(Selected(), 0) << "from the top again after the last";

    Retype(QStringLiteral("0.3"));
    EXPECT_EQ(Selected(), 2);
    QTest::keyClick(box->Field(), Qt::Key_Enter);
    EXPECT_EQ(Selected(), 2) << "the only one found stays";
    EXPECT_FALSE(SaysNotFound());
    EXPECT_EQ(fakes.beep.Count(), 0);

    // Enter went to the box, never to the window's OK.
    EXPECT_EQ(quits->count(), 0);
    EXPECT_TRUE(fakes.messages.Ids().empty());
}

TEST_F(MainDialogFindTest, NothingFoundKeepsTheSelectionAndSaysSo)
{
    Retype(QStringLiteral("zed"));
    EXPECT_EQ(Selected(), 2);
    // The beginnings z, ze and zed still find row 2; only the last letter finds nothing, hence a
    // single beep.
    Retype(QStringLiteral("zedd"));
    EXPECT_EQ(Selected(), 2);
    EXPECT_TRUE(SaysNotFound());
    EXPECT_EQ(fakes.beep.Count(), 1);
    Retype(QStringLiteral("a"));
    EXPECT_EQ(Selected(), 0);
    EXPECT_FALSE(SaysNotFound());
}

// Esc closes the box only: the window stays, with the partner found selected in the list, so
// that Enter opens it.
TEST_F(MainDialogFindTest, EscClosesTheBoxAndLeavesTheFoundPartnerToOpen)
{
    Retype(QStringLiteral("abcd"));
    QTest::keyClick(box->Field(), Qt::Key_Escape);
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(quits->count(), 0);
    EXPECT_EQ(QApplication::focusWidget(), &List());
    EXPECT_EQ(Selected(), 1);
    EXPECT_TRUE(window->control<QPushButton>(MainModify)->isDefault());

    // F3 opens it again on its text and goes on.
    QTest::keyClick(&List(), Qt::Key_F3);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->Text(), QStringLiteral("abcd"));
    // Only row 1 contains abcd, so going on ends where it began.
    EXPECT_EQ(Selected(), 1);
}

} // namespace
} // namespace ndis
