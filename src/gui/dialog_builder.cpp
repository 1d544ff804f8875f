#include "gui/dialog_builder.h"

#include "gui/control_labels.h"
#include "gui/dialog_font.h"
#include "gui/drawing.h"
#include "gui/focus_frame.h"
#include "gui/list_selection.h"
#include "gui/program_resources.h"
#include "gui/screen_room.h"
#include "gui/template_controls.h"
#include "platform/qt_text.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcutEvent>
#include <QStyle>
#include <QTimer>

#include <string>
#include <vector>

namespace ndis {

namespace {

// Windows-sized icons: an icon control takes the icon's own size, not the template's.
constexpr int IconSize = 32;

bool Has(const ControlTemplate& control, std::uint32_t style)
{
    return (control.style & style) != 0;
}

// The black and white of the templates' rectangles and frames are the text colour and the light
// edge of the colour scheme: black and white on grey, and still seen on a dark background.
QWidget* MakeFilledRectangle(QWidget* dialog, QPalette::ColorRole colour)
{
    auto* rectangle = new QFrame(dialog);
    rectangle->setBackgroundRole(colour);
    rectangle->setAutoFillBackground(true);
    return rectangle;
}

QWidget* MakeBlackFrame(QWidget* dialog)
{
    auto* frame = new QFrame(dialog);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(1);
    return frame;
}

QWidget* MakeStandardControl(const ControlTemplate& control, QWidget* dialog)
{
    switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton:
        return new QPushButton(dialog);
    case ControlKind::CheckBox:
        return new QCheckBox(dialog);
    case ControlKind::RadioButton:
        // Qt makes the radio buttons of one parent exclusive, which is each dialog's one group.
        return new QRadioButton(dialog);
    case ControlKind::Edit:
        return new QLineEdit(dialog);
    case ControlKind::ComboDropDown:
        return new ComboBox(Has(control, StyleSorted), dialog);
    case ControlKind::ListBox:
        return new ListBox(Has(control, StyleSorted), dialog);
    case ControlKind::GroupBox:
        return new QGroupBox(dialog);
    case ControlKind::BlackFrame:
        return MakeBlackFrame(dialog);
    case ControlKind::BlackRectangle:
        return MakeFilledRectangle(dialog, QPalette::WindowText);
    case ControlKind::WhiteRectangle:
        return MakeFilledRectangle(dialog, QPalette::Light);
    case ControlKind::TextLeft:
    case ControlKind::TextCentre:
    case ControlKind::TextRight:
    case ControlKind::Icon:
        return new QLabel(dialog);
    }
    return new QWidget(dialog);
}

Qt::Alignment TextAlignment(ControlKind kind)
{
    switch (kind) {
    case ControlKind::TextCentre:
        return Qt::AlignHCenter | Qt::AlignTop;
    case ControlKind::TextRight:
        return Qt::AlignRight | Qt::AlignTop;
    default:
        return Qt::AlignLeft | Qt::AlignTop;
    }
}

void SetUpLabel(QLabel& label, const ControlTemplate& control)
{
    if (control.kind == ControlKind::Icon) {
        RegisterProgramResources();
        const QIcon icon(QStringLiteral(":/icons/") + FromCp1252(control.text));
        label.setPixmap(icon.pixmap(QSize(IconSize, IconSize), label.devicePixelRatioF()));
        // Icon 2, the one the templates show.
        label.setAccessibleName(TranslatedText("ISDN socket"));
        return;
    }
    // Plain text: a path or a name shown here is never read as markup.
    label.setTextFormat(Qt::PlainText);
    label.setAlignment(TextAlignment(control.kind));
    label.setWordWrap(true);
    label.setText(TranslatedText(control.text));
}

void SetUpList(QListView& list, const ControlTemplate& control)
{
    list.setFrameShape(Has(control, StyleBorder) ? QFrame::StyledPanel : QFrame::NoFrame);
    list.setVerticalScrollBarPolicy(Has(control, StyleVScroll) ? Qt::ScrollBarAsNeeded
                                                               : Qt::ScrollBarAlwaysOff);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    new ListSelection(list);
    auto* box = qobject_cast<ListBox*>(&list);
    if (box && Has(control, StyleOwnerDrawn)) {
        box->MakeOwnerDrawn();
    } else {
        list.setItemDelegate(new FocusFrameRows(&list));
    }
}

// The settings of each kind, found by the widget's class so that a widget made by a factory gets
// them as well.
void SetUpKind(QWidget& widget, const ControlTemplate& control)
{
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        button->setText(TranslatedText(control.text));
        if (auto* pushButton = qobject_cast<QPushButton*>(button)) {
            pushButton->setDefault(control.kind == ControlKind::DefaultPushButton);
        }
    } else if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
        edit->setEchoMode(Has(control, StylePassword) ? QLineEdit::Password : QLineEdit::Normal);
    } else if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        // Leaving the edit field keeps the text as typed, as the window system's box does; Qt's
        // own would choose the entry that matches it, in that entry's letter case.
        QObject::disconnect(combo->lineEdit(), &QLineEdit::editingFinished, combo, nullptr);
        // Nor does it complete anything: the beginning of an entry must not pass for the whole.
        combo->setCompleter(nullptr);
    } else if (auto* list = qobject_cast<QListView*>(&widget)) {
        SetUpList(*list, control);
    } else if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
        group->setTitle(TranslatedText(control.text));
    } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
        SetUpLabel(*label, control);
    }
}

// What a text or a box's caption needs to be seen whole. The substitute font and Qt's check
// marks take a few pixels more than the original font and marks did, so such a control grows to
// the right and downward where it would cut its text; it never shrinks.
QSize TextNeeds(const QWidget& widget, const QSize& size)
{
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        return label->text().isEmpty() ? size
                                       : QSize(size.width(), label->heightForWidth(size.width()));
    }
    const bool radio = qobject_cast<const QRadioButton*>(&widget) != nullptr;
    if (!radio && !qobject_cast<const QCheckBox*>(&widget)) {
        return size;
    }
    const auto& box = static_cast<const QAbstractButton&>(widget);
    const QStyle* style = box.style();
    const int mark = style->pixelMetric(
        radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, &box);
    const int spacing = style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing
                                                 : QStyle::PM_CheckBoxLabelSpacing,
                                           nullptr, &box);
    const QString caption = QString(box.text()).remove(QLatin1Char('&'));
    return {mark + spacing + box.fontMetrics().horizontalAdvance(caption), size.height()};
}

QRect ControlGeometry(const QWidget& widget, const ControlTemplate& control,
                      const DialogBaseUnits& units)
{
    QRect geometry =
        DialogUnitsToPixels(units, control.x, control.y, control.width, control.height);
    geometry.setSize(geometry.size().expandedTo(TextNeeds(widget, geometry.size())));
    if (control.kind == ControlKind::Icon) {
        geometry.setSize(QSize(IconSize, IconSize));
    } else if (control.kind == ControlKind::ComboDropDown) {
        // The template's height includes the dropped-down list; the closed box is its own height.
        geometry.setHeight(widget.sizeHint().height());
    }
    return geometry;
}

void PlaceControl(QWidget& widget, const ControlTemplate& control, const DialogBaseUnits& units)
{
    if (control.id != NoControlId) {
        widget.setObjectName(ControlName(control.id));
    }
    SetUpKind(widget, control);
    widget.setGeometry(ControlGeometry(widget, control, units));
    if (IsInteractive(control.kind)) {
        widget.setFocusPolicy(Has(control, StyleTabStop) ? Qt::StrongFocus : Qt::ClickFocus);
    } else {
        // Texts, frames and group boxes let clicks through to the dialog, as the window system's
        // static controls do; the main window's logo click relies on it.
        widget.setFocusPolicy(Qt::NoFocus);
        widget.setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    widget.setEnabled(!Has(control, StyleDisabled));
    if (Has(control, StyleHidden)) {
        widget.setHidden(true);
    }
}

// A check box's or radio button's mnemonic clicks it at once, as the window system's did. Qt
// clicks it only after a short animation, so a key that closes the dialog right after the
// mnemonic would close it with the box as it was.
class InstantMnemonics : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (event->type() != QEvent::Shortcut || !button ||
            static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
            return false;
        }
        button->setFocus(Qt::ShortcutFocusReason);
        button->click();
        return true;
    }
};

Qt::WindowFlags WindowFlags(std::uint32_t style)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if (style & DialogCaption) {
        flags |= Qt::WindowTitleHint;
    }
    if (style & DialogSystemMenu) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if (style & DialogMinimiseBox) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    return flags;
}

// Template positions count from the owner's client area, or from the screen without an owner.
// A dialog made without a parent is owned by the window it is opened from, as the program's
// modal dialogs are all opened from another of its windows.
QPoint DialogPosition(const QDialog& dialog, const DialogTemplate& dialogTemplate,
                      const DialogBaseUnits& units)
{
    const QPoint offset(DialogUnitsToPixelsX(units, dialogTemplate.x),
                        DialogUnitsToPixelsY(units, dialogTemplate.y));
    const QWidget* owner =
        dialog.parentWidget() ? dialog.parentWidget() : QApplication::activeWindow();
    return owner && owner != &dialog ? owner->mapToGlobal(offset) : offset;
}

// Names every control for screen readers; a text that names a field becomes the field's buddy.
void NameControls(const DialogTemplate& dialogTemplate, const std::vector<QWidget*>& widgets)
{
    const std::vector<ControlLabel> labels = LabelControls(dialogTemplate);
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const ControlLabel& label = labels[i];
        if (!label.name.empty()) {
            const QString name = FromCp1252(label.name);
            widgets[i]->setAccessibleName(name);
            // A drop-down box's edit field and list take the focus of their own.
            if (auto* combo = qobject_cast<QComboBox*>(widgets[i])) {
                combo->view()->setAccessibleName(name);
                if (combo->lineEdit()) {
                    combo->lineEdit()->setAccessibleName(name);
                }
            }
        }
        if (!label.description.empty()) {
            widgets[i]->setAccessibleDescription(FromCp1252(label.description));
        }
        auto* text = label.labelIndex ? qobject_cast<QLabel*>(widgets[*label.labelIndex]) : nullptr;
        if (text && !text->buddy()) {
            text->setBuddy(widgets[i]);
        }
    }
}

const DialogTemplate& RequireTemplate(int templateId)
{
    const DialogTemplate* found = TemplateById(templateId);
    if (!found) {
        qFatal("The program has no dialog template %d", templateId);
    }
    return *found;
}

} // namespace

QString ControlName(int id)
{
    return QStringLiteral("id%1").arg(id);
}

DialogBaseUnits BuildDialog(QDialog& dialog, const DialogTemplate& dialogTemplate,
                            const ControlFactory& makeControl)
{
    // Known by its template number, as its controls are by theirs.
    dialog.setObjectName(QStringLiteral("dialog%1").arg(dialogTemplate.id));
    dialog.setFont(FittingFont(DialogFont(dialogTemplate, QApplication::font()), dialogTemplate,
                               RoomFor(dialog)));
    const DialogBaseUnits units = MeasureBaseUnits(dialog.font());

    dialog.setWindowFlags(WindowFlags(dialogTemplate.style));
    dialog.setWindowTitle(TranslatedText(dialogTemplate.caption));
    dialog.setFixedSize(DialogUnitsToPixelsX(units, dialogTemplate.width),
                        DialogUnitsToPixelsY(units, dialogTemplate.height));
    dialog.move(DialogPosition(dialog, dialogTemplate, units));

    auto* mnemonics = new InstantMnemonics(&dialog);
    std::vector<QWidget*> widgets;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        QWidget* widget = makeControl ? makeControl(control, &dialog) : nullptr;
        if (!widget) {
            widget = MakeStandardControl(control, &dialog);
        } else if (widget->parentWidget() != &dialog) {
            widget->setParent(&dialog);
        }
        PlaceControl(*widget, control, units);
        if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
            widget->installEventFilter(mnemonics);
        }
        widgets.push_back(widget);
    }
    NameControls(dialogTemplate, widgets);
    // Every dialog has the program's name for its caption; the heading says which one it is.
    dialog.setAccessibleDescription(FromCp1252(DialogHeading(dialogTemplate)));
    return units;
}

TemplateDialog::TemplateDialog(int templateId, QWidget* parent, const ControlFactory& makeControl)
    : QDialog(parent), dialogTemplate(RequireTemplate(templateId))
{
    BuildDialog(*this, dialogTemplate, makeControl);
}

bool TemplateDialog::event(QEvent* event)
{
    if (event->type() == QEvent::Show) {
        KeepOnScreen(*this);
    } else if (event->type() == QEvent::Paint && !framed) {
        // By its first paint the window manager has framed it.
        framed = true;
        QTimer::singleShot(0, this, [this] { KeepOnScreen(*this); });
    }
    return QDialog::event(event);
}

void TemplateDialog::NoSuchControl(int id, const char* kind) const
{
    const QObject* present = findChild<QObject*>(ControlName(id), Qt::FindDirectChildrenOnly);
    qFatal("Template %d has no control %d of kind %s (it has %s)", dialogTemplate.id, id, kind,
           present != nullptr ? present->metaObject()->className() : "none of that number");
}

} // namespace ndis
