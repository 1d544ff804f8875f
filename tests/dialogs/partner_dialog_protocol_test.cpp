/*
 * Drives the partner dialog through its protocol box and its two speed buttons, and checks which
 * settings group shows, whether the speed can be changed, and which keyword OK stores. A table of
 * actions covers new partners: each row runs on a freshly filled dialog, then the visible group,
 * the buttons and the stored record are compared. The remaining tests open partners from the
 * fixture's configuration and follow their settings through a change of protocol or
 * authentication. The record is read after OK, because that is when the choices must have reached
 * it.
 */
#include "dialogs/partner_dialog_fixture.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

#include <ostream>

namespace ndis {
namespace {

QString Text(StringId textId)
{
    // Converted the same way for choosing and for comparing, so a test names a protocol by its
    // string number and not by a literal.
    return FromCp1252(StringText(textId));
}

// Which of the protocol-specific groups is shown.
enum class Shown {
    Nothing, // "No additional settings are required for this protocol."
    X25,
    Ppp,
    Unknown,
};

// One row of the table: what the user does, then the state expected of the dialog and of the
// stored record.
struct ProtocolCase
{
    const char* name;
    std::function<void(PartnerDialogTest&)> act; // on a new partner
    Shown shown;
    bool speedsEnabled;
    bool at56k;
    // With null the test does not press OK at all, so such a row checks only the visible state.
    const char* stored; // the keyword OK stores, null when OK refuses
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the row
// type; otherwise a failure prints the raw bytes of the row.
void PrintTo(const ProtocolCase& row, std::ostream* out)
{
    *out << row.name;
}

// Protocol text and speed together pick the keyword: X.75 gives "X.75" at 64k and "X.75_56" at
// 56k. Protocols that fix the speed, such as PPPMODEM, store one keyword without a suffix.
const ProtocolCase ProtocolCases[] = {
    {"NewPartnerAt64k", [](PartnerDialogTest&) {}, Shown::Nothing, true, false, "X.75"},
    {"OtherSpeedKeepsTheText", [](PartnerDialogTest& t) { t.Click(PartnerSpeed56k); },
     Shown::Nothing, true, true, "X.75_56"},
    {"ChosenModemFixesTheSpeed",
     [](PartnerDialogTest& t) {
         t.Click(PartnerSpeed56k);
         // The modem entry disables both speed buttons but leaves 56k checked, so enabled and
         // checked have to be tested separately.
         t.Choose(PartnerProtocol, Text(TextProtocolPppModem));
         // OK refuses a PPP partner without an id, so rows that go on to store one type it last.
         t.TypeInto(PartnerPppId, QStringLiteral("me"));
     },
     Shown::Ppp, false, true, "PPPMODEM"},
    {"ModemThenHdlcFreesTheSpeed",
     [](PartnerDialogTest& t) {
         t.Choose(PartnerProtocol, Text(TextProtocolPppModem));
         t.Choose(PartnerProtocol, Text(TextProtocolHdlc));
     },
     Shown::Nothing, true, false, "HDLC"},
    {"TypedTextInOtherCase",
     [](PartnerDialogTest& t) {
         t.TypeInto(PartnerProtocol, QStringLiteral("x.25 PACKET layer protocol"));
         // Typed text is matched to a protocol when the box loses the focus. The next row types a
         // valid name without leaving, and the group stays as it was.
         t.Leave();
     },
     Shown::X25, true, false, nullptr},
    {"TypingAloneChangesNothing",
     [](PartnerDialogTest& t) { t.TypeInto(PartnerProtocol, Text(TextProtocolPpp)); },
     Shown::Nothing, true, false, nullptr},
    {"TextOfNoProtocol",
     [](PartnerDialogTest& t) {
         t.TypeInto(PartnerProtocol, QStringLiteral("X.31"));
         t.Leave();
     },
     Shown::Unknown, true, false, nullptr},
    {"DownStepsFromTheProtocolShown",
     [](PartnerDialogTest& t) {
         t.Choose(PartnerProtocol, Text(TextProtocolPpp));
         t.Click(PartnerSpeed56k);
         t.Combo(PartnerProtocol)->setFocus();
         // Down moves from PPP to the entry after it, PPP asynchronous. With 56k clicked before,
         // the keyword becomes PPPASYNC_56.
         QTest::keyClick(t.Combo(PartnerProtocol), Qt::Key_Down);
         t.TypeInto(PartnerPppId, QStringLiteral("me"));
     },
     Shown::Ppp, true, true, "PPPASYNC_56"},
    {"AsynchronousAtEitherSpeed",
     [](PartnerDialogTest& t) {
         t.Click(PartnerSpeed56k);
         t.Choose(PartnerProtocol, Text(TextProtocolPppAsync9600));
         t.TypeInto(PartnerPppId, QStringLiteral("me"));
     },
     Shown::Ppp, false, true, "PPPASYNC_9600"},
};

class PartnerProtocols : public PartnerDialogTest, public testing::WithParamInterface<ProtocolCase>
{
public:
    // Reads the group from one typical control of each. The sum must be 1, since the chain of
    // conditions alone would report Unknown when nothing is visible and hide a second visible
    // group.
    Shown ShownGroup() const
    {
        const bool ppp = Edit(PartnerPppId)->isVisible();
        const bool x25 = Edit(PartnerX121Address)->isVisible();
        const bool nothing = Control<QLabel>(PartnerNoSettingsText)->isVisible();
        const bool unknown = Control<QLabel>(PartnerUnknownProtocolText)->isVisible();
        EXPECT_EQ(ppp + x25 + nothing + unknown, 1);
        return ppp ? Shown::Ppp : x25 ? Shown::X25 : nothing ? Shown::Nothing : Shown::Unknown;
    }
};

// Name, address and phone number are filled in before the row acts, so that OK can fail only
// because of the protocol and its settings.
TEST_P(PartnerProtocols, SpeedAndTextChooseTheRowItsSettingsAndItsKeyword)
{
    const ProtocolCase& row = GetParam();
    Open(nullptr);
    TypeInto(PartnerName, QStringLiteral("Munich"));
    TypeInto(PartnerIpOctet1, QStringLiteral("10"));
    for (const int id : {PartnerIpOctet2, PartnerIpOctet3, PartnerIpOctet4}) {
        TypeInto(id, QStringLiteral("3"));
    }
    // Stands in for the phone number dialog: adds one number to the list and answers Ok. Protocols
    // such as HDLC are refused without a number.
    phoneEditor.onRun = [](PhoneNumbers& working, PhoneNumberEntry*) {
        working.push_back({DirIncoming, "1"});
        return DialogResult::Ok;
    };
    Click(PartnerPhoneNew);
    row.act(*this);

    EXPECT_EQ(ShownGroup(), row.shown);
    EXPECT_EQ(Control<QRadioButton>(PartnerSpeed64k)->isEnabled(), row.speedsEnabled);
    EXPECT_EQ(Control<QRadioButton>(PartnerSpeed56k)->isEnabled(), row.speedsEnabled);
    EXPECT_EQ(Control<QRadioButton>(PartnerSpeed56k)->isChecked(), row.at56k);
    // With the line before, this proves that exactly one of the two speeds is checked.
    EXPECT_NE(Control<QRadioButton>(PartnerSpeed64k)->isChecked(), row.at56k);
    if (row.stored) {
        Click(ButtonOk);
        // The streamed text is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(fakes.messages.shown.empty()) << fakes.messages.shown.front().message.text;
        EXPECT_EQ(session.Config.hosts.back().protocol, row.stored);
    }
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, PartnerProtocols, testing::ValuesIn(ProtocolCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(PartnerDialogTest, StoredPppPartnerOpensAt56kWithItsSettings)
{
    Open(Host("Hamburg"));
    EXPECT_TRUE(Control<QRadioButton>(PartnerSpeed56k)->isChecked());
    EXPECT_EQ(Combo(PartnerProtocol)->currentText(), Text(TextProtocolPpp));
    for (const int id :
         {PartnerPppIdLabel, PartnerPppPasswordLabel, PartnerAuthenticationLabel, PartnerPppId,
          PartnerPppPassword, PartnerChap, PartnerPap, PartnerNoLineIdCheck}) {
        EXPECT_TRUE(Control<QWidget>(id)->isVisible()) << id;
    }
    EXPECT_EQ(Edit(PartnerPppId)->text(), "hh");
    EXPECT_EQ(Edit(PartnerPppPassword)->text(), "secret");
    EXPECT_TRUE(Check(PartnerChap)->isChecked());
    EXPECT_FALSE(Check(PartnerPap)->isChecked());
    // The protocol box lists what 56 Kbit/s offers.
    EXPECT_EQ(Combo(PartnerProtocol)->count(), 16);
}

TEST_F(PartnerDialogTest, ProtocolOfTheSameGroupKeepsTheSettingsShown)
{
    Open(Host("Hamburg"));
    // Typed but not stored yet: a change from PPP to PPP asynchronous stays in one group and must
    // not reload the id from the record.
    TypeInto(PartnerPppId, QStringLiteral("typed"));
    Choose(PartnerProtocol, Text(TextProtocolPppAsync));
    EXPECT_TRUE(Edit(PartnerPppId)->isVisible());
    EXPECT_EQ(Edit(PartnerPppId)->text(), "typed");
}

TEST_F(PartnerDialogTest, WithoutChapAndPapNoPppIdIsNeeded)
{
    HostRecord* hamburg = Host("Hamburg");
    hamburg->flags |= HostInsecure;
    Open(hamburg);
    EXPECT_TRUE(Check(PartnerNoLineIdCheck)->isChecked());
    // Hamburg uses CHAP alone, so this one click leaves neither method checked.
    Click(PartnerChap);
    for (const int id : {PartnerPppId, PartnerPppIdLabel, PartnerPppPassword,
                         PartnerPppPasswordLabel, PartnerNoLineIdCheck}) {
        EXPECT_FALSE(Control<QWidget>(id)->isEnabled()) << id;
    }
    EXPECT_TRUE(Control<QWidget>(PartnerAuthenticationLabel)->isEnabled());
    EXPECT_FALSE(Check(PartnerNoLineIdCheck)->isChecked());
    // The id is emptied to show that OK accepts this while both methods are off.
    Edit(PartnerPppId)->clear();
    Click(ButtonOk);
    EXPECT_TRUE(fakes.messages.shown.empty());
    EXPECT_EQ(hamburg->flags & (HostChap | HostPap | HostInsecure), 0);
    EXPECT_EQ(hamburg->partnerAddress, "");

    dialog.reset();
    Open(hamburg);
    // The record now holds neither method, so the second dialog starts with the id disabled, and
    // checking PAP must enable it again.
    Click(PartnerPap);
    EXPECT_TRUE(Edit(PartnerPppId)->isEnabled());
}

TEST_F(PartnerDialogTest, X25PartnerTurnedPppKeepsOneAddressField)
{
    // The X.121 address and the PPP id share partnerAddress in the record. The old "4711" must not
    // appear as the PPP id, and OK replaces it with "peer".
    HostRecord* berlin = Host("Berlin");
    berlin->protocol = "X.25";
    berlin->partnerAddress = "4711";
    Open(berlin);
    EXPECT_EQ(Edit(PartnerX121Address)->text(), "4711");
    Choose(PartnerProtocol, Text(TextProtocolPpp));
    EXPECT_EQ(Edit(PartnerPppId)->text(), QString());
    TypeInto(PartnerPppId, QStringLiteral("peer"));
    Click(ButtonOk);
    EXPECT_EQ(berlin->protocol, "PPP");
    EXPECT_EQ(berlin->partnerAddress, "peer");
}

TEST_F(PartnerDialogTest, PppPartnerTurnedX75KeepsItsPppSettings)
{
    HostRecord* hamburg = Host("Hamburg");
    // A number is added because the partner leaves PPP, the group whose partners OK accepts
    // without one.
    hamburg->phoneNumbers.push_back({DirOutgoing, "040"});
    Open(hamburg);
    Choose(PartnerProtocol, Text(TextProtocolX75));
    Click(ButtonOk);
    // Hamburg opened at 56k and X.75 exists at both speeds, so the speed carries over into the
    // keyword.
    EXPECT_EQ(hamburg->protocol, "X.75_56");
    EXPECT_EQ(hamburg->partnerAddress, "hh");
    EXPECT_EQ(hamburg->pppPassword, "secret");
    EXPECT_EQ(hamburg->flags & (HostChap | HostPap), HostChap);
}

TEST_F(PartnerDialogTest, LetterInTheX121AddressBeeps)
{
    HostRecord* berlin = Host("Berlin");
    berlin->protocol = "X.25";
    Open(berlin);
    // The letter is dropped with one beep and the digits around it stay: "12a3" becomes "123".
    TypeInto(PartnerX121Address, QStringLiteral("12a3"));
    EXPECT_EQ(Edit(PartnerX121Address)->text(), "123");
    EXPECT_EQ(fakes.beep.Count(), 1);
}

} // namespace
} // namespace ndis
