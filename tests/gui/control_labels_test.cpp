/*
 * Checks the accessible names and descriptions worked out for the controls of the program's dialog
 * templates, and the text controls those names come from. A table of expected rows drives one
 * parameterised test, which works on template data alone and matches each control with its labels
 * by position. Two smaller tests cover the dialog heading and the clean-up of captions. The last
 * test builds the partner dialog and checks that the same strings and buddies reach the real
 * widgets.
 */
#include "gui/control_labels.h"

#include "gui/dialog_builder.h"
#include "resources/local_settings_template.h"
#include "resources/main_template.h"
#include "resources/partner_template.h"
#include "resources/profile_template.h"
#include "resources/restart_template.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace ndis {
namespace {

struct LabelCase
{
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* what;
    int templateId;
    int controlId;
    // An empty name or description is an expectation too: the control must get none.
    std::string name;
    std::string description;
    std::string namingText; // the text control that names it; empty for none
};

// GoogleTest finds this by argument lookup and shows the short name instead of the raw bytes of
// the row.
void PrintTo(const LabelCase& c, std::ostream* out)
{
    *out << c.what;
}

// The expected name can differ from the naming text. The third address field expects "Partner IP
// addr., part 3 of 4", without the label's colon, while its naming text is still "Partner IP
// addr.:". Rows with a name but no naming text cover names taken from elsewhere, such as a group,
// a check box or the template itself.
const LabelCase LabelCases[] = {
    {"TextBeforeTheField", TemplatePartner, PartnerName, "Partner name:", "", "Partner name:"},
    {"FirstOfFieldsSharingALabel", TemplatePartner, PartnerIpOctet1,
     "Partner IP addr., part 1 of 4", "", "Partner IP addr.:"},
    {"LaterFieldSharingALabel", TemplatePartner, PartnerIpOctet3, "Partner IP addr., part 3 of 4",
     "", "Partner IP addr.:"},
    {"TemplateNameWins", TemplatePartner, PartnerAddInfo, "Additional information", "ISDN settings",
     ""},
    {"ComboBoxByItsLabel", TemplatePartner, PartnerService, "Service:", "ISDN settings",
     "Service:"},
    {"TextAboveTheField", TemplatePartner, PartnerX121Address,
     "Partner X.121 address:", "Protocol-specific settings", "Partner X.121 address:"},
    {"RadioButtonAboveIsNoLabel", TemplatePartner, PartnerProtocol, "Protocol for this partner", "",
     ""},
    {"ListByItsGroup", TemplatePartner, PartnerPhoneList, "Phone numbers", "", ""},
    {"MainListByItsGroup", TemplateMain, MainPartnerList, "List of communication partners", "", ""},
    {"PhoneButtonDescribedByItsGroup", TemplatePartner, PartnerPhoneDelete, "", "Phone numbers",
     ""},
    {"ProfileButtonDescribedByItsGroup", TemplatePartner, PartnerProfileDelete, "",
     "Profile to use for this partner", ""},
    {"NearestCheckBoxBeforeAndUnitAfter", TemplateProfile, ProfileMaxConnectionTime,
     "Enable max. connection time, sec", "Short hold mode", ""},
    {"RadioButtonBeforeAndUnitAfter", TemplateProfile, ProfileStaticCount, "Static, B channel(s)",
     "Number of B channels to use", ""},
    {"UnitWithItsRemark", TemplateProfile, ProfileBlockTime, "then block for, sec (blocktime)",
     "Dial attempt blocking", "then block for"},
    {"LabelBetweenTwoFieldsIsNoUnit", TemplateProfile, ProfileDynamicFrom,
     "Dynamic from, B channel(s)", "Number of B channels to use", ""},
    {"TextOfAnotherGroupOnTheRow", TemplateLocalSettings, LocalEthernetAddress,
     "Ethernet address:", "", ""},
    {"GroupCaptionIsNotRepeated", TemplateLocalSettings, LocalIpOctet4,
     "Local IP address, part 4 of 4", "", ""},
    {"FieldWithoutUnit", TemplateLocalSettings, LocalChannelCount,
     "Max. number of B channels to use:", "", "Max. number of B channels to use:"},
    {"ControllerBox", TemplateLocalSettings, LocalController0 + 5, "Controller 5",
     "ISDN controller settings", ""},
};

class ControlLabels : public testing::TestWithParam<LabelCase>
{
};

TEST_P(ControlLabels, NameDescriptionAndNamingText)
{
    const LabelCase& c = GetParam();
    const DialogTemplate& dialogTemplate = *TemplateById(c.templateId);
    const auto labels = LabelControls(dialogTemplate);
    // The position found below indexes both lists, so they must have the same length.
    ASSERT_EQ(labels.size(), dialogTemplate.controls.size());
    // The first control with the row's number is taken. The number must exist in the template, as
    // only a match ends the search.
    std::size_t index = 0;
    while (dialogTemplate.controls[index].id != c.controlId) {
        ++index;
    }
    EXPECT_EQ(labels[index].name, c.name);
    EXPECT_EQ(labels[index].description, c.description);
    // Unset when no text control names this one, which the row writes as an empty naming text.
    const auto& labelIndex = labels[index].labelIndex;
    EXPECT_EQ(labelIndex ? ReadableCaption(dialogTemplate.controls[*labelIndex].text) : "",
              c.namingText);
}

INSTANTIATE_TEST_SUITE_P(Templates, ControlLabels, testing::ValuesIn(LabelCases),
                         [](const auto& row) { return std::string(row.param.what); });

TEST(DialogHeading, IsTheCentredTextAtTheTop)
{
    EXPECT_EQ(DialogHeading(*TemplateById(TemplatePartner)), "Communication partner settings");
    EXPECT_EQ(DialogHeading(*TemplateById(TemplateProfile)), "Edit profile");
    EXPECT_EQ(DialogHeading(*TemplateById(TemplateRestart)), "Restart system?");
    // A template without such a text gives an empty heading rather than another control's caption.
    EXPECT_EQ(DialogHeading(*TemplateById(TemplateMain)), "");
}

TEST(ReadableCaption, DropsMnemonicMarksAndOuterBlanks)
{
    EXPECT_EQ(ReadableCaption(" Local IP address: "), "Local IP address:");
    EXPECT_EQ(ReadableCaption("Enable &inactivity timeout:"), "Enable inactivity timeout:");
    // A doubled mark stands for one real ampersand and a single one is dropped, so both rules
    // apply in this caption.
    EXPECT_EQ(ReadableCaption("Fish && &Chips"), "Fish & Chips");
    EXPECT_EQ(ReadableCaption("  "), "");
}

// The builder hands the names to the widgets: a text is the buddy of the first field it names,
// and a drop-down box's edit field carries the box's name.
TEST(DialogBuilder, ControlsCarryTheirNamesAndBuddies)
{
    TemplateDialog dialog(TemplatePartner);
    auto* name = dialog.control<QLineEdit>(PartnerName);
    EXPECT_EQ(name->accessibleName(), QStringLiteral("Partner name:"));
    const auto texts = dialog.findChildren<QLabel*>();
    const auto label = std::find_if(texts.begin(), texts.end(), [](const QLabel* text) {
        return text->text() == QStringLiteral("Partner name:");
    });
    ASSERT_NE(label, texts.end());
    EXPECT_EQ((*label)->buddy(), name);
    const auto address = std::find_if(texts.begin(), texts.end(), [](const QLabel* text) {
        return text->text() == QStringLiteral("Partner IP addr.:");
    });
    ASSERT_NE(address, texts.end());
    // Four address fields share this text, but a label can have only one buddy, so the first field
    // gets it.
    EXPECT_EQ((*address)->buddy(), dialog.control<QLineEdit>(PartnerIpOctet1));
    auto* service = dialog.control<QComboBox>(PartnerService);
    EXPECT_EQ(service->accessibleName(), QStringLiteral("Service:"));
    // The edit field is a widget of its own with its own accessible name, so naming the box alone
    // would leave it unnamed.
    EXPECT_EQ(service->lineEdit()->accessibleName(), QStringLiteral("Service:"));
    EXPECT_EQ(service->accessibleDescription(), QStringLiteral("ISDN settings"));
    // The same string that DialogHeading gives for this template.
    EXPECT_EQ(dialog.accessibleDescription(), QStringLiteral("Communication partner settings"));
}

} // namespace
} // namespace ndis
