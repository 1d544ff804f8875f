/*
 * Drives the local settings dialog as a user would, with key and mouse events on a shown window,
 * and checks what reaches the session's settings. A test first prepares the session with
 * Controllers and Store; Open then builds the dialog on that session and on the fake platform,
 * which records messages, beeps and help topics. Preparation has to come first, because the dialog
 * is expected to show what the session held at opening. The outcomes of OK are listed in a table
 * and run by one parameterised test, which splits into a refused and an accepted ending.
 */
#include "dialogs/local_settings_dialog.h"

#include "gui/application_look.h"
#include "gui/drawing.h"
#include "resources/local_settings_template.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "support/fake_platform.h"
#include "support/picture_check.h"
#include "support/shown_from_start.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <string>

namespace ndis {
namespace {

// The settings the dialog opens on.
struct StoredSettings
{
    std::uint16_t controllerMask = 0xFFFF;
    std::int16_t numChannel = 2;
    IpAddress ipAddress{};
    std::string nui{};
    std::string macAddress = "00A0C9123456";
};

class LocalSettingsDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ApplyApplicationLook(*qApp);
        // A known help context to come back to: the dialog replaces it while open, and TearDown
        // checks that it has been put back.
        session.CurrentHelpContext = HelpMainWindow;
    }

    void TearDown() override
    {
        // Destroying the dialog comes first, so the checks below see the state it leaves behind,
        // the restored help context included.
        dialog.reset();
        EXPECT_TRUE(fakes.AllAnswersUsed());
        EXPECT_EQ(session.CurrentHelpContext, HelpMainWindow);
    }

    void Controllers(int count, std::int16_t bChannelsEach)
    {
        session.Controllers.ControllerCount = static_cast<std::int16_t>(count);
        session.Controllers.BChannels.fill(bChannelsEach);
    }

    void Store(const StoredSettings& stored)
    {
        SystemSettings& system = session.Config.system;
        system.controllerMask = stored.controllerMask;
        system.numChannel = stored.numChannel;
        system.ipAddress = stored.ipAddress;
        system.nui = stored.nui;
        system.macAddress = stored.macAddress;
    }

    // Waits until the window is active, since focus checks need that. A failed ASSERT here leaves
    // only this helper; a test that must stop with it wraps the call in ASSERT_NO_FATAL_FAILURE.
    void Open(int focusControl = 0)
    {
        // The old dialog has to go first: the assignment below frees it only after the new one is
        // built, and both would share the session for a moment.
        dialog.reset();
        dialog = std::make_unique<LocalSettingsDialog>(session, fakes.Seams(), focusControl);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    QLineEdit* Edit(int id) const { return dialog->control<QLineEdit>(id); }
    QCheckBox* Box(int controller) const
    {
        return dialog->control<QCheckBox>(LocalController0 + controller);
    }

    // Replaces the field's text by typing, through its filter.
    void Type(int id, const char* text) const
    {
        QLineEdit* edit = Edit(id);
        // clear() empties the field from code, and the keys then arrive one by one. With an empty
        // text only the clearing is left, which is how rows empty a field.
        edit->clear();
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }

    void ClickOk() const
    {
        QTest::mouseClick(dialog->control<QPushButton>(ButtonOk), Qt::LeftButton);
    }

    // Reads the control id back from the object name, whose first two characters are skipped. 0
    // means that nothing has the focus or that no number follows there.
    int FocusedId() const
    {
        const QWidget* focused = QApplication::focusWidget();
        return focused ? focused->objectName().mid(2).toInt() : 0;
    }

    Session session;
    FakePlatform fakes;
    // Declared last and so destroyed first: the dialog was handed the session and the fakes, which
    // must outlive it.
    std::unique_ptr<LocalSettingsDialog> dialog;
};

// The installed controllers, each with the same number of B channels.
struct Machine
{
    int controllerCount = 16;
    std::int16_t bChannelsEach = 2;
};

// What the user changes; a null text leaves that field as the dialog showed it, and `checked`,
// when given, sets every enabled box from its bit.
struct Typed
{
    std::optional<std::uint16_t> checked{};
    const char* channels = nullptr;
    std::array<const char*, 4> octets{};
    const char* nui = nullptr;
    const char* ethernet = nullptr;
};

// A refused OK: the message, the control then focused, and the upper bound 57540 names.
struct Refusal
{
    int textId = 0;
    int focus = 0;
    int bound = 0;
};

// What an accepted OK must have stored. The defaults repeat those of StoredSettings, so a row
// names just the fields it expects to differ from them.
struct Result
{
    std::uint16_t mask = 0xFFFF;
    std::int16_t numChannel = 2;
    IpAddress ipAddress{};
    const char* nui = "";
    const char* macAddress = "00A0C9123456";
};

struct OkCase
{
    const char* name;
    Machine machine;
    StoredSettings start;
    Typed typed;
    std::optional<Refusal> refusal{}; // none: the dialog closes with OK and stores `result`
    Result result{};
};

void PrintTo(const OkCase& row, std::ostream* out)
{
    *out << row.name;
}

constexpr IpAddress TenOOne{{10, 0, 0, 1}};

const OkCase OkCases[] = {
    {"TwoControllersAllowFour", {2}, {}, {.channels = "4"}, {}, {.numChannel = 4}},
    {"TwoControllersRefuseFive",
     {2},
     {},
     {.channels = "5"},
     Refusal{TextChannelCountInvalid, LocalChannelCount, 4}},
    {"UncheckingAControllerLowersTheBound",
     {2},
     {},
     {.checked = 0x0001, .channels = "3"},
     Refusal{TextChannelCountInvalid, LocalChannelCount, 2}},
    {"EmptyChannelCountRefusedUpToTheCap",
     {8},
     {},
     {.channels = ""},
     Refusal{TextChannelCountInvalid, LocalChannelCount, 15}},
    {"SixteenChannelsCountAsFifteen", {8}, {}, {.channels = "15"}, {}, {.numChannel = 15}},
    {"NoControllerBeforeAnyOtherCheck",
     {2},
     {},
     {.checked = 0x0000, .channels = "", .octets = {"0", "", "", "1"}, .ethernet = "1"},
     Refusal{TextNoControllerSelected, LocalController0}},
    {"AddressTenOOneAccepted",
     {},
     {},
     {.octets = {"10", "0", "0", "1"}},
     {},
     {.ipAddress = TenOOne}},
    {"EmptySecondOctetRefused",
     {},
     {},
     {.octets = {"10", "", "0", "1"}},
     Refusal{TextIpAddressInvalid, LocalIpOctet2}},
    {"LoadedFirstOctetZeroRefused",
     {},
     {.ipAddress = IpAddress{{0, 1, 2, 3}}},
     {},
     Refusal{TextIpAddressInvalid, LocalIpOctet1}},
    {"EmptiedAddressIsNoAddress", {}, {.ipAddress = TenOOne}, {.octets = {"", "", "", ""}}, {}, {}},
    {"ElevenHexDigitsRefused",
     {},
     {},
     {.ethernet = "00A0C912345"},
     Refusal{TextEthernetAddressInvalid, LocalEthernetAddress}},
    {"EmptyEthernetAddressStoredEmpty", {}, {}, {.ethernet = ""}, {}, {.macAddress = ""}},
    {"BlanksAroundTheNuiDropped", {}, {}, {.nui = "  4711 "}, {}, {.nui = "4711"}},
    {"MaskBitsOfMissingControllersKept",
     {3},
     {.controllerMask = 0xA5A5},
     {.checked = 0x0002},
     {},
     {.mask = 0xA5A2}},
    {"MoreThanSixteenControllersCountAsSixteen",
     {20, 1},
     {},
     {.checked = 0x8000, .channels = "1"},
     {},
     {.mask = 0x8000, .numChannel = 1}},
};

class LocalSettingsOk : public LocalSettingsDialogTest, public testing::WithParamInterface<OkCase>
{
protected:
    void Enter(const Typed& typed)
    {
        if (typed.checked) {
            // 0x8000 >> i is odd only at i = 15, so that value ticks controller 15 alone. Disabled
            // boxes are passed over, and a click is sent only where the state differs, since a
            // click toggles.
            for (int i = 0; i < 16; ++i) {
                const bool wanted = (*typed.checked >> i) & 1;
                if (Box(i)->isEnabled() && Box(i)->isChecked() != wanted) {
                    QTest::mouseClick(Box(i), Qt::LeftButton);
                }
            }
        }
        // Null and empty differ here: null skips the field, while an empty text still reaches Type
        // and clears it.
        const std::pair<int, const char*> texts[] = {
            {LocalChannelCount, typed.channels},    {LocalIpOctet1, typed.octets[0]},
            {LocalIpOctet2, typed.octets[1]},       {LocalIpOctet3, typed.octets[2]},
            {LocalIpOctet4, typed.octets[3]},       {LocalNui, typed.nui},
            {LocalEthernetAddress, typed.ethernet},
        };
        for (const auto& [id, text] : texts) {
            if (text) {
                Type(id, text);
            }
        }
    }
};

TEST_P(LocalSettingsOk, ChecksInOrderThenStores)
{
    const OkCase& row = GetParam();
    Controllers(row.machine.controllerCount, row.machine.bChannelsEach);
    Store(row.start);
    // A copy and not a reference, taken before the dialog can touch the settings; the refusal
    // checks compare against it.
    const SystemSettings before = session.Config.system;
    Open();
    Enter(row.typed);
    ClickOk();

    const SystemSettings& system = session.Config.system;
    if (row.refusal) {
        // ASSERT and not EXPECT, because front() below needs at least one message. The exact list
        // also shows that a refused OK stops at its first failed check.
        ASSERT_EQ(fakes.messages.Ids(), std::vector<int>{row.refusal->textId});
        const MessageBox& shown = fakes.messages.shown.front();
        EXPECT_EQ(shown.icon, MessageIcon::Information);
        EXPECT_EQ(shown.buttons, MessageButtons::Ok);
        if (row.refusal->textId == TextChannelCountInvalid) {
            EXPECT_EQ(shown.message.text,
                      FormatString(TextChannelCountInvalid, 1, row.refusal->bound));
        }
        EXPECT_EQ(FocusedId(), row.refusal->focus);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(system.controllerMask, before.controllerMask);
        EXPECT_EQ(system.numChannel, before.numChannel);
        EXPECT_EQ(system.ipAddress, before.ipAddress);
        EXPECT_EQ(system.nui, before.nui);
        EXPECT_FALSE(session.Config.changed);
        return;
    }
    EXPECT_EQ(fakes.messages.Ids(), std::vector<int>{});
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(session.Config.changed);
    // Only the boxes of installed controllers are written back. With three controllers, 0xA5A5
    // ends in 101 for boxes 0 to 2; ticking just box 1 makes that 010, and the bits above stay,
    // giving 0xA5A2.
    EXPECT_EQ(system.controllerMask, row.result.mask);
    EXPECT_EQ(system.numChannel, row.result.numChannel);
    EXPECT_EQ(system.ipAddress, row.result.ipAddress);
    EXPECT_EQ(system.nui, row.result.nui);
    EXPECT_EQ(system.macAddress, row.result.macAddress);
}

// Row names become part of the test names, so each has to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Rows, LocalSettingsOk, testing::ValuesIn(OkCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Every text as long as its field takes.
TEST_F(LocalSettingsDialogTest, StoredTextsShowFromTheirStart)
{
    Store({0xFFFF, 2, {{192, 168, 100, 200}}, "sixteen-char-nui", "00A0C9123456"});
    session.Config.system.x121Address = "1234567890123456";
    session.Config.system.pppId = "sixteen-char-id.";
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_TRUE(EveryFieldShowsItsStart(*dialog));
}

TEST_F(LocalSettingsDialogTest, ShowsTheSettingsAndTheOfferedControllers)
{
    Controllers(3, 2);
    // Bits 0, 2, 13 and 15 are set, but only controllers 0 to 2 exist here, so just boxes 0 and 2
    // may show a tick.
    Store({0b1010'0000'0000'0101, 7, IpAddress{{192, 168, 1, 20}}, "nu;i"});
    session.Config.system.x121Address = "45890";
    session.Config.system.pppId = "me";
    Open();

    EXPECT_EQ(Edit(LocalChannelCount)->text(), "7");
    EXPECT_EQ(Edit(LocalIpOctet1)->text(), "192");
    EXPECT_EQ(Edit(LocalIpOctet4)->text(), "20");
    EXPECT_EQ(Edit(LocalX121Address)->text(), "45890");
    EXPECT_EQ(Edit(LocalNui)->text(), "nu;i"); // text from the file is shown as it is
    EXPECT_EQ(Edit(LocalPppId)->text(), "me");
    EXPECT_EQ(Edit(LocalEthernetAddress)->text(), "00A0C9123456");
    const std::pair<int, int> limits[] = {
        {LocalChannelCount, 3},     {LocalIpOctet1, 3}, {LocalIpOctet4, 3},
        {LocalX121Address, 16},     {LocalNui, 16},     {LocalPppId, 16},
        {LocalEthernetAddress, 12},
    };
    for (const auto& [id, length] : limits) {
        EXPECT_EQ(Edit(id)->maxLength(), length) << id;
    }
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(Box(i)->text(), QString::number(i));
        EXPECT_EQ(Box(i)->isEnabled(), i < 3) << i;
        EXPECT_EQ(Box(i)->isChecked(), i == 0 || i == 2) << i; // bits above the count stay hidden
    }
    EXPECT_EQ(FocusedId(), ButtonOk);
}

TEST_F(LocalSettingsDialogTest, NoAddressLeavesTheOctetsEmpty)
{
    Open();
    for (int id = LocalIpOctet1; id <= LocalIpOctet4; ++id) {
        EXPECT_TRUE(Edit(id)->text().isEmpty()) << id;
    }
}

TEST_F(LocalSettingsDialogTest, FocusRequestPicksTheField)
{
    // 0 stands for no request and leaves the focus on OK. The int{} conversions give the braced
    // list one element type.
    for (const int request : {int{LocalX121Address}, int{LocalPppId}, 0}) {
        Open(request);
        EXPECT_EQ(FocusedId(), request == 0 ? int{ButtonOk} : request) << request;
        dialog->reject();
    }
}

// The default address goes into the settings when the dialog opens, whatever it ends with; an
// address emptied and stored comes back on the next opening.
TEST_F(LocalSettingsDialogTest, DefaultEthernetAddressIsFilledInAtOpening)
{
    Store({.macAddress = ""});
    Open();
    EXPECT_EQ(Edit(LocalEthernetAddress)->text(), "020000000001");
    QTest::mouseClick(dialog->control<QPushButton>(ButtonCancel), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // The filled-in address outlasts Cancel because it was written at opening, yet it does not
    // count as a change.
    EXPECT_EQ(session.Config.system.macAddress, "020000000001");
    EXPECT_FALSE(session.Config.changed);

    // Second round: the address now comes from the session. OK accepts the emptied field and
    // stores it empty, and the next Open fills the default in again.
    Open();
    Type(LocalEthernetAddress, "");
    ClickOk();
    EXPECT_EQ(session.Config.system.macAddress, "");
    Open();
    EXPECT_EQ(Edit(LocalEthernetAddress)->text(), "020000000001");
}

TEST_F(LocalSettingsDialogTest, CancelKeepsWhatWasTyped)
{
    Store({.nui = "old"});
    Open();
    Type(LocalNui, "new");
    Type(LocalChannelCount, "1");
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(session.Config.system.nui, "old");
    EXPECT_EQ(session.Config.system.numChannel, 2);
    EXPECT_FALSE(session.Config.changed);
}

// Each row types exactly one character its field refuses, so one beep is expected, and what
// follows still goes in: 12a3 becomes 123. In the channel count the 6 is refused because 16 is
// above 15.
TEST_F(LocalSettingsDialogTest, FieldsRefuseWhatTheFileCannotHold)
{
    struct Row
    {
        int id;
        const char* typed;
        const char* kept;
    };
    const Row rows[] = {
        {LocalNui, "ab;c", "abc"},         {LocalPppId, ";me", "me"},
        {LocalX121Address, "12a3", "123"}, {LocalEthernetAddress, "00g1", "001"},
        {LocalChannelCount, "16", "1"},    {LocalIpOctet1, "0", ""},
    };
    Open();
    for (const Row& row : rows) {
        // Beeps add up over the loop; clearing them lets the count belong to this row alone.
        fakes.beep.fields.clear();
        Type(row.id, row.typed);
        EXPECT_EQ(Edit(row.id)->text(), row.kept) << row.id;
        EXPECT_EQ(fakes.beep.Count(), 1) << row.id;
    }
}

TEST_F(LocalSettingsDialogTest, DotInTheLastOctetMovesOnToTheX121Address)
{
    Open();
    Edit(LocalIpOctet4)->setFocus();
    // The keys are sent to the octet field itself; the dot is taken as a command to move on and
    // does not become text.
    QTest::keyClicks(Edit(LocalIpOctet4), "4.");
    EXPECT_EQ(Edit(LocalIpOctet4)->text(), "4");
    EXPECT_EQ(FocusedId(), LocalX121Address);
}

TEST_F(LocalSettingsDialogTest, HelpShowsTheTopicWhileOpen)
{
    Open();
    EXPECT_EQ(session.CurrentHelpContext, HelpLocalSettings);
    QTest::mouseClick(dialog->control<QPushButton>(ButtonHelp), Qt::LeftButton);
    EXPECT_EQ(fakes.help.Topics(), std::vector<int>{HelpLocalSettings});
}

TEST_F(LocalSettingsDialogTest, HeaderPictureIsPaintedTransparently)
{
    session.LoadBitmaps();
    Open();
    EXPECT_TRUE(ShowsPictureCentred(*dialog, DialogUnitRect(*dialog, LocalSettingsHeaderBox),
                                    session.HeaderBitmap, qRgb(192, 192, 192)));
}

} // namespace
} // namespace ndis
