// Every text of every window against the rectangle its template gives its control, in each
// language of the catalogue: a text that needs more room than the template gives is clipped or
// pushed into its neighbour, however the builder grows the control.
#include "config/tables.h"
#include "gui/dialog_builder.h"
#include "gui/dialog_units.h"
#include "platform/qt_text.h"
#include "resources/main_template.h"
#include "resources/partner_template.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "support/language.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace ndis {
namespace {

// Room a push button keeps around its caption for its frame and the focus rectangle.
constexpr int ButtonFrame = 8;
// Room a group box keeps beside its caption for the frame's corners.
constexpr int GroupFrame = 16;

QString Caption(const QString& text)
{
    return QString(text).remove(QLatin1Char('&'));
}

int CaptionWidth(const QWidget& widget, const QString& text)
{
    return widget.fontMetrics().horizontalAdvance(Caption(text));
}

// The width a check box or radio button needs for its mark and its caption.
int BoxWidth(const QAbstractButton& box)
{
    const bool radio = qobject_cast<const QRadioButton*>(&box) != nullptr;
    const QStyle* style = box.style();
    return style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth
                                    : QStyle::PM_IndicatorWidth,
                              nullptr, &box) +
           style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing
                                    : QStyle::PM_CheckBoxLabelSpacing,
                              nullptr, &box) +
           CaptionWidth(box, box.text());
}

// The rectangle the text of a control needs: its template rectangle, grown to the right or
// downward where the text needs more, as the builder grows it; or a message for a text no growth
// can show whole.
struct Need
{
    QRect rectangle;
    std::string problem;
};

Need TextNeed(QWidget& widget, const QRect& room)
{
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        if (label->text().isEmpty() || !label->pixmap().isNull()) {
            return {room, {}};
        }
        if (label->minimumSizeHint().width() > room.width()) {
            return {room,
                    "a word is wider than the text's " + std::to_string(room.width()) + " px"};
        }
        // The substitute font's line is a pixel or two taller than the template's, which the
        // builder makes room for; a line more than the template holds is a text too long.
        const int height = label->heightForWidth(room.width());
        const int line = label->fontMetrics().lineSpacing();
        const int lines = std::max(1, (height + line / 2) / line);
        const int held = std::max(1, (room.height() + line / 2) / line);
        if (lines > held) {
            return {room, "needs " + std::to_string(lines) + " lines, has room for " +
                              std::to_string(held)};
        }
        return {QRect(room.topLeft(), QSize(room.width(), std::max(height, room.height()))), {}};
    }
    if (auto* button = qobject_cast<QPushButton*>(&widget)) {
        const int needed = CaptionWidth(*button, button->text()) + ButtonFrame;
        return {room, needed > room.width()
                          ? "needs " + std::to_string(needed) + " px of width, has " +
                                std::to_string(room.width())
                          : ""};
    }
    if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
        const int needed = CaptionWidth(*group, group->title()) + GroupFrame;
        return {room, needed > room.width()
                          ? "caption needs " + std::to_string(needed) + " px of width, has " +
                                std::to_string(room.width())
                          : ""};
    }
    if (auto* box = qobject_cast<QAbstractButton*>(&widget)) {
        return {QRect(room.topLeft(), QSize(std::max(BoxWidth(*box), room.width()), room.height())),
                {}};
    }
    return {room, {}};
}

bool Encloses(ControlKind kind)
{
    return kind == ControlKind::GroupBox || kind == ControlKind::BlackFrame;
}

// The template rectangles of a dialog's controls in pixels; a drop-down box without its list.
std::vector<QRect> Rooms(const TemplateDialog& dialog, const QList<QWidget*>& widgets)
{
    const DialogBaseUnits units = MeasureBaseUnits(dialog.font());
    std::vector<QRect> rooms;
    for (std::size_t i = 0; i < dialog.Template().controls.size(); ++i) {
        const ControlTemplate& control = dialog.Template().controls[i];
        QRect room =
            DialogUnitsToPixels(units, control.x, control.y, control.width, control.height);
        if (control.kind == ControlKind::ComboDropDown) {
            room.setHeight(widgets[static_cast<qsizetype>(i)]->height());
        }
        rooms.push_back(room);
    }
    return rooms;
}

// What is wrong with the text of control `index` where the dialog places it: it cannot be
// shown whole, or showing it whole takes it out of the dialog or its frame, or into a control
// it was clear of. Empty when it fits.
std::string Misfit(const TemplateDialog& dialog, const QList<QWidget*>& widgets,
                   const std::vector<QRect>& rooms, std::size_t index)
{
    const auto& controls = dialog.Template().controls;
    const QRect& room = rooms[index];
    const Need need = TextNeed(*widgets[static_cast<qsizetype>(index)], room);
    if (!need.problem.empty()) {
        return need.problem;
    }
    if (!dialog.rect().contains(need.rectangle)) {
        return "runs out of the window";
    }
    for (std::size_t other = 0; other < controls.size(); ++other) {
        const QRect& around = rooms[other];
        if (other == index) {
            continue;
        }
        if (Encloses(controls[other].kind) && around.contains(room)) {
            if (!around.contains(need.rectangle)) {
                return "runs out of its frame";
            }
        } else if (!room.intersects(around) && need.rectangle.intersects(around)) {
            return "runs into control " + std::to_string(controls[other].id) + " \"" +
                   TranslatedText(controls[other].text).toStdString() + "\"";
        }
    }
    return {};
}

// Texts the program puts into a control of a template once it is open.
struct ShownTexts
{
    int templateId;
    int control;
    std::vector<StringId> textIds;
};

std::vector<StringId> ServiceTexts()
{
    std::vector<StringId> ids{TextForbiddenCombination};
    for (const IsdnServiceEntry& row : IsdnServiceTable) {
        ids.push_back(row.textId);
    }
    return ids;
}

std::vector<StringId> ProtocolTexts()
{
    std::vector<StringId> ids;
    for (const ProtocolEntry& row : ProtocolTable) {
        ids.push_back(row.textId);
    }
    return ids;
}

const std::vector<ShownTexts>& TextsPutInControls()
{
    static const std::vector<ShownTexts> texts = {
        {TemplateMain, MainChanged, {TextChangedYes, TextChangedNo}},
        {TemplatePartner, PartnerService, ServiceTexts()},
        {TemplatePartner, PartnerProtocol, ProtocolTexts()},
    };
    return texts;
}

// The room a drop-down box leaves for the text of its edit field.
int EditRoom(const QComboBox& combo)
{
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = true;
    // The edit field's own frame and text margin take two pixels on each side.
    return combo.style()
               ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo)
               .width() -
           4;
}

// English and every language the build makes a catalogue of.
std::vector<std::string> Languages()
{
    std::vector<std::string> languages{"en"};
    std::ifstream list(NDISCFG_SOURCE_DIR "/po/LINGUAS");
    for (std::string line; std::getline(list, line);) {
        if (!line.empty() && line[0] != '#') {
            languages.push_back(line);
        }
    }
    return languages;
}

using Case = std::tuple<int, std::string>;

class TextFit : public testing::TestWithParam<Case>
{
protected:
    void SetUp() override { SpeakLanguage(std::get<1>(GetParam())); }
};

TEST_P(TextFit, EveryTextFitsItsControl)
{
    TemplateDialog dialog(std::get<0>(GetParam()));
    const DialogTemplate& dialogTemplate = dialog.Template();
    // The builder makes the controls in template order, as the dialog's only children.
    const QList<QWidget*> widgets = dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(widgets.size(), static_cast<qsizetype>(dialogTemplate.controls.size()));
    const std::vector<QRect> rooms = Rooms(dialog, widgets);
    for (std::size_t i = 0; i < dialogTemplate.controls.size(); ++i) {
        const ControlTemplate& control = dialogTemplate.controls[i];
        EXPECT_EQ(Misfit(dialog, widgets, rooms, i), "")
            << "control " << control.id << " \"" << TranslatedText(control.text).toStdString()
            << "\"";
    }
    for (const ShownTexts& shown : TextsPutInControls()) {
        if (shown.templateId != dialogTemplate.id) {
            continue;
        }
        QWidget* widget = dialog.control<QWidget>(shown.control);
        for (const StringId id : shown.textIds) {
            const QString text = FromCp1252(StringText(id));
            if (auto* combo = qobject_cast<QComboBox*>(widget)) {
                EXPECT_LE(combo->fontMetrics().horizontalAdvance(text), EditRoom(*combo))
                    << text.toStdString();
            } else {
                auto* label = qobject_cast<QLabel*>(widget);
                ASSERT_NE(label, nullptr);
                label->setText(text);
                const QRect room = label->geometry();
                EXPECT_EQ(TextNeed(*label, room).rectangle, room) << text.toStdString();
            }
        }
    }
}

// Two controls of one window with the same underlined letter would leave one out of reach of
// Alt and its letter.
TEST_P(TextFit, MnemonicsDifferWithinAWindow)
{
    TemplateDialog dialog(std::get<0>(GetParam()));
    std::map<QChar, std::string> letters;
    for (const ControlTemplate& control : dialog.Template().controls) {
        const QString text = TranslatedText(control.text);
        const qsizetype mark = text.indexOf(QLatin1Char('&'));
        if (control.kind == ControlKind::Icon || mark < 0 || mark + 1 >= text.size()) {
            continue;
        }
        const QChar letter = text[mark + 1].toLower();
        const auto [first, added] = letters.emplace(letter, text.toStdString());
        EXPECT_TRUE(added) << text.toStdString() << " and " << first->second;
    }
}

std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    return "Template" + std::to_string(std::get<0>(info.param)) + "_" + std::get<1>(info.param);
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFit,
                         testing::Combine(testing::Values(TemplateMain, TemplateRestart,
                                                          TemplateAbout, TemplatePhoneNumber,
                                                          TemplateProfile, TemplateLocalSettings,
                                                          TemplatePartner),
                                          testing::ValuesIn(Languages())),
                         CaseName);

} // namespace
} // namespace ndis
