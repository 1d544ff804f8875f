/*
 * Gives the partner dialog tests a common fixture that opens the dialog on a small configuration
 * read from text and works its controls by mouse and keyboard. SetUp reads TwoPartners into the
 * session, a test may adjust the records, and Open then builds and shows the dialog. The two
 * editor doubles take the place of the nested dialogs, noting the arguments of each run and
 * answering through onRun. TearDown closes the dialog first and then checks for leftovers.
 */
#pragma once

#include "config/reader.h"
#include "config/warning_log.h"
#include "dialogs/partner_dialog.h"
#include "gui/template_controls.h"
#include "platform/qt_text.h"
#include "resources/partner_template.h"
#include "support/fake_platform.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ndis {

// Stands in for the phone number dialog: records each run and does what the test says.
class PhoneNumberEditorDouble : public PhoneNumberEditor
{
public:
    struct Run_
    {
        // Null when the dialog asks for a new number. Otherwise it points into the list handed to
        // Run, so compare or read it while that list is unchanged.
        PhoneNumberEntry* entry;
        bool isCopy;
        bool incoming;
        bool outgoing;
    };

    DialogResult Run(PhoneNumbers& workingNumbers, PhoneNumberEntry* entry, bool isCopy,
                     bool initialIncoming, bool initialOutgoing, QWidget* /*parent*/) override
    {
        runs.push_back({entry, isCopy, initialIncoming, initialOutgoing});
        // Without onRun the run counts as cancelled, which suits tests that look only at the
        // arguments.
        return onRun ? onRun(workingNumbers, entry) : DialogResult::Cancel;
    }

    std::function<DialogResult(PhoneNumbers&, PhoneNumberEntry*)> onRun;
    std::vector<Run_> runs;
};

class ProfileEditorDouble : public ProfileEditor
{
public:
    struct Run_
    {
        // Null when a new profile is asked for.
        ProfileRecord* profile;
        QString profileBoxText;
        QString partnerNameText;
    };

    DialogResult Run(ProfileRecord* profile, const QString& profileBoxText,
                     const QString& partnerNameText, QWidget* /*parent*/) override
    {
        runs.push_back({profile, profileBoxText, partnerNameText});
        return onRun ? onRun(profile) : DialogResult::Cancel;
    }

    std::function<DialogResult(ProfileRecord*)> onRun;
    std::vector<Run_> runs;
};

// Berlin is an X.75 partner with two numbers, Hamburg a PPP one at 56 Kbit/s without any, and the
// profile Fast is used by Berlin.
inline constexpr const char* TwoPartners = "[System]\n"
                                           "[Profile Fast]\n"
                                           "MAXCONN = 2\n"
                                           "[Host Berlin]\n"
                                           "IP = 10.0.0.1\n"
                                           "PROFILE = Fast\n"
                                           "TELNO = 030123\n"
                                           "OUTGOINGTELNO = 030999\n"
                                           "[Host Hamburg]\n"
                                           "IP = 10.0.0.2\n"
                                           "PROTOCOL = PPP_56\n"
                                           "PPPID = hh\n"
                                           "PPPPASSWD = secret\n"
                                           "CHAP = YES\n";

// Members are public so that the tables' rows can act on the fixture.
class PartnerDialogTest : public testing::Test
{
public:
    void SetUp() override { Read(TwoPartners); }

    void TearDown() override
    {
        // The dialog must be gone before the window check below, or it would itself count as left
        // open.
        dialog.reset();
        EXPECT_TRUE(fakes.AllAnswersUsed());
        EXPECT_TRUE(NoWindowLeftOpen());
    }

    void Read(const char* text)
    {
        session.Config = Configuration{};
        WarningLog log;
        ReadConfigurationFile(text, session.Config, log);
        // Cleared so that a true value seen later comes from what the test did, not from the
        // reading.
        session.Config.changed = false;
    }

    // Returns null for an unknown name. The tests use the result unchecked, so the name must be in
    // the configuration.
    HostRecord* Host(const char* name)
    {
        for (HostRecord& host : session.Config.hosts) {
            if (host.name == name) {
                return &host;
            }
        }
        return nullptr;
    }

    // Opens the dialog for `partner` (null for a new one), shown and active.
    void Open(HostRecord* partner, bool withEditors = true)
    {
        // The new dialog is built before the assignment destroys an old one, so a test that opens
        // twice resets `dialog` in between.
        dialog = std::make_unique<PartnerDialog>(partner, session, fakes.Seams(),
                                                 withEditors ? &phoneEditor : nullptr,
                                                 withEditors ? &profileEditor : nullptr);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        // Focus and key handling depend on the window being active. The assertion leaves only
        // Open, not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    template <class Widget> Widget* Control(int id) const { return dialog->control<Widget>(id); }
    QLineEdit* Edit(int id) const { return Control<QLineEdit>(id); }
    ComboBox* Combo(int id) const { return Control<ComboBox>(id); }
    QPushButton* Button(int id) const { return Control<QPushButton>(id); }
    QCheckBox* Check(int id) const { return Control<QCheckBox>(id); }
    ListBox* PhoneList() const { return Control<ListBox>(PartnerPhoneList); }

    // Replaces the field's text by typing, as a user would after selecting all of it.
    void TypeInto(int id, const QString& text) const
    {
        QWidget* field = Control<QWidget>(id);
        field->setFocus();
        // The field must be an editable combo box or a line edit. A combo box keeps its text in an
        // inner line edit, so the selection is made there.
        if (auto* combo = qobject_cast<QComboBox*>(field)) {
            combo->lineEdit()->selectAll();
        } else {
            qobject_cast<QLineEdit*>(field)->selectAll();
        }
        // Typing an empty text would send no key at all, so Delete removes the selected text
        // instead.
        if (text.isEmpty()) {
            QTest::keyClick(field, Qt::Key_Delete);
        } else {
            QTest::keyClicks(field, text);
        }
    }

    // Types at whatever has the focus, key by key, as the keyboard does.
    static void TypeAtFocus(const QString& text)
    {
        for (const QChar c : text) {
            // The focus is looked up again for each key, so the typing follows when a key moves it
            // on.
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
    }

    // Moves the focus to the name field, so that whatever the dialog does on losing focus happens.
    void Leave() const { Edit(PartnerName)->setFocus(); }

    void Click(int id) const { QTest::mouseClick(Control<QWidget>(id), Qt::LeftButton); }

    // Chooses the box's entry with that text from its list, as a click in the list does.
    void Choose(int id, const QString& text) const
    {
        ComboBox* combo = Combo(id);
        // The whole text has to match, including case; a mere beginning does not count.
        const int index = combo->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        // Setting the index in code does not emit activated, which Qt keeps for choices by the
        // user.
        emit combo->activated(index);
    }

    int FocusedId() const
    {
        QWidget* focused = QApplication::focusWidget();
        // Object names are "id" and the number, so "id12" gives 12. Without focus, or with another
        // name, the result is 0.
        return focused && focused->objectName().startsWith(QLatin1String("id"))
                   ? focused->objectName().mid(2).toInt()
                   : 0;
    }

    QStringList PhoneRows() const
    {
        QStringList rows;
        for (int row = 0; row < PhoneList()->count(); ++row) {
            rows << PhoneList()->item(row)->text();
        }
        return rows;
    }

    // Members are destroyed in reverse order, so the dialog goes before the session, fakes and
    // editors it was given.
    Session session;
    FakePlatform fakes;
    PhoneNumberEditorDouble phoneEditor;
    ProfileEditorDouble profileEditor;
    std::unique_ptr<PartnerDialog> dialog;
};

} // namespace ndis
