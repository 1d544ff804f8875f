// Qt's own texts under a German desktop: the buttons of the message boxes and the file dialog
// speak German with the program's texts.
#include "platform/qt_catalogue.h"

#include "platform/config_file_dialog.h"
#include "platform/message_boxes.h"
#include "platform/qt_text.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "support/fake_messages.h"
#include "support/language.h"
#include "support/modal_action.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <vector>

namespace ndis {
namespace {

// Puts each test under the program's German texts and Qt's German catalogue. The language is
// chosen before LoadQtCatalogue so that the load happens under it.
class GermanDesktop : public testing::Test
{
protected:
    void SetUp() override
    {
        const QString catalogue =
            QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm");
        // Without this file Qt's buttons have no German texts to show, so the test is skipped, not
        // failed. GTEST_SKIP returns from SetUp, and gtest then leaves out the test body.
        if (!QFileInfo::exists(catalogue)) {
            GTEST_SKIP() << catalogue.toStdString() << " is missing (scripts/setup installs it)";
        }
        SpeakLanguage("de");
        LoadQtCatalogue();
    }
};

QStringList ButtonTexts(QMessageBox& box)
{
    QStringList texts;
    for (QAbstractButton* button : box.buttons()) {
        texts << button->text();
    }
    // Sorted so that the comparison does not hang on the order in which the box keeps its buttons.
    // The expected lists must be sorted too, with '&' before the letters: &Ja, &Nein, Abbrechen.
    texts.sort();
    return texts;
}

TEST_F(GermanDesktop, MessageBoxesSayTheirTextAndButtonsInGerman)
{
    struct Row
    {
        MessageBox shown;
        QStringList buttons;
    };
    const std::vector<Row> rows = {
        {Inform(FormatMessage(TextModifyWithoutSelection)), {"OK"}},
        {AskYesNoCancel(FormatMessage(TextSaveQuestion, "ndis.cfg")),
         {"&Ja", "&Nein", "Abbrechen"}},
    };
    QtMessageBoxes messages;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shown.message.id);
        ModalAction answer([&row](QWidget& modal) {
            auto& box = *qobject_cast<QMessageBox*>(&modal);
            EXPECT_EQ(box.windowTitle(), QStringLiteral("ZELMAR/NDIS-Konfiguration"));
            EXPECT_EQ(box.text(), FromCp1252(row.shown.message.text));
            EXPECT_EQ(ButtonTexts(box), row.buttons);
            // Which button ends the box does not matter, as the answer is not looked at.
            box.buttons().constFirst()->click();
        });
        messages.Show(row.shown, nullptr);
        EXPECT_TRUE(answer.Done());
    }
    // The loop compares the box text with the message it was made from, which would match in
    // English as well; this fixed beginning shows that the text is German.
    EXPECT_TRUE(FromCp1252(StringText(TextModifyWithoutSelection))
                    .startsWith(QStringLiteral("Kein Partner ausgew\u00e4hlt!")));
}

TEST_F(GermanDesktop, FileDialogFiltersAndButtonsAreGerman)
{
    FakeMessages messages;
    ConfigFileDialog dialog(FileChoice::Open, "/tmp/ndis.cfg", nullptr, messages, [] {});
    EXPECT_EQ(dialog.nameFilters(),
              (QStringList{"Konfigurationsdateien (*.cfg)", "Alle Dateien (*)"}));
    QStringList buttons;
    // The dialog is never run. Its buttons are found as child widgets, which needs the dialog Qt
    // draws itself, not the desktop's native one.
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        buttons << QString(button->text()).remove(QLatin1Char('&'));
    }
    EXPECT_TRUE(buttons.contains(QStringLiteral("Abbrechen"))) << buttons.join(u',').toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("Hilfe"))) << buttons.join(u',').toStdString();
    EXPECT_EQ(messages.Problems(), "");
}

} // namespace
} // namespace ndis
