#pragma once

#include "resources/message.h"

#include <functional>

class QWidget;

namespace ndis {

enum class MessageIcon {
    Information,
    Exclamation,
    Question,
};

enum class MessageButtons {
    Ok,
    OkCancel,
    YesNo,
    YesNoCancel,
};

enum class MessageAnswer {
    Ok,
    Cancel,
    Yes,
    No,
};

// One message box as the program asks for it: the message (Windows-1252), shown with an icon
// and buttons.
struct MessageBox
{
    Message message;
    MessageIcon icon = MessageIcon::Information;
    MessageButtons buttons = MessageButtons::Ok;
    MessageAnswer defaultButton = MessageAnswer::Ok;
};

// The kinds of box the program uses. The default button of a question is the harmless answer.
MessageBox Inform(Message message);         // information icon, OK
MessageBox Warn(Message message);           // exclamation icon, OK
MessageBox AskOkCancel(Message message);    // question icon, OK default
MessageBox AskYesNo(Message message);       // question icon, No default
MessageBox AskYesNoCancel(Message message); // question icon, Cancel default

// Every message box of the program goes through this seam; the caption is always
// TextMessageCaption.
class MessageBoxes
{
public:
    virtual ~MessageBoxes();
    // Shows the box modally over `owner` (may be null) and returns the button pressed.
    virtual MessageAnswer Show(const MessageBox& box, QWidget* owner) = 0;
};

// QMessageBox in the program's look. F1 in a box runs `helpCommand`, as in every other window.
class QtMessageBoxes : public MessageBoxes
{
public:
    explicit QtMessageBoxes(std::function<void()> onHelp = {});
    MessageAnswer Show(const MessageBox& box, QWidget* owner) override;

private:
    std::function<void()> helpCommand;
};

} // namespace ndis
