#pragma once

#include <functional>
#include <string>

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

// One message box as the program asks for it. `text` is the formatted Windows-1252 text;
// `stringId` names the table string it came from (0 when none), so tests can tell messages apart.
struct Message
{
    int stringId = 0;
    std::string text;
    MessageIcon icon = MessageIcon::Information;
    MessageButtons buttons = MessageButtons::Ok;
    MessageAnswer defaultButton = MessageAnswer::Ok;
};

// The kinds of box the program uses. The default button of a question is the harmless answer.
Message Inform(int stringId, std::string text);         // information icon, OK
Message Warn(int stringId, std::string text);           // exclamation icon, OK
Message AskOkCancel(int stringId, std::string text);    // question icon, OK default
Message AskYesNo(int stringId, std::string text);       // question icon, No default
Message AskYesNoCancel(int stringId, std::string text); // question icon, Cancel default

// Every message box of the program goes through this seam; the caption is always
// TextMessageCaption.
class MessageBoxes
{
public:
    virtual ~MessageBoxes();
    // Shows the message modally over `owner` (may be null) and returns the button pressed.
    virtual MessageAnswer Show(const Message& message, QWidget* owner) = 0;
};

// QMessageBox in the program's look. F1 in a box runs `helpCommand`, as in every other window.
class QtMessageBoxes : public MessageBoxes
{
public:
    explicit QtMessageBoxes(std::function<void()> onHelp = {});
    MessageAnswer Show(const Message& message, QWidget* owner) override;

private:
    std::function<void()> helpCommand;
};

} // namespace ndis
