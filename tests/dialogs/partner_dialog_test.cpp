/*
 * Exercises the partner dialog from opening to OK or Cancel: default and stored values, call
 * directions, the service box with its two number fields, input checks, and what reaches the
 * configuration. Tests open the dialog on a new partner (null) or on a record of the session, act
 * through real key presses and clicks, and then read the controls, the recorded messages and the
 * records. Table-driven suites cover the rules with many cases, each row supplying an action and
 * the expected state. Phone numbers are edited in a working list until OK, whereas missing call
 * directions are written to the record on opening.
 */
#include "dialogs/partner_dialog_fixture.h"
#include "gui/drawing.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "support/picture_check.h"
#include "support/shown_from_start.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>

#include <ostream>

namespace ndis {
namespace {

// Expected texts come from the same string table by number, so the checks do not depend on the
// wording.
QString Text(StringId textId)
{
    return FromCp1252(StringText(textId));
}

TEST_F(PartnerDialogTest, NewPartnerOpensWithTheDefaults)
{
    // Taken before opening, because the dialog replaces the help context while it exists and the
    // end of this test expects the old one back.
    EXPECT_EQ(session.CurrentHelpContext, HelpMainWindow);
    Open(nullptr);
    EXPECT_EQ(session.CurrentHelpContext, HelpPartner);
    // A new partner starts in the empty name field, whereas a stored one starts on OK.
    EXPECT_EQ(FocusedId(), PartnerName);
    EXPECT_EQ(Edit(PartnerName)->text(), QString());
    EXPECT_EQ(Edit(PartnerIpOctet1)->text(), QString());
    EXPECT_TRUE(Check(PartnerEstablishCalls)->isChecked());
    EXPECT_TRUE(Check(PartnerAcceptCalls)->isChecked());
    EXPECT_FALSE(Check(PartnerCallback)->isChecked());
    EXPECT_TRUE(Check(PartnerCallback)->isEnabled());
    // Service 7 with additional info 0 is the pair the service box names as data transfer; the
    // service tables below start from it.
    EXPECT_EQ(Edit(PartnerServiceIndicator)->text(), "7");
    EXPECT_EQ(Edit(PartnerAddInfo)->text(), "0");
    EXPECT_EQ(Combo(PartnerService)->currentText(), Text(TextServiceDataTransfer));
    EXPECT_EQ(Combo(PartnerService)->count(), 13);
    EXPECT_EQ(Edit(PartnerLocalTelno)->text(), "2");
    EXPECT_EQ(Combo(PartnerProfile)->currentText(), "Default");
    EXPECT_EQ(Combo(PartnerProtocol)->currentText(), Text(TextProtocolX75));
    EXPECT_TRUE(Control<QRadioButton>(PartnerSpeed64k)->isChecked());
    EXPECT_TRUE(Control<QLabel>(PartnerNoSettingsText)->isVisible());
    EXPECT_FALSE(Edit(PartnerPppId)->isVisible());
    EXPECT_EQ(Edit(PartnerPppPassword)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(PhoneList()->count(), 0);

    // Destroying the dialog is enough to restore the help context; neither OK nor Cancel is
    // pressed here.
    dialog.reset();
    EXPECT_EQ(session.CurrentHelpContext, HelpMainWindow);
}

TEST_F(PartnerDialogTest, StoredPartnerOpensWithItsValuesAndTheFocusOnOk)
{
    HostRecord* berlin = Host("Berlin");
    // The pair 8 and 135 selects the name of the X.25 packet mode service, which shows that the
    // box is filled from both numbers.
    berlin->isdnService = 8;
    berlin->isdnAddInfo = 135;
    berlin->localTelno = '5';
    Open(berlin);
    EXPECT_EQ(FocusedId(), ButtonOk);
    EXPECT_EQ(Edit(PartnerName)->text(), "Berlin");
    EXPECT_EQ(Edit(PartnerIpOctet1)->text(), "10");
    EXPECT_EQ(Edit(PartnerIpOctet4)->text(), "1");
    EXPECT_EQ(Combo(PartnerService)->currentText(), Text(TextServiceX25PacketMode));
    EXPECT_EQ(Edit(PartnerLocalTelno)->text(), "5");
    EXPECT_EQ(Combo(PartnerProfile)->currentText(), "Fast");
    EXPECT_EQ(PhoneRows(), (QStringList{"030123", "030999"}));
}

TEST_F(PartnerDialogTest, PartnerWithoutDirectionsTakesBothEvenWhenCancelled)
{
    HostRecord* berlin = Host("Berlin");
    // Neither direction is set, a state the dialog does not show: both boxes open checked.
    berlin->flags = HostCallBack;
    Open(berlin);
    EXPECT_TRUE(Check(PartnerEstablishCalls)->isChecked());
    EXPECT_TRUE(Check(PartnerAcceptCalls)->isChecked());
    // The cast calls reject through the base class; it is virtual, so an override still runs.
    static_cast<QDialog*>(dialog.get())->reject();
    // The two directions went into the record when the dialog opened, so cancelling does not take
    // them out again. Callback stays, as both directions are now present.
    EXPECT_EQ(berlin->flags, HostIn | HostOut | HostCallBack);
}

// Callback needs both directions. With only outgoing calls the box opens cleared and disabled, yet
// the record keeps the flag until OK writes the boxes back.
TEST_F(PartnerDialogTest, CallbackWithOneDirectionOpensClearedAndOkClearsIt)
{
    HostRecord* berlin = Host("Berlin");
    berlin->flags = HostOut | HostCallBack;
    Open(berlin);
    EXPECT_FALSE(Check(PartnerCallback)->isChecked());
    EXPECT_FALSE(Check(PartnerCallback)->isEnabled());
    Click(ButtonOk);
    EXPECT_EQ(dialog->result(), static_cast<int>(DialogResult::Ok));
    EXPECT_EQ(berlin->flags, HostOut);
}

// The directions before one click and the boxes expected after it.
struct DirectionCase
{
    const char* name;
    bool establish; // before the click
    bool accept;
    int clicked;
    bool establishAfter;
    bool acceptAfter;
    bool callbackEnabled;
};

void PrintTo(const DirectionCase& row, std::ostream* out)
{
    *out << row.name;
}

// Clearing the last checked direction checks the other one instead of leaving none. From outgoing
// only, a click on establish gives establish off and accept on. Callback is enabled in the one row
// that ends with both.
const DirectionCase DirectionCases[] = {
    {"ClearingEstablishLeavesAccept", true, true, PartnerEstablishCalls, false, true, false},
    {"LastDirectionMovesToTheOther", true, false, PartnerEstablishCalls, false, true, false},
    {"LastAcceptMovesToEstablish", false, true, PartnerAcceptCalls, true, false, false},
    {"BothAgainAllowCallback", false, true, PartnerEstablishCalls, true, true, true},
};

class PartnerDirections : public PartnerDialogTest,
                          public testing::WithParamInterface<DirectionCase>
{
};

TEST_P(PartnerDirections, AtLeastOneDirectionStaysChecked)
{
    const DirectionCase& row = GetParam();
    // The flags are combined as int, so the cast is needed to put them back into the 16-bit field
    // without a narrowing warning.
    Host("Berlin")->flags = static_cast<std::uint16_t>((row.establish ? HostOut : 0) |
                                                       (row.accept ? HostIn : 0) | HostCallBack);
    Open(Host("Berlin"));
    // Set by code because a click would do nothing on a disabled box. Starting from checked lets
    // the test see the dialog clear it when a direction is missing.
    Check(PartnerCallback)->setChecked(true);
    Click(row.clicked);
    EXPECT_EQ(Check(PartnerEstablishCalls)->isChecked(), row.establishAfter);
    EXPECT_EQ(Check(PartnerAcceptCalls)->isChecked(), row.acceptAfter);
    EXPECT_EQ(Check(PartnerCallback)->isEnabled(), row.callbackEnabled);
    if (!row.callbackEnabled) {
        EXPECT_FALSE(Check(PartnerCallback)->isChecked());
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, PartnerDirections, testing::ValuesIn(DirectionCases),
                         [](const auto& row) { return std::string(row.param.name); });

// An action on a new partner, then the service indicator, the additional info and the name that
// must result.
struct ServiceCase
{
    const char* name;
    std::function<void(PartnerDialogTest&)> act;
    const char* indicator;
    const char* addInfo;
    StringId boxText; // string number
};

void PrintTo(const ServiceCase& row, std::ostream* out)
{
    *out << row.name;
}

class PartnerServiceRules : public PartnerDialogTest,
                            public testing::WithParamInterface<ServiceCase>
{
};

// The box and the two fields drive each other. A full name fills both fields; a changed field
// renames the box. From 7 and 0, typing 170 as additional info gives a name that covers a range of
// values, while 100 belongs to no row and shows the forbidden combination text.
const ServiceCase ServiceCases[] = {
    {"TypedNameInAnyCaseSetsTheFields",
     [](PartnerDialogTest& t) { t.TypeInto(PartnerService, "btx"); }, "5", "0", TextServiceBtx},
    {"BeginningOfANameGivesWayOnLeaving",
     [](PartnerDialogTest& t) {
         // Only the beginning of a name: it matches no service, so the fields keep 7 and 0 and, on
         // leaving, the box returns to the name of that pair.
         t.TypeInto(PartnerService, "X.25 serv");
         t.Leave();
     },
     "7", "0", TextServiceDataTransfer},
    {"ChosenEntrySetsBothFields",
     [](PartnerDialogTest& t) {
         t.Choose(PartnerService, FromCp1252(StringText(TextServiceX25Uc9)));
     },
     "8", "2", TextServiceX25Uc9},
    {"RangeRowNamedByTheFields", [](PartnerDialogTest& t) { t.TypeInto(PartnerAddInfo, "170"); },
     "7", "170", TextServiceSyncBitrateAdaption},
    {"PairOfNoRow", [](PartnerDialogTest& t) { t.TypeInto(PartnerAddInfo, "100"); }, "7", "100",
     TextForbiddenCombination},
    {"UnknownServiceRow", [](PartnerDialogTest& t) { t.TypeInto(PartnerServiceIndicator, "9"); },
     "9", "0", TextServiceUnknown9},
    {"EmptiedIndicatorShowsZeroOnLeaving",
     [](PartnerDialogTest& t) {
         // An empty field becomes "0" when it is left, and 0 with 0 is a forbidden pair.
         t.TypeInto(PartnerServiceIndicator, "");
         t.Leave();
     },
     "0", "0", TextForbiddenCombination},
};

// All three controls are compared for every row, so an action on one must leave the other two
// consistent with it.
TEST_P(PartnerServiceRules, BoxAndFieldsFollowEachOther)
{
    const ServiceCase& row = GetParam();
    Open(nullptr);
    row.act(*this);
    EXPECT_EQ(Edit(PartnerServiceIndicator)->text(), row.indicator);
    EXPECT_EQ(Edit(PartnerAddInfo)->text(), row.addInfo);
    EXPECT_EQ(Combo(PartnerService)->currentText(), Text(row.boxText));
}

INSTANTIATE_TEST_SUITE_P(Rows, PartnerServiceRules, testing::ValuesIn(ServiceCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Chooses the box's entry with that text by a click in the box's opened list.
void ClickEntry(PartnerDialogTest& t, int id, const QString& text)
{
    ComboBox* combo = t.Combo(id);
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    // A failed ASSERT returns from this function only, so the caller has to check for fatal
    // failures itself.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    const QModelIndex entry = list->model()->index(combo->findText(text), 0);
    // An entry outside the visible part of the list has no place to click, so it is scrolled into
    // view before its rectangle is taken.
    list->scrollTo(entry);
    // Item views receive mouse events on their viewport, and visualRect is given in viewport
    // coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
    // The list may close after the click has returned; waiting keeps the later checks from reading
    // the box too early.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }));
}

// Like ServiceCase, but only the name matters here, since the test looks at which part of it is
// visible.
struct StartCase
{
    const char* name;
    std::function<void(PartnerDialogTest&)> act;
    StringId boxText; // string number
};

void PrintTo(const StartCase& row, std::ostream* out)
{
    *out << row.name;
}

class ServiceBoxShowsItsStart : public PartnerDialogTest,
                                public testing::WithParamInterface<StartCase>
{
};

// A new partner opens with 7 and 0; these names are too long for the box.
const StartCase StartCases[] = {
    {"RangeRowNamedByTypedFields", [](PartnerDialogTest& t) { t.TypeInto(PartnerAddInfo, "200"); },
     TextServiceAsyncBitrateAdaption},
    {"ListedRowNamedByTypedFields",
     [](PartnerDialogTest& t) {
         // Passes through the pair 8 and 0 before 135 completes it, so the box text is set more
         // than once.
         t.TypeInto(PartnerServiceIndicator, "8");
         t.TypeInto(PartnerAddInfo, "135");
     },
     TextServiceX25PacketMode},
    {"EntryClickedInTheList",
     [](PartnerDialogTest& t) {
         ClickEntry(t, PartnerService, FromCp1252(StringText(TextServiceX25PacketMode)));
     },
     TextServiceX25PacketMode},
    {"LeftAfterTabbingThrough",
     [](PartnerDialogTest& t) {
         t.TypeInto(PartnerServiceIndicator, "8");
         t.TypeInto(PartnerAddInfo, "135");
         // Starts from the callback box so that Tab itself moves into the service box. The
         // assertion confirms that tab order, since the second Tab would otherwise leave some
         // other control.
         t.Control<QWidget>(PartnerCallback)->setFocus();
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
         ASSERT_EQ(t.FocusedId(), PartnerService);
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
     },
     TextServiceX25PacketMode},
};

// A line edit scrolls to its caret, so a long name set by the program would show its end. Caret at
// 0 and no selection mean the beginning is visible.
TEST_P(ServiceBoxShowsItsStart, WhenTheProgramSetsItsText)
{
    const StartCase& row = GetParam();
    Open(nullptr);
    // Rows may contain ASSERTs, which end only the action; this stops the test as well.
    ASSERT_NO_FATAL_FAILURE(row.act(*this));
    const QLineEdit* box = Combo(PartnerService)->lineEdit();
    EXPECT_EQ(box->text(), Text(row.boxText));
    EXPECT_EQ(box->cursorPosition(), 0);
    EXPECT_FALSE(box->hasSelectedText());
}

INSTANTIATE_TEST_SUITE_P(Rows, ServiceBoxShowsItsStart, testing::ValuesIn(StartCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Typing is as it was: the name the box then takes in its own spelling keeps the caret after the
// last key, and the next key goes there.
TEST_F(PartnerDialogTest, TypingAServiceNameGoesOnAtTheCaret)
{
    Open(nullptr);
    TypeInto(PartnerService, "btx");
    const QLineEdit* box = Combo(PartnerService)->lineEdit();
    EXPECT_EQ(box->text(), Text(TextServiceBtx));
    // Three keys were typed, so the caret stands after the third letter although the program
    // replaced the text with its own spelling.
    EXPECT_EQ(box->cursorPosition(), 3);
    // The keys go in at the caret. The longer text matches no service, so the indicator keeps the
    // 5 that "btx" had set.
    QTest::keyClicks(Combo(PartnerService), QStringLiteral(" 1"));
    EXPECT_EQ(box->text(), Text(TextServiceBtx) + QStringLiteral(" 1"));
    EXPECT_EQ(Edit(PartnerServiceIndicator)->text(), "5");
}

// Texts as long as their fields take, and the longest service and protocol names.
TEST_F(PartnerDialogTest, AStoredPartnerShowsEveryFieldFromItsStart)
{
    // Two partners are needed to see both kinds of address field filled: X.25 shows the X.121
    // address, PPP shows the id and the password.
    Read("[System]\n"
         "[Profile A profile name of 31 chars]\n"
         "[Host A partner name of 31 characters]\n"
         "IP = 10.0.0.1\n"
         "PROFILE = A profile name of 31 chars\n"
         "PROTOCOL = X.25\n"
         "X.121ADDRESS = 1234567890123456\n"
         "ISDNSERVICE = 8\n"
         "ISDNADDINFO = 135\n"
         "TELNO = 030123\n"
         "[Host A PPP partner]\n"
         "IP = 10.0.0.2\n"
         "PROTOCOL = PPP_ASYNC_38400\n"
         "PPPID = sixteen-char-id.\n"
         "PPPPASSWD = sixteen-char-pw.\n");
    // Guards the loop: if a section were not read, the loop would pass without having looked at
    // it.
    ASSERT_EQ(session.Config.hosts.size(), 2u);
    // Taken by reference, because the dialog is opened on the address of the record in the
    // configuration.
    for (HostRecord& partner : session.Config.hosts) {
        Open(&partner);
        EXPECT_TRUE(EveryFieldShowsItsStart(*dialog)) << partner.name.c_str();
        dialog.reset();
    }
}

// What a user enters into a new partner that passes every check.
void EnterValidPartner(PartnerDialogTest& t)
{
    // Describes a PPP partner without a phone number, which OK accepts. Name and address differ
    // from those already stored, and rows of OkCase then spoil one entry.
    t.TypeInto(PartnerName, QStringLiteral("Munich"));
    // Empties the first octet and leaves the focus there, so the whole address can be typed at
    // once; the dots carry the input on to the next fields.
    t.TypeInto(PartnerIpOctet1, QString());
    t.TypeAtFocus(QStringLiteral("10.0.0.3"));
    t.TypeInto(PartnerProtocol, FromCp1252(StringText(TextProtocolPpp)));
    // The protocol takes effect on leaving the box, and only then is the PPP id field shown for
    // typing.
    t.Leave();
    t.TypeInto(PartnerPppId, QStringLiteral("munich"));
}

// One spoiled entry, the message it must cause and the control that must get the focus.
struct OkCase
{
    const char* name;
    std::function<void(PartnerDialogTest&)> enter; // after EnterValidPartner
    int textId;
    int focus;
};

void PrintTo(const OkCase& row, std::ostream* out)
{
    *out << row.name;
}

const OkCase OkCases[] = {
    {"NoName", [](PartnerDialogTest& t) { t.TypeInto(PartnerName, QStringLiteral("  ")); },
     TextNoPartnerName, PartnerName},
    {"NameTaken", [](PartnerDialogTest& t) { t.TypeInto(PartnerName, QStringLiteral("berlin")); },
     TextPartnerExists, PartnerName},
    {"ThirdOctetEmpty", [](PartnerDialogTest& t) { t.TypeInto(PartnerIpOctet3, QString()); },
     TextIpAddressInvalid, PartnerIpOctet3},
    {"AddressTaken", [](PartnerDialogTest& t) { t.TypeInto(PartnerIpOctet4, "2"); },
     TextIpAddressExists, PartnerIpOctet1},
    {"UnknownProfile", [](PartnerDialogTest& t) { t.TypeInto(PartnerProfile, "Slow"); },
     TextUnknownProfile, PartnerProfile},
    {"ForbiddenService", [](PartnerDialogTest& t) { t.TypeInto(PartnerAddInfo, "99"); },
     TextIsdnSettingsIncorrect, PartnerService},
    {"UnknownProtocol", [](PartnerDialogTest& t) { t.TypeInto(PartnerProtocol, "X.31"); },
     TextUnknownProtocol, PartnerProtocol},
    {"NoX121Address",
     [](PartnerDialogTest& t) {
         // Switching to X.25 leaves its own address field empty, and the PPP id typed before does
         // not count for it.
         t.TypeInto(PartnerProtocol, FromCp1252(StringText(TextProtocolX25)));
         t.Leave();
     },
     TextNoX121Address, PartnerX121Address},
    {"NoPppId", [](PartnerDialogTest& t) { t.TypeInto(PartnerPppId, QString()); }, TextNoPppId,
     PartnerPppId},
    {"NoPhoneNumber",
     [](PartnerDialogTest& t) {
         // HDLC, unlike PPP, requires a phone number, and EnterValidPartner adds none.
         t.TypeInto(PartnerProtocol, FromCp1252(StringText(TextProtocolHdlc)));
         t.Leave();
     },
     TextNoPhoneNumberForPartner, PartnerPhoneList},
};

class PartnerOk : public PartnerDialogTest, public testing::WithParamInterface<OkCase>
{
};

// Exactly one message must appear, so checking stops at the first fault. The dialog stays open,
// and the configuration still holds its two partners and is not marked as changed.
TEST_P(PartnerOk, RefusedEntryIsReportedAndFocusedAndNothingIsStored)
{
    const OkCase& row = GetParam();
    Open(nullptr);
    EnterValidPartner(*this);
    row.enter(*this);
    Click(ButtonOk);

    ASSERT_EQ(fakes.messages.Ids(), std::vector<int>{row.textId});
    EXPECT_EQ(fakes.messages.shown[0].icon, MessageIcon::Information);
    EXPECT_EQ(fakes.messages.shown[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(FocusedId(), row.focus);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(session.Config.hosts.size(), 2u);
    EXPECT_FALSE(session.Config.changed);
}

INSTANTIATE_TEST_SUITE_P(Rows, PartnerOk, testing::ValuesIn(OkCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(PartnerDialogTest, OkAppendsTheNewPartnerAndNamesItCurrent)
{
    Open(nullptr);
    EnterValidPartner(*this);
    // The spaces around the name are removed on storing, while the space inside the password is
    // kept.
    TypeInto(PartnerName, QStringLiteral(" Munich  "));
    TypeInto(PartnerPppPassword, QStringLiteral("pass word"));
    // Stored as typed, even once the box lost the focus.
    TypeInto(PartnerProfile, QStringLiteral("default"));
    // Changes the keyword from PPP to PPP_56 without touching the protocol text.
    Click(PartnerSpeed56k);
    Click(ButtonOk);

    EXPECT_TRUE(fakes.messages.shown.empty());
    EXPECT_EQ(dialog->result(), static_cast<int>(DialogResult::Ok));
    ASSERT_EQ(session.Config.hosts.size(), 3u);
    const HostRecord& munich = session.Config.hosts.back();
    // Compares addresses: the current partner must be the record inside the configuration and not
    // a copy of it.
    EXPECT_EQ(session.CurrentHost, &munich);
    EXPECT_TRUE(session.Config.changed);
    EXPECT_EQ(munich.name, "Munich");
    EXPECT_EQ(munich.ipAddress, (IpAddress{{10, 0, 0, 3}}));
    EXPECT_EQ(munich.protocol, "PPP_56");
    EXPECT_EQ(munich.partnerAddress, "munich");
    EXPECT_EQ(munich.pppPassword, "pass word");
    // CHAP and PAP were not clicked, so both belong to the defaults of a new partner, as do the
    // two directions.
    EXPECT_EQ(munich.flags, HostIn | HostOut | HostChap | HostPap);
    EXPECT_EQ(munich.localTelno, '2');
    EXPECT_EQ(munich.profile, "default");
}

TEST_F(PartnerDialogTest, CancelKeepsTheStoredNumbers)
{
    HostRecord* berlin = Host("Berlin");
    // Stands in for the phone number dialog and adds a third number to the list it is given.
    phoneEditor.onRun = [](PhoneNumbers& working, PhoneNumberEntry*) {
        working.push_back({DirIncoming, "0401"});
        return DialogResult::Ok;
    };
    Open(berlin);
    Click(PartnerPhoneNew);
    // The list on screen shows three numbers while the record still has two; Cancel must drop the
    // working list.
    ASSERT_EQ(PhoneList()->count(), 3);
    // Sent to the focused control, as a real key would be, and from there it must reach the dialog
    // and count as Cancel.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), static_cast<int>(DialogResult::Cancel));
    EXPECT_EQ(berlin->phoneNumbers.size(), 2u);
    EXPECT_FALSE(session.Config.changed);
    EXPECT_EQ(session.CurrentHost, nullptr);
}

TEST_F(PartnerDialogTest, HelpShowsThePartnerTopic)
{
    Open(nullptr);
    Click(ButtonHelp);
    EXPECT_EQ(fakes.help.Topics(), std::vector<int>{HelpPartner});
}

// The file would read a name holding "]" as another name, and a value holding ";" cut there.
TEST_F(PartnerDialogTest, CharactersTheFileCannotHoldAreRefused)
{
    Open(Host("Hamburg"));
    // The name refuses "]" but takes ";", and the PPP id does the reverse, because each is held in
    // a different part of the file.
    TypeInto(PartnerName, QStringLiteral("a]b;c"));
    EXPECT_EQ(Edit(PartnerName)->text(), "ab;c");
    TypeInto(PartnerPppId, QStringLiteral("i;d]"));
    EXPECT_EQ(Edit(PartnerPppId)->text(), "id]");
    TypeInto(PartnerPppPassword, QStringLiteral("p;w"));
    QGuiApplication::clipboard()->setText(QStringLiteral(";x"));
    // Pasting is checked as well as typing. The text ";x" is refused as a whole, so the "x" does
    // not get in either.
    QTest::keyClick(Edit(PartnerPppPassword), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Edit(PartnerPppPassword)->text(), "pw");
    // One beep each for the name, the id, the typed password and the paste.
    EXPECT_EQ(fakes.beep.Count(), 4);
    EXPECT_EQ(fakes.beep.fields.back(), Edit(PartnerPppPassword));
}

TEST_F(PartnerDialogTest, HeaderPictureIsPaintedAtTheTopRight)
{
    // Loaded before opening, so that the session has the header picture when the dialog paints.
    session.LoadBitmaps();
    Open(nullptr);
    // The box is given in dialog units and converted for this dialog, as their size in pixels
    // depends on its font.
    EXPECT_TRUE(ShowsPictureCentred(*dialog, DialogUnitRect(*dialog, PartnerHeaderBox),
                                    session.HeaderBitmap, qRgb(192, 192, 192)));
}

} // namespace
} // namespace ndis
