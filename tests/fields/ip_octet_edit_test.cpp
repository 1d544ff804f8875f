/*
 * Builds the address row of a settings dialog, four octet fields followed by an X.121 field, and
 * types into it as a user would. SetUp makes and binds the controls in row order and then
 * activates the dialog, since focus can only move within an active window. The row tests check
 * text, focus and the shared beep count, while the last test uses a lone field that has no row to
 * move along.
 */
#include "fields/ip_octet_edit.h"

#include "fields/edit_field_fixture.h"
#include "fields/filtered_edit.h"
#include "resources/local_settings_template.h"

#include <array>
#include <memory>

namespace ndis {
namespace {

// The local IP address row of the local settings: four octets, then the X.121 address.
class IpOctetEditTest : public EditFieldTest
{
protected:
    void SetUp() override
    {
        // The four control numbers are consecutive from LocalIpOctet1. Only the first octet has
        // minimum 1; the other three admit 0.
        for (int i = 0; i < 4; ++i) {
            AddEdit(LocalIpOctet1 + i, 3);
            octets[i] = std::make_unique<IpOctetEdit>(beep);
            ASSERT_TRUE(octets[i]->BindToControl(&dialog, LocalIpOctet1 + i, i == 0 ? 1 : 0, 255));
        }
        x121 = AddEdit(LocalX121Address, 16);
        ASSERT_TRUE(x121Field.BindToControl(&dialog, LocalX121Address, DecimalDigits));
        Activate();
    }

    QLineEdit* Octet(int i) const { return octets[i]->Control(); }

    // Sends each character to whichever control has the focus, as the user would type.
    static void TypeIntoFocus(const char* text)
    {
        // The focus is asked for again at each character, because a dot moves it in the middle of
        // the string.
        for (const char* c = text; *c; ++c) {
            QTest::keyClick(QApplication::focusWidget(), *c);
        }
    }

    std::array<std::unique_ptr<IpOctetEdit>, 4> octets;
    QLineEdit* x121 = nullptr;
    FilteredEdit x121Field{beep};
};

TEST_F(IpOctetEditTest, DotsMoveAlongTheRowWithoutBeep)
{
    Octet(0)->setFocus();
    // The fourth dot leaves the last octet for the X.121 field, so the final 4 lands there.
    TypeIntoFocus("192.168.0.17.4");
    EXPECT_EQ(Octet(0)->text(), "192");
    EXPECT_EQ(Octet(1)->text(), "168");
    EXPECT_EQ(Octet(2)->text(), "0");
    EXPECT_EQ(Octet(3)->text(), "17");
    EXPECT_EQ(x121->text(), "4");
    EXPECT_EQ(QApplication::focusWidget(), x121);
    EXPECT_EQ(beep.Count(), 0);
}

TEST_F(IpOctetEditTest, OctetsKeepTheNumericRules)
{
    Octet(0)->setFocus();
    // The 0 is below the minimum of 1, and the 6 would make 256, above 255. Both are refused with
    // a beep, which leaves 25.
    TypeIntoFocus("0256");
    EXPECT_EQ(Octet(0)->text(), "25");
    EXPECT_EQ(Octet(0)->cursorPosition(), 2);
    EXPECT_EQ(beep.Count(), 2);
    EXPECT_EQ(QApplication::focusWidget(), Octet(0));

    Octet(1)->setFocus();
    TypeIntoFocus("0-");
    EXPECT_EQ(Octet(1)->text(), "0");
    // The count runs on from the first octet's two beeps. Here 0 stands, so only the minus adds
    // one.
    EXPECT_EQ(beep.Count(), 3);
}

TEST_F(IpOctetEditTest, DotInAFieldWithoutParentDoesNothing)
{
    QLineEdit alone;
    IpOctetEdit field(beep);
    field.Attach(&alone);
    alone.setText("12");
    QTest::keyClicks(&alone, ".");
    EXPECT_EQ(alone.text(), "12");
    EXPECT_EQ(beep.Count(), 0);
}

} // namespace
} // namespace ndis
