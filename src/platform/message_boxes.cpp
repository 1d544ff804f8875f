/*
 * Turns the program's own description of a message box into a QMessageBox and the pressed button
 * back into a MessageAnswer. Inform, Warn and the Ask functions fill in the description; Show maps
 * its icon, buttons and default to Qt's values, runs the box modally and passes the clicked button
 * to AnswerOf. A new enumerator needs a case in each mapping that switches on its type.
 */
#include "platform/message_boxes.h"

#include "platform/qt_text.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QShortcut>

namespace ndis {

namespace {

QMessageBox::Icon IconOf(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    }
    // Reached only by a value outside the enumerators; the box then shows no icon.
    return QMessageBox::NoIcon;
}

// What a screen reader calls the box's icon, which Qt leaves without a name.
QString IconName(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return TranslatedText("Information");
    case MessageIcon::Exclamation:
        return TranslatedText("Warning");
    case MessageIcon::Question:
        return TranslatedText("Question");
    }
    return {};
}

// Works only once the box has its icon label. If no child has that name, the box still works but
// its icon stays unnamed.
void NameIcon(QMessageBox& box, MessageIcon icon)
{
    // Qt's own name for the label that shows the icon.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"))) {
        label->setAccessibleName(IconName(icon));
    }
}

QMessageBox::StandardButtons ButtonsOf(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return QMessageBox::Ok;
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // The fallback still gives the user a button to leave the box with.
    return QMessageBox::Ok;
}

// The inverse of the first switch in AnswerOf; keep the two in step. The button should be among
// those ButtonsOf gives for the same box, or there is nothing to make the default.
QMessageBox::StandardButton ButtonOf(MessageAnswer answer)
{
    switch (answer) {
    case MessageAnswer::Ok:
        return QMessageBox::Ok;
    case MessageAnswer::Cancel:
        return QMessageBox::Cancel;
    case MessageAnswer::Yes:
        return QMessageBox::Yes;
    case MessageAnswer::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

// A box closed without a button (Esc, the window's close command) answers as its escape
// button would, which Qt picks as Cancel, else No, else the single OK.
MessageAnswer AnswerOf(QMessageBox::StandardButton button, MessageButtons buttons)
{
    switch (button) {
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    default:
        break;
    }
    // Reached when no known button was clicked. The answer is one the box offered: No for YesNo,
    // Cancel for YesNoCancel, so a caller need not handle an answer it never asked for.
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel:
        break;
    }
    return MessageAnswer::Cancel;
}

} // namespace

MessageBox Inform(Message message)
{
    return {std::move(message), MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Ok};
}

MessageBox Warn(Message message)
{
    return {std::move(message), MessageIcon::Exclamation, MessageButtons::Ok, MessageAnswer::Ok};
}

// Enter confirms here, whereas in AskYesNo it declines and in AskYesNoCancel it backs out.
MessageBox AskOkCancel(Message message)
{
    return {std::move(message), MessageIcon::Question, MessageButtons::OkCancel, MessageAnswer::Ok};
}

MessageBox AskYesNo(Message message)
{
    return {std::move(message), MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::No};
}

MessageBox AskYesNoCancel(Message message)
{
    return {std::move(message), MessageIcon::Question, MessageButtons::YesNoCancel,
            MessageAnswer::Cancel};
}

MessageBoxes::~MessageBoxes() = default;

QtMessageBoxes::QtMessageBoxes(std::function<void()> onHelp) : helpCommand(std::move(onHelp)) {}

MessageAnswer QtMessageBoxes::Show(const MessageBox& box, QWidget* owner)
{
    // Caption and text are both Windows-1252 bytes and are decoded before Qt sees them.
    QMessageBox shown(IconOf(box.icon), FromCp1252(StringText(TextMessageCaption)),
                      FromCp1252(box.message.text), ButtonsOf(box.buttons), owner);
    // Includes the message's number, so id 42 gives "message42" and a box can be found by its
    // message.
    shown.setObjectName(QStringLiteral("message%1").arg(box.message.id));
    // Needs the buttons to exist already, which the constructor has seen to.
    shown.setDefaultButton(ButtonOf(box.defaultButton));
    NameIcon(shown, box.icon);
    if (helpCommand) {
        // The shortcut is a child of the box and goes away with it when Show returns.
        auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), &shown);
        f1->setAutoRepeat(false);
        QObject::connect(f1, &QShortcut::activated, &shown, helpCommand);
    }
    shown.exec();
    // The answer comes from the clicked button, not from exec's return value. With no clicked
    // button Qt reports NoButton, which AnswerOf resolves from the set of buttons.
    return AnswerOf(shown.standardButton(shown.clickedButton()), box.buttons);
}

} // namespace ndis
