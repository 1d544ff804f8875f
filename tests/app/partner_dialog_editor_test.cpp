/*
 * Drives the partner dialog as a user would, through the buttons of the main window, and checks
 * what comes back. A click on MainNew or MainModify brings up the dialog, a ModalAction prepared
 * beforehand fills it and presses OK or Cancel, and WaitUntil holds the test until that action has
 * run. The list rows, the changed label and the shared session are then compared with the expected
 * state.
 */
#include "app/main_dialog_fixture.h"
#include "dialogs/partner_dialog.h"
#include "platform/qt_text.h"
#include "resources/main_template.h"
#include "resources/partner_template.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "support/modal_action.h"
#include "support/wait_until.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

namespace ndis {
namespace {

class PartnerDialogEditorTest : public MainDialogFixture
{
protected:
    void OpenWithPartnerDialog() { Open(WriteFile("ndis.cfg", ThreePartners), true, &editor); }

    QStringList Rows() const
    {
        QStringList rows;
        const QAbstractItemModel& model = *List().model();
        for (int row = 0; row < model.rowCount(); ++row) {
            rows << model.index(row, 0).data().toString();
        }
        return rows;
    }

    // Row of the first selected partner, or -1 when nothing is selected.
    int Selected() const
    {
        const QModelIndexList rows = List().selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.constFirst().row();
    }

    QListView& List() const { return *window->control<QListView>(MainPartnerList); }
    QString Changed() const { return window->control<QLabel>(MainChanged)->text(); }

    PartnerDialogEditor editor{session, fakes.Seams(), nullptr, nullptr};
};

// Types into a field of the partner dialog, replacing what it held.
void Enter(TemplateDialog& dialog, int id, const QString& text)
{
    // Fetched as a plain QWidget because the id may name a combo box or a line edit; for any other
    // kind the second cast would give null. Selecting the old text first lets the typed keys
    // overwrite it.
    QWidget* field = dialog.control<QWidget>(id);
    field->setFocus();
    if (auto* combo = qobject_cast<QComboBox*>(field)) {
        combo->lineEdit()->selectAll();
    } else {
        qobject_cast<QLineEdit*>(field)->selectAll();
    }
    QTest::keyClicks(field, text);
}

TEST_F(PartnerDialogEditorTest, NewPartnerIsListedAndSelectedAfterOk)
{
    OpenWithPartnerDialog();
    // Has to exist before the click on MainNew, since it acts on the dialog which that click
    // opens.
    ModalAction fill([this](QWidget& modal) {
        auto& dialog = dynamic_cast<PartnerDialog&>(modal);
        EXPECT_EQ(dialog.parentWidget(), window.get());
        Enter(dialog, PartnerName, QStringLiteral("Munich"));
        for (const int id : {PartnerIpOctet1, PartnerIpOctet2, PartnerIpOctet3, PartnerIpOctet4}) {
            Enter(dialog, id, QStringLiteral("7"));
        }
        Enter(dialog, PartnerProtocol, FromCp1252(StringText(TextProtocolPppAsync)));
        // Takes the focus out of the protocol combo, so that its edit has ended before
        // PartnerPppId is filled.
        dialog.control<QLineEdit>(PartnerName)->setFocus();
        Enter(dialog, PartnerPppId, QStringLiteral("munich"));
        QTest::mouseClick(dialog.control<QPushButton>(ButtonOk), Qt::LeftButton);
    });
    QTest::mouseClick(window->control<QPushButton>(MainNew), Qt::LeftButton);
    EXPECT_TRUE(WaitUntil([&] { return fill.Done(); }));

    EXPECT_EQ(Rows(), (QStringList{"abc", "ABCD", "Munich", "Zed"}));
    EXPECT_EQ(Selected(), 2);
    EXPECT_EQ(Changed(), FromCp1252(StringText(TextChangedYes)));
    // The new record is the last in the configuration although its row is 2, between ABCD and Zed.
    EXPECT_EQ(session.Config.hosts.back().protocol, "PPPASYNC");
    EXPECT_EQ(session.CurrentHelpContext, HelpMainWindow);
}

TEST_F(PartnerDialogEditorTest, CancelledModifyOnlyRenewsTheStatusLine)
{
    OpenWithPartnerDialog();
    // Item views take mouse input on their viewport, so the click goes to the centre of row 1
    // there, which is ABCD.
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {},
                      List().visualRect(List().model()->index(1, 0)).center());
    ModalAction cancel([](QWidget& modal) {
        auto& dialog = dynamic_cast<PartnerDialog&>(modal);
        EXPECT_EQ(dialog.control<QLineEdit>(PartnerName)->text(), "ABCD");
        // Typed only to be thrown away by Cancel: the rows checked below must still say ABCD.
        Enter(dialog, PartnerName, QStringLiteral("Renamed"));
        QTest::mouseClick(dialog.control<QPushButton>(ButtonCancel), Qt::LeftButton);
    });
    QTest::mouseClick(window->control<QPushButton>(MainModify), Qt::LeftButton);
    EXPECT_TRUE(WaitUntil([&] { return cancel.Done(); }));

    EXPECT_EQ(Rows(), (QStringList{"abc", "ABCD", "Zed"}));
    EXPECT_EQ(Changed(), FromCp1252(StringText(TextChangedNo)));
    EXPECT_EQ(session.CurrentHost, nullptr);
}

} // namespace
} // namespace ndis
