#pragma once

#include "platform/message_boxes.h"

#include <deque>
#include <string>
#include <vector>

namespace ndis {

// Records every message box and answers from a queue. A box with only OK answers OK by itself;
// a box with a choice takes the next queued answer, and with none queued it is noted as
// unanswered and gets its default button.
class FakeMessages : public MessageBoxes
{
public:
    MessageAnswer Show(const MessageBox& box, QWidget* owner) override;

    void Answer(MessageAnswer answer) { answers.push_back(answer); }

    // The string numbers of the boxes shown, in order.
    std::vector<int> Ids() const;
    // Empty when every queued answer was used and no box went unanswered; else what was wrong.
    std::string Problems() const;

    std::vector<MessageBox> shown;
    std::vector<QWidget*> owners;

private:
    std::deque<MessageAnswer> answers;
    int unanswered = 0;
};

} // namespace ndis
