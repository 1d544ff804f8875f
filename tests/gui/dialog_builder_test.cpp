/*
 * Builds dialogs from the program's templates, and from a small one defined here, and checks the
 * widgets that result: place, size, kind, tab order, room for captions, mnemonics, and the
 * behaviour of list and combo boxes. The parameterised tests cover each template AllTemplates
 * returns, while the small template adds styles and kinds those lack. Widgets are looked up by
 * control number, and expected pixels are worked out again from the template with the base units
 * of the built dialog's font. Tests that send keys first show the dialog and wait until it is the
 * active window.
 */
#include "gui/dialog_builder.h"

#include "config/cp1252.h"
#include "gui/template_controls.h"
#include "resources/main_template.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace ndis {
namespace {

// Template texts are stored in code page 1252, so they are converted before being compared with
// what a widget shows.
QString Text(std::string_view cp1252)
{
    return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

// Keeps the template's order, which is the tab order the built dialog must have. Hidden and
// disabled controls are not left out.
std::vector<int> TabStopIds(const DialogTemplate& dialogTemplate)
{
    std::vector<int> ids;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        if (control.style & StyleTabStop) {
            ids.push_back(control.id);
        }
    }
    return ids;
}

// The ids met by walking the focus chain once round, keeping the widgets Tab stops at.
std::vector<int> FocusChainIds(QDialog& dialog)
{
    std::vector<int> ids;
    // The focus chain is a ring through the dialog itself, so the walk starts just after the
    // dialog and ends on reaching it again.
    QWidget* widget = dialog.nextInFocusChain();
    while (widget != &dialog) {
        // Inner widgets, such as a list's viewport, do not carry a control's name and are passed
        // over. The number follows the two letters, so "id1100" gives 1100.
        if (widget->focusPolicy() == Qt::StrongFocus && widget->objectName().startsWith("id")) {
            ids.push_back(widget->objectName().mid(2).toInt());
        }
        widget = widget->nextInFocusChain();
    }
    return ids;
}

// For these kinds the template's rectangle is only a minimum, as the caption may need more room in
// the dialog's font. Other kinds must match it exactly, apart from the height of a drop-down box.
bool GrowsToItsText(ControlKind kind)
{
    return kind == ControlKind::TextLeft || kind == ControlKind::TextCentre ||
           kind == ControlKind::TextRight || kind == ControlKind::CheckBox ||
           kind == ControlKind::RadioButton;
}

// The width the style leaves for a check box's or radio button's caption.
int CaptionRoom(QAbstractButton& box)
{
    QStyleOptionButton option;
    // Takes over the widget's rectangle, font metrics and state, from which the style works out
    // its layout.
    option.initFrom(&box);
    option.text = box.text();
    const bool radio = qobject_cast<QRadioButton*>(&box) != nullptr;
    // The contents rectangle excludes the indicator and the gap beside it, so its width is what
    // remains for the text.
    return box.style()
        ->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents,
                         &option, &box)
        .width();
}

// The parameter is the number of the template to build.
class ProgramTemplates : public testing::TestWithParam<int>
{
};

TEST_P(ProgramTemplates, EveryControlByNumberAtItsPlaceInTabOrder)
{
    TemplateDialog dialog(GetParam());
    const DialogTemplate& dialogTemplate = dialog.Template();
    // Measured from the font the dialog really got, so the expected places hold at whatever size
    // the desktop uses.
    const DialogBaseUnits units = MeasureBaseUnits(dialog.font());

    EXPECT_EQ(dialog.size(),
              DialogUnitsToPixels(units, 0, 0, dialogTemplate.width, dialogTemplate.height).size());
    for (const ControlTemplate& control : dialogTemplate.controls) {
        // A control without a number cannot be looked up, and icons are left out of the
        // comparison.
        if (control.id == NoControlId || control.kind == ControlKind::Icon) {
            continue;
        }
        // Asking for a plain QWidget accepts a widget of whatever kind, as this test is about
        // place and order.
        QWidget* widget = dialog.control<QWidget>(control.id);
        ASSERT_NE(widget, nullptr) << control.id;
        const QRect placed =
            DialogUnitsToPixels(units, control.x, control.y, control.width, control.height);
        // Growing controls must keep their upper left corner too; only their size may exceed the
        // template's.
        EXPECT_EQ(widget->pos(), placed.topLeft()) << control.id;
        if (GrowsToItsText(control.kind)) {
            EXPECT_GE(widget->width(), placed.width()) << control.id;
            EXPECT_GE(widget->height(), placed.height()) << control.id;
        } else if (control.kind == ControlKind::ComboDropDown) {
            // Closed, without the list the template's height includes.
            EXPECT_EQ(widget->size(), QSize(placed.width(), widget->sizeHint().height()))
                << control.id;
        } else {
            EXPECT_EQ(widget->size(), placed.size()) << control.id;
        }
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            // Compared with the mnemonic mark still in it, since the button needs the mark for its
            // Alt key.
            EXPECT_EQ(button->text(), Text(control.text));
            EXPECT_EQ(button->isDefault(), control.kind == ControlKind::DefaultPushButton);
        }
    }
    EXPECT_EQ(FocusChainIds(dialog), TabStopIds(dialogTemplate));
}

void ExpectNoTextClipped(int templateId)
{
    TemplateDialog dialog(templateId);
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text().isEmpty()) {
            continue;
        }
        // For a text that wraps, this is the height its lines need at the label's present width.
        EXPECT_LE(label->heightForWidth(label->width()), label->height())
            << label->text().toStdString();
        // Catches a single word wider than the label, which wrapping cannot help and the height
        // need not show.
        EXPECT_LE(label->minimumSizeHint().width(), label->width()) << label->text().toStdString();
    }
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        // The mnemonic mark is not drawn as a character, so it must not count towards the width.
        const QString caption = QString(button->text()).remove(QLatin1Char('&'));
        // Asks for more than 8 pixels beyond the caption, leaving room for the button's frame.
        EXPECT_LT(button->fontMetrics().horizontalAdvance(caption), button->width() - 8)
            << caption.toStdString();
    }
    for (QAbstractButton* box : dialog.findChildren<QAbstractButton*>()) {
        // The search by base class finds push buttons as well, and those were measured above.
        if (!qobject_cast<QPushButton*>(box)) {
            const QString caption = QString(box->text()).remove(QLatin1Char('&'));
            EXPECT_LE(box->fontMetrics().horizontalAdvance(caption), CaptionRoom(*box))
                << caption.toStdString();
        }
    }
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
        // The 16 pixels keep the title clear of the frame's ends.
        EXPECT_LT(group->fontMetrics().horizontalAdvance(group->title()), group->width() - 16);
    }
}

// At the desktop's usual font size and at larger ones, as the dialogs follow it.
TEST_P(ProgramTemplates, NoTextIsClipped)
{
    // The application's font is shared by all tests in the process, so it is put back at the end.
    // The checks called below do not abort on failure, so the restoring line is still reached.
    const QFont desktop = QApplication::font();
    for (const int desktopSize : {9, 11, 14}) {
        SCOPED_TRACE(desktopSize);
        // Must come before the dialog is built, as the helper makes a new one that lays itself out
        // for this font.
        QApplication::setFont(QFont(QStringLiteral("Sans Serif"), desktopSize));
        ExpectNoTextClipped(GetParam());
    }
    QApplication::setFont(desktop);
}

// Gives the test instances readable names. A template not listed here still gets a valid and
// distinct one from its number, such as "Template42" for number 42.
std::string TemplateName(const testing::TestParamInfo<int>& info)
{
    switch (info.param) {
    case TemplateMain:
        return "Main";
    case TemplateRestart:
        return "Restart";
    case TemplateAbout:
        return "About";
    case TemplatePhoneNumber:
        return "PhoneNumber";
    case TemplateProfile:
        return "Profile";
    case TemplateLocalSettings:
        return "LocalSettings";
    case TemplatePartner:
        return "Partner";
    default:
        return "Template" + std::to_string(info.param);
    }
}

// Taken from the program's own list, so a template added there is tested without a change here.
std::vector<int> ProgramTemplateIds()
{
    std::vector<int> ids;
    for (const DialogTemplate* dialog : AllTemplates()) {
        ids.push_back(dialog->id);
    }
    return ids;
}

INSTANTIATE_TEST_SUITE_P(DialogBuilder, ProgramTemplates, testing::ValuesIn(ProgramTemplateIds()),
                         TemplateName);

TEST(DialogBuilder, MainWindowControlsHaveTheirKinds)
{
    TemplateDialog dialog(TemplateMain);
    auto* list = dialog.control<ListBox>(MainPartnerList);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->IsSorted());
    EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    ASSERT_NE(dialog.control<QLabel>(MainFilePath), nullptr);
    // Without a fixed format, a label guesses whether its text is markup, and a path containing
    // something like "<b>" could lose characters.
    EXPECT_EQ(dialog.control<QLabel>(MainFilePath)->textFormat(), Qt::PlainText);
    // The mask drops the vertical flags, which are stored in the same value.
    EXPECT_EQ(dialog.control<QLabel>(MainChanged)->alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize())
        << "a fixed size leaves the window manager nothing to maximise";

    auto* group = dialog.findChild<QGroupBox*>();
    ASSERT_NE(group, nullptr);
    // The title keeps the template's outer blanks; only the names for accessibility have them
    // trimmed.
    EXPECT_EQ(group->title(), Text(" List of communication partners "));
}

// The message tells the two mistakes apart: for a number no control has it says so, and for a
// wrong kind it names the class found. The expected text is a regular expression, hence the
// escaped brackets.
TEST(DialogBuilderDeathTest, ControlOfAnotherNumberOrKindStopsTheProgram)
{
    // The child re-runs this test alone, so the forked QApplication's threads are not shared.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TemplateDialog dialog(TemplateMain);
    EXPECT_DEATH(dialog.control<QPushButton>(4711),
                 "Template " + std::to_string(TemplateMain) +
                     " has no control 4711 of kind QPushButton \\(it has none of that number\\)");
    EXPECT_DEATH(dialog.control<QLineEdit>(MainPartnerList),
                 "no control [0-9]+ of kind QLineEdit \\(it has ndis::ListBox\\)");
}

TEST(DialogBuilder, DecorationsLetClicksThroughToTheDialog)
{
    // The lookup skips widgets that are transparent to the mouse, so a null result means the click
    // goes to the dialog itself. The dialog need not be shown for this.
    TemplateDialog dialog(TemplateMain);
    const DialogBaseUnits units = MeasureBaseUnits(dialog.font());
    // Inside the logo frame and on the group box's title: nothing there takes the click.
    EXPECT_EQ(dialog.childAt(DialogUnitsToPixels(units, 250, 40, 1, 1).topLeft()), nullptr);
    EXPECT_EQ(dialog.childAt(DialogUnitsToPixels(units, 60, 11, 1, 1).topLeft()), nullptr);
    // A point on a real control shows that the lookup and the conversion of units do work here.
    EXPECT_EQ(dialog.childAt(DialogUnitsToPixels(units, 50, 60, 1, 1).topLeft()),
              dialog.control<ListBox>(MainPartnerList));
}

TEST(DialogBuilder, MnemonicClicksItsButton)
{
    TemplateDialog dialog(TemplateMain);
    dialog.show();
    dialog.activateWindow();
    // Shortcuts, mnemonics among them, are only matched in the active window, so the key must wait
    // for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QSignalSpy clicked(dialog.control<QPushButton>(MainNew), &QPushButton::clicked);
    QTest::keyClick(&dialog, Qt::Key_N, Qt::AltModifier);
    // A mnemonic animates the press and clicks a moment later.
    EXPECT_TRUE(clicked.wait(1000));
}

TEST(DialogBuilder, DialogWithoutParentSitsRelativeToTheWindowItIsOpenedFrom)
{
    QDialog opener;
    opener.setGeometry(200, 150, 300, 200);
    opener.show();
    opener.activateWindow();
    // The new dialog gets no parent to tell where it was opened from, so the opener must already
    // be the active window when it is made.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&opener));
    TemplateDialog about(TemplateAbout);
    const DialogBaseUnits units = MeasureBaseUnits(about.font());
    // The offset of 25 by 15 units is converted with the new dialog's font and counted from the
    // opener's client area. Only the corner matters, so the size is zero.
    EXPECT_EQ(about.pos(), opener.mapToGlobal(DialogUnitsToPixels(units, 25, 15, 0, 0).topLeft()));
}

// A template of this test's own, with a control of each kind the program's templates lack.
enum FieldControl : int {
    FieldPlain = 10,
    FieldPassword,
    FieldHidden,
    FieldRadioOne,
    FieldRadioTwo,
    FieldCombo,
    FieldOwnerDrawnList,
};
// The dialog is built from the template object itself, so this number only has to show up in the
// dialog's object name.
constexpr int FieldTemplateId = 900;

// The order is the tab order expected below. Both radio buttons lack the tab stop style and so
// must be missing from that order, while the hidden check box has it and stays in.
constexpr std::array FieldControls = {
    ControlTemplate{ButtonOk, ControlKind::DefaultPushButton, "OK", 5, 5, 40, 14, StyleTabStop},
    ControlTemplate{FieldPlain, ControlKind::Edit, "", 5, 25, 40, 12, StyleTabStop},
    ControlTemplate{FieldPassword, ControlKind::Edit, "", 5, 40, 40, 12,
                    StyleTabStop | StylePassword},
    ControlTemplate{FieldHidden, ControlKind::CheckBox, "&Hidden", 5, 55, 40, 10,
                    StyleTabStop | StyleHidden},
    ControlTemplate{FieldRadioOne, ControlKind::RadioButton, "&One", 50, 5, 40, 10, StyleNone},
    ControlTemplate{FieldRadioTwo, ControlKind::RadioButton, "&Two", 50, 20, 40, 10, StyleDisabled},
    ControlTemplate{FieldCombo, ControlKind::ComboDropDown, "", 50, 35, 60, 50,
                    StyleTabStop | StyleSorted},
    ControlTemplate{FieldOwnerDrawnList, ControlKind::ListBox, "", 120, 5, 60, 40,
                    StyleTabStop | StyleOwnerDrawn | StyleBorder},
    ControlTemplate{NoControlId, ControlKind::WhiteRectangle, "", 0, 70, 120, 2, StyleNone},
};
constexpr DialogTemplate FieldDialog{
    FieldTemplateId, "Fields", 0, 0, 190, 80, "MS Sans Serif", 8, DialogCaption | DialogModalFrame,
    FieldControls};

TEST(DialogBuilder, ControlsTakeTheSettingsOfTheirKindAndStyle)
{
    QDialog dialog;
    BuildDialog(dialog, FieldDialog);
    // With the number above this is "dialog900".
    EXPECT_EQ(dialog.objectName(), QStringLiteral("dialog%1").arg(FieldTemplateId));
    EXPECT_EQ(ControlById<QLineEdit>(dialog, FieldPassword)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(ControlById<QLineEdit>(dialog, FieldPlain)->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(FocusChainIds(dialog),
              (std::vector<int>{ButtonOk, FieldPlain, FieldPassword, FieldHidden, FieldCombo,
                                FieldOwnerDrawnList}));

    // A child of a dialog not yet shown is never visible, so before this the check on the hidden
    // box would pass for whatever style it had.
    dialog.show();
    EXPECT_FALSE(ControlById<QCheckBox>(dialog, FieldHidden)->isVisible());
    // Without the tab stop style a click may still focus the button, but Tab passes it by.
    EXPECT_EQ(ControlById<QRadioButton>(dialog, FieldRadioOne)->focusPolicy(), Qt::ClickFocus);
    EXPECT_FALSE(ControlById<QRadioButton>(dialog, FieldRadioTwo)->isEnabled());
    auto* combo = ControlById<ComboBox>(dialog, FieldCombo);
    EXPECT_TRUE(combo->isEditable());
    // The template gives 50 units because it counts the opened list; the closed box takes its own
    // natural height.
    EXPECT_EQ(combo->height(), combo->sizeHint().height());
}

// A box toggled by its mnemonic is toggled before the next key is read.
TEST(DialogBuilder, MnemonicTogglesABoxAtOnce)
{
    QDialog dialog;
    BuildDialog(dialog, FieldDialog);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* box = ControlById<QCheckBox>(dialog, FieldHidden);
    // The template hides this box, and a mnemonic does not reach a hidden widget.
    box->show();
    auto* radio = ControlById<QRadioButton>(dialog, FieldRadioOne);
    QSignalSpy clicked(box, &QCheckBox::clicked);

    QTest::keyClick(&dialog, Qt::Key_H, Qt::AltModifier);
    // Checked right after the key with no wait, unlike the push button above, whose click comes
    // after an animation.
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(clicked.count(), 1);
    // The mnemonic also moves the focus, as a click on the box would.
    EXPECT_EQ(QApplication::focusWidget(), box);
    QTest::keyClick(&dialog, Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(radio->isChecked());
}

// Adds nothing to its base; its type alone tells the factory's edits from those the builder makes
// itself.
class OwnEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
};

TEST(DialogBuilder, FactoryWidgetsTakeThePlaceAndSettingsOfTheirControl)
{
    QDialog dialog;
    // A null result leaves the control to the builder, so only the two edit fields are replaced
    // here.
    BuildDialog(dialog, FieldDialog, [](const ControlTemplate& control, QWidget* /*parent*/) {
        // Made without a parent: the builder adopts it.
        return control.kind == ControlKind::Edit ? new OwnEdit : nullptr;
    });
    auto* password = ControlById<QLineEdit>(dialog, FieldPassword);
    // The class declares no Q_OBJECT, which qobject_cast requires of its target, so the plain cast
    // is used.
    ASSERT_NE(dynamic_cast<OwnEdit*>(password), nullptr);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    // The same order as without a factory: replaced widgets must take their control's place in the
    // chain.
    EXPECT_EQ(FocusChainIds(dialog),
              (std::vector<int>{ButtonOk, FieldPlain, FieldPassword, FieldHidden, FieldCombo,
                                FieldOwnerDrawnList}));

    // This factory passes the parent on itself, the other permitted way besides leaving the
    // adoption to the builder.
    TemplateDialog main(TemplateMain, nullptr, [](const ControlTemplate& control, QWidget* parent) {
        return control.kind == ControlKind::ListBox ? new QListView(parent) : nullptr;
    });
    auto* view = main.control<QListView>(MainPartnerList);
    ASSERT_NE(view, nullptr);
    // ListBox is a list view too, so the lookup above would also accept the builder's own widget;
    // this rules it out.
    EXPECT_EQ(qobject_cast<ListBox*>(view), nullptr);
    EXPECT_EQ(view->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(view->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(view->focusPolicy(), Qt::StrongFocus);
}

// The colours found in the picture, each once.
std::set<QRgb> Colours(const QImage& picture)
{
    std::set<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            colours.insert(picture.pixel(x, y));
        }
    }
    return colours;
}

TEST(DialogBuilder, OwnerDrawnListShowsOnlyWhatItsOwnerPaints)
{
    QDialog dialog;
    BuildDialog(dialog, FieldDialog);
    auto* list = ControlById<ListBox>(dialog, FieldOwnerDrawnList);
    ASSERT_TRUE(list->IsOwnerDrawn());
    list->AddString(QStringLiteral("first"));
    list->AddString(QStringLiteral("second"));
    dialog.show();
    list->setFocus();
    // Selects the second row, so that the first picture would reveal a highlight if the list drew
    // one.
    list->setCurrentRow(1);
    const QRgb base = list->palette().color(QPalette::Base).rgb();
    // Neither the selection nor the focus leaves a mark of the list's own.
    EXPECT_EQ(Colours(list->viewport()->grab().toImage()), std::set<QRgb>{base});

    // The last argument sets the row height: row 0 covers y 0 to 19 and row 1 covers 20 to 39, so
    // the samples at 10 and 30 each fall in the middle of a row.
    list->SetRowPainter([](QPainter& painter, const QRect& row, int /*index*/,
                           bool selected) { painter.fillRect(row, selected ? Qt::red : Qt::blue); },
                        20);
    // Lets the pending layout and paint events run before the rows are measured.
    QApplication::processEvents();
    EXPECT_EQ(list->visualItemRect(list->item(0)), QRect(0, 0, list->viewport()->width(), 20));
    const QImage rows = list->viewport()->grab().toImage();
    EXPECT_EQ(rows.pixel(5, 10), QColor(Qt::blue).rgb());
    EXPECT_EQ(rows.pixel(5, 30), QColor(Qt::red).rgb());
    // The base colour is expected as well, from the empty space below the two rows. Another colour
    // would mean that the list had drawn something of its own.
    EXPECT_EQ(Colours(rows), (std::set<QRgb>{base, QColor(Qt::blue).rgb(), QColor(Qt::red).rgb()}));
}

// Builds the field dialog with `entries` filed into its combo box, the entry at `current` chosen
// and then `text` set by the program, and shows it active with the box focused.
void ShowFocusedCombo(QDialog& dialog, std::initializer_list<const char*> entries, int current,
                      const QString& text)
{
    BuildDialog(dialog, FieldDialog);
    auto* combo = ControlById<ComboBox>(dialog, FieldCombo);
    for (const char* entry : entries) {
        combo->AddString(QString::fromLatin1(entry));
    }
    // The index counts in the box's sorted order, not in the order of `entries`.
    combo->setCurrentIndex(current);
    // Must follow the choice above, which puts the entry's own text into the edit field and would
    // overwrite this one.
    combo->setEditText(text);
    dialog.show();
    dialog.activateWindow();
    // A failure here only leaves this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    combo->setFocus();
}

TEST(DialogBuilder, EnterInAComboBoxOrLeavingItKeepsTheTypedText)
{
    QDialog dialog;
    ASSERT_NO_FATAL_FAILURE(ShowFocusedCombo(dialog, {"Alpha"}, 0, QString()));
    auto* combo = ControlById<ComboBox>(dialog, FieldCombo);
    QSignalSpy chosen(combo, &QComboBox::activated);
    QSignalSpy pressed(ControlById<QPushButton>(dialog, ButtonOk), &QPushButton::clicked);

    // Differs from the entry "Alpha" only in case, so a swap for the entry would show in the
    // checks below.
    QTest::keyClicks(combo, "alpha");
    QTest::keyClick(combo, Qt::Key_Return);

    EXPECT_EQ(combo->currentText(), QStringLiteral("alpha"));
    // Return must still reach the dialog and press its default button rather than be used up by
    // the box.
    EXPECT_EQ(pressed.count(), 1);
    ControlById<QLineEdit>(dialog, FieldPlain)->setFocus();
    EXPECT_EQ(combo->currentText(), QStringLiteral("alpha"));
    // Neither Return nor the loss of focus may count as choosing an entry, although the text
    // matches one but for case.
    EXPECT_EQ(chosen.count(), 0);
}

TEST(DialogBuilder, ComboBoxShowsTheBeginningOfAnEntryAsTyped)
{
    QDialog dialog;
    ASSERT_NO_FATAL_FAILURE(ShowFocusedCombo(dialog, {"Alpha"}, 0, QString()));
    auto* combo = ControlById<ComboBox>(dialog, FieldCombo);

    // An editable QComboBox completes inline by default, which would extend these two letters to
    // the whole entry.
    QTest::keyClicks(combo, "al");

    EXPECT_EQ(combo->currentText(), QStringLiteral("al"));
}

struct ComboStepCase
{
    const char* name;
    const char* text; // set by the program after the first entry was chosen
    Qt::Key key;
    const char* after; // the text after the key
    // Counted in the sorted list. With -1 the signal must not be sent at all.
    int chosen;        // the entry chosen, -1 for none
};

void PrintTo(const ComboStepCase& row, std::ostream* out)
{
    *out << row.name;
}

// With Alpha, Beta, Delta and Gamma at 0 to 3, "beta" names entry 1 whatever its case, so Down
// goes to 2. "d" is the beginning of Delta at 2, so Down goes to 3. Up from "Delta" lands on 1,
// the index the box already has, and the choice must be signalled all the same. "Omega" names
// nothing, so Down starts at 0 although Beta was chosen.
const ComboStepCase ComboStepCases[] = {
    {"DownFromTheNamedEntry", "beta", Qt::Key_Down, "Delta", 2},
    {"UpToTheEntryChosenLast", "Delta", Qt::Key_Up, "Beta", 1},
    {"BeginningNamesAnEntry", "d", Qt::Key_Down, "Gamma", 3},
    {"TextOfNoEntryStartsAtTheFirst", "Omega", Qt::Key_Down, "Alpha", 0},
    {"NothingAfterTheLast", "Gamma", Qt::Key_Down, "Gamma", -1},
};

class ComboSteps : public testing::TestWithParam<ComboStepCase>
{
};

TEST_P(ComboSteps, ArrowKeysStepFromTheEntryTheTextNames)
{
    const ComboStepCase& row = GetParam();
    QDialog dialog;
    // The box is sorted: Alpha, Beta, Delta, Gamma; Beta is chosen.
    ASSERT_NO_FATAL_FAILURE(ShowFocusedCombo(dialog, {"Gamma", "Alpha", "Delta", "Beta"}, 1,
                                             QString::fromLatin1(row.text)));
    auto* combo = ControlById<ComboBox>(dialog, FieldCombo);
    // Made after the set-up, so only what the key causes is counted.
    QSignalSpy chosen(combo, &QComboBox::activated);

    QTest::keyClick(combo, row.key);

    EXPECT_EQ(combo->currentText(), QString::fromLatin1(row.after));
    if (row.chosen < 0) {
        EXPECT_EQ(chosen.count(), 0);
    } else {
        ASSERT_EQ(chosen.count(), 1);
        // The first index picks the emission and the second its argument, which is the entry's
        // position.
        EXPECT_EQ(chosen[0][0].toInt(), row.chosen);
    }
}

INSTANTIATE_TEST_SUITE_P(DialogBuilder, ComboSteps, testing::ValuesIn(ComboStepCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(DialogBuilder, SortedBoxesFileTextsWithoutRegardToCase)
{
    // Declared before the boxes so that it is destroyed after them: a parent deletes the children
    // it still has, and these live on the stack.
    QWidget parent;
    ListBox sorted(true, &parent);
    for (const char* name : {"delta", "Alpha", "charlie", "BRAVO", "alpha"}) {
        sorted.AddString(QString::fromLatin1(name));
    }
    QStringList order;
    for (int row = 0; row < sorted.count(); ++row) {
        order << sorted.item(row)->text();
    }
    // "Alpha" and "alpha" compare as equal and keep the order in which they were added.
    EXPECT_EQ(order, (QStringList{"Alpha", "alpha", "BRAVO", "charlie", "delta"}));

    ListBox unsorted(false, &parent);
    unsorted.AddString(QStringLiteral("b"));
    // The result is the row the text was filed at. Unsorted, "a" goes after "b", at row 1.
    EXPECT_EQ(unsorted.AddString(QStringLiteral("a")), 1);

    ComboBox combo(true, &parent);
    combo.AddString(QStringLiteral("Zulu"));
    EXPECT_EQ(combo.AddString(QStringLiteral("abc")), 0);
    // Filed after "abc" and before "Zulu". A comparison by character codes would put the capitals
    // first, at 0.
    EXPECT_EQ(combo.AddString(QStringLiteral("ABCD")), 1);
}

} // namespace
} // namespace ndis
