/*
 * Drives a real profile dialog with mouse clicks and key presses and checks what it shows, which
 * input it refuses and what it writes to the session. The shared fixture fills a session with
 * three profile records, opens the dialog on one of them or on none for a new profile, and checks
 * on the way out that no window stays behind. Three tables feed parameterised tests for OK, for
 * showing and storing a record, and for the enable and focus rules; single tests cover names,
 * limits, cancel, renaming, help and the modal editor. Results are read from the widgets, the
 * faked messages and beeps, and the session's records.
 */
#include "dialogs/profile_dialog.h"

#include "gui/application_look.h"
#include "gui/drawing.h"
#include "resources/profile_template.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "support/fake_platform.h"
#include "support/modal_action.h"
#include "support/picture_check.h"
#include "support/shown_from_start.h"
#include "support/wait_until.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ndis {
namespace {

// The numeric fields, and each control whose enabled state a rule switches.
constexpr int NumericFields[] = {
    ProfileMaxFail,     ProfileBlockTime,         ProfileStaticCount,      ProfileDynamicFrom,
    ProfileDynamicUpTo, ProfileInactivityTimeout, ProfileMaxConnectionTime};

// Picks the record the dialog is opened on. New stands for no record at all: Record() turns it
// into a null pointer, and an accepted dialog then appends a record to the session's profiles.
enum class Opened {
    New,
    Fast,    // static, 2 channels, blocking on, inactivity 20
    Dynamic, // 1 to 3 channels, blocking off, max. connection time 600
    Default, // the "Default" record
};

// Holds the session, the faked platform and the dialog under test. The record pointers are taken
// while profiles are still being added and are used after later additions, so the profile
// container must keep its elements in place when it grows at the end.
class ProfileDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ApplyApplicationLook(*qApp);
        // A known starting value, so that a test can tell that the dialog's own help context has
        // been taken back once the dialog is gone.
        session.CurrentHelpContext = HelpPartner;
        fast = &AddProfile("Fast");
        // Equal counts make this a static profile, shown as "2" in the static count field with
        // both dynamic fields empty.
        fast->initConn = fast->minConn = fast->maxConn = 2;
        dynamic = &AddProfile("Dyn");
        dynamic->minConn = dynamic->initConn = 1;
        dynamic->maxConn = 3;
        // The range 1 to 3 alone does not make a profile dynamic: the table of shown profiles has
        // a row with the same range that appears as static with 3 channels.
        dynamic->interval = 5;
        // Zero stands for "off" here: without a failure count the dialog shows blocking as
        // disabled, and a zero minTime leaves the inactivity box unticked. The rule rows rely on
        // this to switch both on with one click.
        dynamic->maxFail = 0;
        dynamic->minTime = 0;
        dynamic->maxTime = 600;
        defaultRecord = &AddProfile("Default");
    }

    // The dialog has to be destroyed first, otherwise it could itself be the window that the last
    // check finds. AllAnswersUsed then catches an answer that a test prepared but the dialog never
    // asked for.
    void TearDown() override
    {
        dialog.reset();
        EXPECT_TRUE(fakes.AllAnswersUsed());
        EXPECT_TRUE(NoWindowLeftOpen());
    }

    // The returned reference points into the session's own list, so changes made through it are
    // what the dialog sees. The record is initialised before it is named, so the fields a test
    // doesn't set keep the initial values.
    ProfileRecord& AddProfile(const std::string& name)
    {
        ProfileRecord& profile = session.Config.profiles.emplace_back();
        InitProfileRecord(profile);
        profile.name = name;
        return profile;
    }

    ProfileRecord* Record(Opened opened) const
    {
        switch (opened) {
        case Opened::Fast:
            return fast;
        case Opened::Dynamic:
            return dynamic;
        case Opened::Default:
            return defaultRecord;
        default:
            return nullptr;
        }
    }

    // Shows the dialog without blocking, so the test can go on acting on it. It waits for the
    // window to become active because the focus checks read the application's focus widget. A
    // failed assertion here leaves only this function, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE. The box text and partner name feed the name proposed for a new
    // profile.
    void Open(Opened opened, const QString& boxText = QStringLiteral("Fast"),
              const QString& partnerName = QStringLiteral("Office"))
    {
        dialog = std::make_unique<ProfileDialog>(session, fakes.Seams(), Record(opened), boxText,
                                                 partnerName, &partner);
        dialog->open();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    template <class Widget = QWidget> Widget* Control(int id) const
    {
        return dialog->control<Widget>(id);
    }
    QString Text(int id) const { return Control<QLineEdit>(id)->text(); }
    bool Checked(int id) const { return Control<QAbstractButton>(id)->isChecked(); }
    QWidget* Focused() const { return QApplication::focusWidget(); }

    Session session;
    FakePlatform fakes;
    QDialog partner;
    ProfileRecord* fast = nullptr;
    ProfileRecord* dynamic = nullptr;
    ProfileRecord* defaultRecord = nullptr;
    // Declared last so that it is destroyed first, even without TearDown: it was built from the
    // session, the fakes and the partner window above.
    std::unique_ptr<ProfileDialog> dialog;
};

// What a row does to the open dialog, as a user would.
struct User
{
    ProfileDialog& dialog;

    void Click(int id) const { QTest::mouseClick(dialog.control<QWidget>(id), Qt::LeftButton); }
    // Empties the field with a real key press instead of setText, so the dialog's key handling
    // takes part. The field must be enabled, since a disabled widget gets no keyboard input.
    void Clear(int id) const
    {
        auto* edit = dialog.control<QLineEdit>(id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
    }
    // Replaces the content and sends the text one key at a time, so a single character can be
    // refused while the rest is kept. Typing "-7" into the inactivity field leaves "7".
    void Type(int id, const char* text) const
    {
        Clear(id);
        QTest::keyClicks(dialog.control<QLineEdit>(id), QString::fromLatin1(text));
    }
};

// One press of OK: the starting record, the edits made before it and the expected outcome. The
// focus entry is not read for accepted rows, which carry 0 there.
struct OkCase
{
    const char* name;
    Opened opened;
    void (*act)(const User&);
    StringId message; // NoTableText: accepted
    int focus;        // the control focused after a refusal
};

// GoogleTest finds this by the argument's namespace and prints the row's name with a failure;
// without it the row would appear as raw bytes.
void PrintTo(const OkCase& row, std::ostream* out)
{
    *out << row.name;
}

// Each refusing row spoils one thing, so its message can be traced to one check. A block time of
// "0" is refused as missing, and an upper channel count must be greater than the lower one: 1 to 1
// is refused, 1 to 2 is accepted. An empty upper count gives the same message as one that is too
// low.
const OkCase OkCases[] = {
    {"NewAsProposed", Opened::New, [](const User&) {}, NoTableText, 0},
    {"EmptyName", Opened::New, [](const User& u) { u.Type(ProfileName, "   "); }, TextNoProfileName,
     ProfileName},
    {"NameOfAnotherInOtherCase", Opened::New, [](const User& u) { u.Type(ProfileName, "dyn"); },
     TextProfileExists, ProfileName},
    {"RenameDefault", Opened::Default, [](const User& u) { u.Type(ProfileName, "Other"); },
     TextRenameDefault, ButtonOk},
    {"NoMaxFail", Opened::Fast, [](const User& u) { u.Clear(ProfileMaxFail); }, TextNoMaxFail,
     ProfileMaxFail},
    {"NoBlockTime", Opened::Fast, [](const User& u) { u.Type(ProfileBlockTime, "0"); },
     TextNoBlockTime, ProfileBlockTime},
    {"NoStaticCount", Opened::Fast, [](const User& u) { u.Clear(ProfileStaticCount); },
     TextNoChannelCount, ProfileStaticCount},
    {"NoDynamicFrom", Opened::Fast,
     [](const User& u) {
         u.Click(ProfileDynamic);
         // The upper count is filled in so that the empty lower count is the only thing left to
         // complain about.
         u.Type(ProfileDynamicUpTo, "2");
     },
     TextNoMinChannelCount, ProfileDynamicFrom},
    {"DynamicUpToNotAboveFrom", Opened::Dynamic,
     [](const User& u) { u.Type(ProfileDynamicUpTo, "1"); }, TextMaxChannelsBelowMin,
     ProfileDynamicUpTo},
    {"DynamicUpToEmpty", Opened::Dynamic, [](const User& u) { u.Clear(ProfileDynamicUpTo); },
     TextMaxChannelsBelowMin, ProfileDynamicUpTo},
    {"NoInactivityTimeout", Opened::Fast, [](const User& u) { u.Clear(ProfileInactivityTimeout); },
     TextNoInactivityTimeout, ProfileInactivityTimeout},
    {"NoMaxConnectionTime", Opened::Dynamic,
     [](const User& u) { u.Clear(ProfileMaxConnectionTime); }, TextNoMaxConnectionTime,
     ProfileMaxConnectionTime},
    {"BlockingOffNeedsNoValues", Opened::Fast,
     [](const User& u) {
         // The order matters: the field is emptied while it still accepts keys, then blocking is
         // switched off, after which the missing value must no longer stop OK.
         u.Clear(ProfileMaxFail);
         u.Click(ProfileBlockingDisabled);
     },
     NoTableText, 0},
    {"DynamicFromOneUpToTwo", Opened::Fast,
     [](const User& u) {
         u.Click(ProfileDynamic);
         u.Type(ProfileDynamicFrom, "1");
         u.Type(ProfileDynamicUpTo, "2");
     },
     NoTableText, 0},
};

class ProfileOk : public ProfileDialogTest, public testing::WithParamInterface<OkCase>
{
};

// Runs one row up to the OK click and then follows one of two paths. A refusal must show exactly
// one message, keep the dialog open and leave the session untouched; an acceptance must show none
// and commit the record.
TEST_P(ProfileOk, ChecksInOrderThenCommits)
{
    const OkCase& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(Open(row.opened));
    row.act(User{*dialog});
    // The edits themselves may raise warnings, so the list is emptied to count just what OK shows.
    fakes.messages.shown.clear();
    const std::size_t profileCount = session.Config.profiles.size();
    // Read before the click because a refusal can change the field: renaming the default record to
    // "Other" is reported with "Other", while the field goes back to "Default". Trimming matches
    // how the name is stored, and turns the row with three spaces into an empty name.
    const std::string typedName = Text(ProfileName).trimmed().toStdString();
    QTest::mouseClick(Control(ButtonOk), Qt::LeftButton);

    if (row.message != NoTableText) {
        // Fatal on a mismatch, since the next lines index the first message.
        ASSERT_EQ(fakes.messages.Ids(), std::vector<int>{row.message});
        EXPECT_EQ(fakes.messages.shown[0].icon, MessageIcon::Information);
        EXPECT_EQ(fakes.messages.shown[0].message.text,
                  FormatString(row.message, typedName.c_str()));
        EXPECT_TRUE(dialog->isVisible());
        // A refused field gets the focus back for correction. The refused rename of the default
        // record is the exception: its row expects the focus on the OK button.
        EXPECT_EQ(Focused(), Control(row.focus));
        EXPECT_EQ(session.Config.profiles.size(), profileCount);
        EXPECT_FALSE(session.Config.changed);
        EXPECT_EQ(session.LastCommittedProfile, nullptr);
        if (row.message == TextRenameDefault) {
            EXPECT_EQ(Text(ProfileName), QStringLiteral("Default"));
            EXPECT_EQ(defaultRecord->name, "Default");
        }
        dialog->reject();
        return;
    }
    EXPECT_TRUE(fakes.messages.shown.empty());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(session.Config.changed);
    // A new profile is appended, so it is the last record; an existing one must be updated in
    // place, at the address the fixture already holds.
    ProfileRecord* committed =
        row.opened == Opened::New ? &session.Config.profiles.back() : Record(row.opened);
    EXPECT_EQ(session.LastCommittedProfile, committed);
    EXPECT_EQ(committed->name, typedName);
}

INSTANTIATE_TEST_SUITE_P(Rows, ProfileOk, testing::ValuesIn(OkCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Every field and box as a profile is shown, and what OK then stores unchanged.
struct Shown
{
    bool blockingDisabled;
    QString maxFail, blockTime;
    bool dynamic;
    QString staticCount, from, upTo;
    bool inactivity;
    QString inactivityTimeout;
    bool maxConnection;
    QString maxConnectionTime;
    // Lets a test compare the whole state at once, with the printer below writing out both sides
    // when they differ.
    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& s, std::ostream* out)
{
    *out << (s.blockingDisabled ? "off " : "on ") << s.maxFail.toStdString() << "/"
         << s.blockTime.toStdString() << (s.dynamic ? " dynamic " : " static ")
         << s.staticCount.toStdString() << "/" << s.from.toStdString() << "/"
         << s.upTo.toStdString() << " inactivity " << s.inactivity << " "
         << s.inactivityTimeout.toStdString() << " max " << s.maxConnection << " "
         << s.maxConnectionTime.toStdString();
}

// A stored record, the state the dialog must show for it and the record that OK must write back
// without edits. The two records differ where the dialog brings a stored profile into its usual
// form.
struct ShowCase
{
    const char* name;
    ProfileRecord stored;
    Shown shown;
    ProfileRecord committed; // the name is left out
};

void PrintTo(const ShowCase& row, std::ostream* out)
{
    *out << row.name;
}

// The records are filled by position, and they hold the block time before the failure count while
// Shown has them the other way round: 300, 5 is shown as "5", "300". Zero values appear as empty
// fields. Two rows are changed by OK alone: counts 3, 1, 3 with a last value of 1 show as static 3
// and are stored as 3, 3, 3 with a last value of 0; a zero failure count shows blocking as off, so
// the left-over block time 300 is stored as 0.
const ShowCase ShowCases[] = {
    {"Static",
     {"P", 2, 2, 2, 300, 5, 20, 0, 0},
     {false, "5", "300", false, "2", "", "", true, "20", false, ""},
     {"", 2, 2, 2, 300, 5, 20, 0, 0}},
    {"Dynamic",
     {"P", 1, 1, 3, 60, 9, 0, 600, 5},
     {false, "9", "60", true, "", "1", "3", false, "", true, "600"},
     {"", 1, 1, 3, 60, 9, 0, 600, 5}},
    {"ThreeChannelsWithoutIntervalIsStatic",
     {"P", 3, 1, 3, 300, 5, 20, 0, 1},
     {false, "5", "300", false, "3", "", "", true, "20", false, ""},
     {"", 3, 3, 3, 300, 5, 20, 0, 0}},
    {"BlockingOffDropsTheBlockTime",
     {"P", 1, 0, 1, 300, 0, 20, 0, 0},
     {true, "", "", false, "1", "", "", true, "20", false, ""},
     {"", 1, 1, 1, 0, 0, 20, 0, 0}},
};

class ProfileShown : public ProfileDialogTest, public testing::WithParamInterface<ShowCase>
{
};

TEST_P(ProfileShown, AsStoredAndStoredBackByOk)
{
    // The fixture's record is overwritten before the dialog is created, so Opened::Fast here means
    // the row's record, not the profile from SetUp.
    const ShowCase& row = GetParam();
    *fast = row.stored;
    ASSERT_NO_FATAL_FAILURE(Open(Opened::Fast));
    EXPECT_EQ(Text(ProfileName), QStringLiteral("P"));
    // An existing profile opens with the focus on OK, unlike a new one, which starts in the name
    // field.
    EXPECT_EQ(Focused(), Control(ButtonOk));
    const Shown shown{Checked(ProfileBlockingDisabled), Text(ProfileMaxFail),
                      Text(ProfileBlockTime),           Checked(ProfileDynamic),
                      Text(ProfileStaticCount),         Text(ProfileDynamicFrom),
                      Text(ProfileDynamicUpTo),         Checked(ProfileInactivityTimeoutEnabled),
                      Text(ProfileInactivityTimeout),   Checked(ProfileMaxConnectionTimeEnabled),
                      Text(ProfileMaxConnectionTime)};
    EXPECT_EQ(shown, row.shown);
    // The two radio buttons must be opposites: one of them is checked, not both and not neither.
    EXPECT_NE(Checked(ProfileStatic), Checked(ProfileDynamic));

    QTest::mouseClick(Control(ButtonOk), Qt::LeftButton);
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    ProfileRecord expected = row.committed;
    expected.name = "P";
    EXPECT_EQ(fast->initConn, expected.initConn);
    EXPECT_EQ(fast->minConn, expected.minConn);
    EXPECT_EQ(fast->maxConn, expected.maxConn);
    EXPECT_EQ(fast->interval, expected.interval);
    EXPECT_EQ(fast->maxFail, expected.maxFail);
    EXPECT_EQ(fast->blockTime, expected.blockTime);
    EXPECT_EQ(fast->minTime, expected.minTime);
    EXPECT_EQ(fast->maxTime, expected.maxTime);
}

INSTANTIATE_TEST_SUITE_P(Rows, ProfileShown, testing::ValuesIn(ShowCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The box text " default " matches the "Default" record once spaces and case are ignored, so it
// isn't used as a name. The proposal is built from the partner name instead: "Office" becomes
// "Office_Profile".
TEST_F(ProfileDialogTest, ANewProfileStartsFromTheDefaultsWithTheProposedNameSelected)
{
    ASSERT_NO_FATAL_FAILURE(
        Open(Opened::New, QStringLiteral(" default "), QStringLiteral("Office")));
    EXPECT_EQ(session.CurrentHelpContext, HelpProfile);
    EXPECT_EQ(Text(ProfileName), QStringLiteral("Office_Profile"));
    EXPECT_EQ(Control<QLineEdit>(ProfileName)->selectedText(), QStringLiteral("Office_Profile"));
    EXPECT_EQ(Focused(), Control(ProfileName));
    EXPECT_EQ(Control<QLineEdit>(ProfileName)->maxLength(), 31);
    const Shown shown{Checked(ProfileBlockingDisabled), Text(ProfileMaxFail),
                      Text(ProfileBlockTime),           Checked(ProfileDynamic),
                      Text(ProfileStaticCount),         Text(ProfileDynamicFrom),
                      Text(ProfileDynamicUpTo),         Checked(ProfileInactivityTimeoutEnabled),
                      Text(ProfileInactivityTimeout),   Checked(ProfileMaxConnectionTimeEnabled),
                      Text(ProfileMaxConnectionTime)};
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(shown, (Shown{false, "5", "300", false, "1", "", "", true, "20", false, ""}));
    EXPECT_TRUE(Checked(ProfileStatic));
    for (const int id :
         {ProfileDynamicFrom, ProfileDynamicUpTo, ProfileDynamicFromLabel, ProfileUpToLabel,
          ProfileUpToChannelsLabel, ProfileMaxConnectionTime, ProfileMaxConnectionSecondsLabel}) {
        EXPECT_FALSE(Control(id)->isEnabled()) << id;
    }
    for (const int id :
         {ProfileStaticCount, ProfileStaticChannelsLabel, ProfileMaxFail, ProfileBlockTime,
          ProfileTryLabel, ProfileTimesLabel, ProfileBlockForLabel, ProfileBlockSecondsLabel,
          ProfileInactivityTimeout, ProfileInactivitySecondsLabel}) {
        EXPECT_TRUE(Control(id)->isEnabled()) << id;
    }

    QTest::mouseClick(Control(ButtonOk), Qt::LeftButton);
    // Three records come from SetUp, and OK adds the fourth.
    ASSERT_EQ(session.Config.profiles.size(), 4u);
    EXPECT_EQ(session.Config.profiles.back().name, "Office_Profile");
    EXPECT_EQ(session.LastCommittedProfile, &session.Config.profiles.back());
    // The help context is checked after the dialog is destroyed, when it must be back at the value
    // set in SetUp.
    dialog.reset();
    EXPECT_EQ(session.CurrentHelpContext, HelpPartner);
}

// The proposal is selected whole, so that typing replaces it, and shows from its start.
TEST_F(ProfileDialogTest, LongNamesShowFromTheirStart)
{
    // Exactly 31 characters, the most the name field takes.
    fast->name = "A profile name of 31 characters";
    ASSERT_NO_FATAL_FAILURE(Open(Opened::Fast));
    EXPECT_TRUE(EveryFieldShowsItsStart(*dialog));
    // Without this the second Open would construct its dialog while the first one still exists,
    // because the assignment destroys the old object last.
    dialog.reset();

    ASSERT_NO_FATAL_FAILURE(
        Open(Opened::New, QStringLiteral("Default"), QStringLiteral("A long partner name")));
    auto* name = Control<QLineEdit>(ProfileName);
    EXPECT_EQ(name->text(), QStringLiteral("A long partner name_Profile"));
    EXPECT_EQ(name->selectedText(), name->text());
    // The cursor stands at the front although the whole text is selected, which keeps the
    // beginning of a long name in view.
    EXPECT_EQ(name->cursorPosition(), 0);
    QTest::keyClicks(name, QStringLiteral("Night"));
    EXPECT_EQ(name->text(), QStringLiteral("Night"));
    dialog->reject();
}

// A box text that matches no record is taken as the name itself, with only the outer spaces
// removed; the partner name plays no part.
TEST_F(ProfileDialogTest, AnUnknownBoxTextIsProposedAsItIs)
{
    ASSERT_NO_FATAL_FAILURE(
        Open(Opened::New, QStringLiteral("  Night rate "), QStringLiteral("Office")));
    EXPECT_EQ(Text(ProfileName), QStringLiteral("Night rate"));
    dialog->reject();
}

// One or two clicks and the state they must lead to. The id lists need not be complete: the
// controls named in them are checked and the others are left alone. The messages are those shown
// since the dialog was created, in order.
struct RuleCase
{
    const char* name;
    Opened opened;
    void (*act)(const User&);
    int focus;                 // NoControlId: the clicked control keeps it
    std::vector<int> enabled;  // controls the rule enabled
    std::vector<int> disabled; // controls the rule disabled
    std::vector<int> messages;
};

void PrintTo(const RuleCase& row, std::ostream* out)
{
    *out << row.name;
}

// Switching something on moves the focus to its first empty field and leaves it on the clicked
// control if nothing is missing. For the dynamic range that means the lower count, then the upper
// count, then the button itself. The two time limits warn in opposite directions: inactivity when
// it is switched off, maximum connection time when it is switched on without a value.
const RuleCase RuleCases[] = {
    {"DynamicWithoutFromFocusesFrom",
     Opened::Fast,
     [](const User& u) { u.Click(ProfileDynamic); },
     ProfileDynamicFrom,
     {ProfileDynamicFrom, ProfileDynamicUpTo, ProfileDynamicFromLabel, ProfileUpToLabel,
      ProfileUpToChannelsLabel},
     {ProfileStaticCount, ProfileStaticChannelsLabel},
     {}},
    {"DynamicWithFromFocusesUpTo",
     Opened::Fast,
     [](const User& u) {
         // The field is still disabled while the profile is static, so it can't be typed into;
         // setText fills it and leaves the focus where it was.
         u.dialog.control<QLineEdit>(ProfileDynamicFrom)->setText("2");
         u.Click(ProfileDynamic);
     },
     ProfileDynamicUpTo,
     {ProfileDynamicUpTo},
     {ProfileStaticCount},
     {}},
    {"DynamicWithBothKeepsTheFocus",
     Opened::Dynamic,
     [](const User& u) { u.Click(ProfileDynamic); },
     ProfileDynamic,
     {ProfileDynamicFrom},
     {ProfileStaticCount},
     {}},
    {"StaticWithoutCountFocusesIt",
     Opened::Dynamic,
     [](const User& u) { u.Click(ProfileStatic); },
     ProfileStaticCount,
     {ProfileStaticCount, ProfileStaticChannelsLabel},
     {ProfileDynamicFrom, ProfileDynamicUpTo, ProfileDynamicFromLabel, ProfileUpToLabel,
      ProfileUpToChannelsLabel},
     {}},
    {"StaticWithCountKeepsTheFocus",
     Opened::Fast,
     [](const User& u) { u.Click(ProfileStatic); },
     ProfileStatic,
     {ProfileStaticCount},
     {ProfileDynamicFrom},
     {}},
    {"BlockingOffDisablesItsFields",
     Opened::Fast,
     [](const User& u) { u.Click(ProfileBlockingDisabled); },
     ProfileBlockingDisabled,
     {},
     {ProfileMaxFail, ProfileBlockTime, ProfileTryLabel, ProfileTimesLabel, ProfileBlockForLabel,
      ProfileBlockSecondsLabel},
     {}},
    {"BlockingOnWithBothEmptyFocusesMaxFail",
     Opened::Dynamic,
     [](const User& u) { u.Click(ProfileBlockingDisabled); },
     ProfileMaxFail,
     {ProfileMaxFail, ProfileBlockTime, ProfileTryLabel, ProfileTimesLabel, ProfileBlockForLabel,
      ProfileBlockSecondsLabel},
     {},
     {}},
    {"BlockingOnWithoutBlockTimeFocusesIt",
     Opened::Dynamic,
     [](const User& u) {
         // Filled directly because blocking is off for this record and the field is disabled. With
         // this value present, the empty block time is the first gap.
         u.dialog.control<QLineEdit>(ProfileMaxFail)->setText("3");
         u.Click(ProfileBlockingDisabled);
     },
     ProfileBlockTime,
     {ProfileBlockTime},
     {},
     {}},
    {"InactivityOffWarns",
     Opened::Fast,
     [](const User& u) { u.Click(ProfileInactivityTimeoutEnabled); },
     ProfileInactivityTimeoutEnabled,
     {},
     {ProfileInactivityTimeout, ProfileInactivitySecondsLabel},
     {TextNoInactivityTimeoutWarning}},
    {"InactivityOnWithoutValueFocusesIt",
     Opened::Dynamic,
     [](const User& u) { u.Click(ProfileInactivityTimeoutEnabled); },
     ProfileInactivityTimeout,
     {ProfileInactivityTimeout, ProfileInactivitySecondsLabel},
     {},
     {}},
    {"InactivityOffAndOnWithValueWarnsOnce",
     Opened::Fast,
     [](const User& u) {
         // The first click switches the limit off and warns. The second switches it on again, and
         // as the value 20 is still in the field, the focus stays on the box and no further
         // warning appears.
         u.Click(ProfileInactivityTimeoutEnabled);
         u.Click(ProfileInactivityTimeoutEnabled);
     },
     ProfileInactivityTimeoutEnabled,
     {ProfileInactivityTimeout},
     {},
     {TextNoInactivityTimeoutWarning}},
    {"MaxConnectionTimeOnWithoutValueWarnsAndFocusesIt",
     Opened::Fast,
     [](const User& u) { u.Click(ProfileMaxConnectionTimeEnabled); },
     ProfileMaxConnectionTime,
     {ProfileMaxConnectionTime, ProfileMaxConnectionSecondsLabel},
     {},
     {TextMaxConnectionTimeWarning}},
    {"MaxConnectionTimeOnWithValueIsQuiet",
     Opened::Fast,
     [](const User& u) {
         // With a value already in place, ticking the box neither warns nor moves the focus.
         u.dialog.control<QLineEdit>(ProfileMaxConnectionTime)->setText("600");
         u.Click(ProfileMaxConnectionTimeEnabled);
     },
     ProfileMaxConnectionTimeEnabled,
     {ProfileMaxConnectionTime},
     {},
     {}},
    {"MaxConnectionTimeOffIsQuiet",
     Opened::Dynamic,
     [](const User& u) { u.Click(ProfileMaxConnectionTimeEnabled); },
     ProfileMaxConnectionTimeEnabled,
     {},
     {ProfileMaxConnectionTime, ProfileMaxConnectionSecondsLabel},
     {}},
};

class ProfileRules : public ProfileDialogTest, public testing::WithParamInterface<RuleCase>
{
};

// Messages are not cleared after opening, so a dialog that shows one merely by being opened fails
// here too.
TEST_P(ProfileRules, EnableAndFocusFollowTheClick)
{
    const RuleCase& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(Open(row.opened));
    row.act(User{*dialog});
    EXPECT_EQ(Focused(), Control(row.focus))
        << (Focused() ? Focused()->objectName().toStdString() : "none");
    for (const int id : row.enabled) {
        EXPECT_TRUE(Control(id)->isEnabled()) << id;
    }
    for (const int id : row.disabled) {
        EXPECT_FALSE(Control(id)->isEnabled()) << id;
    }
    EXPECT_EQ(fakes.messages.Ids(), row.messages);
    // These are warnings about a choice that still takes effect, so they carry a different icon
    // from the refusals shown by OK.
    for (const MessageBox& warning : fakes.messages.shown) {
        EXPECT_EQ(warning.icon, MessageIcon::Exclamation);
    }
    dialog->reject();
}

INSTANTIATE_TEST_SUITE_P(Rows, ProfileRules, testing::ValuesIn(RuleCases),
                         [](const auto& row) { return std::string(row.param.name); });

// A refused key beeps once and leaves the text as it was, so the beeps count the characters lost.
// "09999" loses its leading 0 and keeps "9999". "012345" may start with 0 and loses 4 and 5 to the
// length limit of 4. "016" loses the 0 and then the 6, although its length limit of 3 leaves room,
// so there the range decides.
TEST_F(ProfileDialogTest, TheNumericFieldsKeepTheirRangesAndLengths)
{
    ASSERT_NO_FATAL_FAILURE(Open(Opened::Fast));
    const User user{*dialog};
    const struct
    {
        int id;
        const char* typed;
        const char* kept;
        int beeps;
    } rows[] = {
        {ProfileMaxFail, "09999", "9999", 1},
        {ProfileBlockTime, "012345", "0123", 2},
        {ProfileStaticCount, "016", "1", 2},
        {ProfileInactivityTimeout, "-7", "7", 1},
    };
    for (const auto& row : rows) {
        // The counter runs on through the test, so each row is measured as a difference.
        const int before = fakes.beep.Count();
        user.Type(row.id, row.typed);
        EXPECT_EQ(Text(row.id), QString::fromLatin1(row.kept)) << row.id;
        EXPECT_EQ(fakes.beep.Count() - before, row.beeps) << row.id;
    }
    for (const int id : NumericFields) {
        EXPECT_EQ(Control<QLineEdit>(id)->maxLength(),
                  id == ProfileStaticCount || id == ProfileDynamicFrom || id == ProfileDynamicUpTo
                      ? 3
                      : 4)
            << id;
    }
    dialog->reject();
}

// A name with "]" would end its section header early, one with ";" its partners' PROFILE lines.
TEST_F(ProfileDialogTest, TheNameRefusesWhatWouldCutItInTheFile)
{
    ASSERT_NO_FATAL_FAILURE(Open(Opened::New, QStringLiteral("Night")));
    const User user{*dialog};
    user.Type(ProfileName, "Day]rate;2");
    EXPECT_EQ(Text(ProfileName), QStringLiteral("Dayrate2"));
    EXPECT_EQ(fakes.beep.Count(), 2);

    for (const char* pasted : {"[x]", "a;b"}) {
        QGuiApplication::clipboard()->setText(QString::fromLatin1(pasted));
        QTest::keyClick(Control(ProfileName), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Text(ProfileName), QStringLiteral("Dayrate2")) << pasted;
    }
    EXPECT_EQ(fakes.beep.Count(), 4);
    dialog->reject();
}

// The name and the channel count are both edited, so that a dialog writing to the record before OK
// would be caught. The partner using the profile must keep the old name too.
TEST_F(ProfileDialogTest, CancelChangesNothing)
{
    HostRecord& user = session.Config.hosts.emplace_back();
    InitHostRecord(user);
    user.profile = "Fast";
    ASSERT_NO_FATAL_FAILURE(Open(Opened::Fast));
    const User typist{*dialog};
    typist.Type(ProfileName, "Quick");
    typist.Type(ProfileStaticCount, "4");
    QTest::mouseClick(Control(ButtonCancel), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(fast->name, "Fast");
    EXPECT_EQ(fast->maxConn, 2);
    EXPECT_EQ(user.profile, "Fast");
    EXPECT_FALSE(session.Config.changed);
    EXPECT_EQ(session.LastCommittedProfile, nullptr);
}

// Partners refer to a profile by name, so a rename has to reach them or they would point to
// nothing. The match ignores case: "fast" and "FAST" both become "Quick", while "Dyn" stays. The
// spaces around the typed name are dropped in the record and in the partners alike.
TEST_F(ProfileDialogTest, ARenameCarriesThePartnersAlong)
{
    for (const char* used : {"fast", "FAST", "Dyn"}) {
        HostRecord& host = session.Config.hosts.emplace_back();
        InitHostRecord(host);
        host.profile = used;
    }
    ASSERT_NO_FATAL_FAILURE(Open(Opened::Fast));
    User{*dialog}.Type(ProfileName, " Quick ");
    QTest::mouseClick(Control(ButtonOk), Qt::LeftButton);
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    std::vector<std::string> profiles;
    for (const HostRecord& host : session.Config.hosts) {
        profiles.push_back(host.profile);
    }
    EXPECT_EQ(profiles, (std::vector<std::string>{"Quick", "Quick", "Dyn"}));
    EXPECT_EQ(fast->name, "Quick");
}

TEST_F(ProfileDialogTest, HelpShowsItsTopicAndTheHeaderIsPainted)
{
    // Loaded before the dialog opens, so the header picture is there when the dialog is painted
    // and can be compared below.
    session.LoadBitmaps();
    ASSERT_NO_FATAL_FAILURE(Open(Opened::Fast));
    QTest::mouseClick(Control(ButtonHelp), Qt::LeftButton);
    EXPECT_EQ(fakes.help.Topics(), std::vector<int>{HelpProfile});

    EXPECT_TRUE(ShowsPictureCentred(*dialog, DialogUnitRect(*dialog, ProfileHeaderBox),
                                    session.HeaderBitmap, qRgb(192, 192, 192)));
    dialog->reject();
}

TEST_F(ProfileDialogTest, TheEditorRunsTheDialogModally)
{
    ProfileDialogEditor editor(session, fakes.Seams());
    // Run doesn't return until the dialog is closed, so the action that closes it has to be set up
    // beforehand.
    ModalAction accept([](QWidget& window) {
        QTest::mouseClick(ControlById<QPushButton>(window, ButtonOk), Qt::LeftButton);
    });
    EXPECT_EQ(editor.Run(nullptr, QStringLiteral("Night"), QStringLiteral("Office"), &partner),
              DialogResult::Ok);
    EXPECT_TRUE(WaitUntil([&] { return accept.Done(); }));
    EXPECT_EQ(session.Config.profiles.back().name, "Night");
    EXPECT_EQ(session.LastCommittedProfile, &session.Config.profiles.back());

    ModalAction cancel([](QWidget& window) { static_cast<QDialog&>(window).reject(); });
    // An existing record is passed this time, and rejecting the dialog must come back to the
    // caller as Cancel.
    EXPECT_EQ(editor.Run(fast, QString(), QString(), &partner), DialogResult::Cancel);
    EXPECT_TRUE(WaitUntil([&] { return cancel.Done(); }));
}

} // namespace
} // namespace ndis
