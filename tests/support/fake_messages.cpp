/*
 * Show() logs a box and its owner before choosing the answer, so shown and owners match index for
 * index, and Problems() tells where the queue and the boxes with a choice disagreed.
 */
#include "support/fake_messages.h"

namespace ndis {

MessageAnswer FakeMessages::Show(const MessageBox& box, QWidget* owner)
{
    shown.push_back(box);
    owners.push_back(owner);
    // Returns before the queue is touched: with one answer queued, an OK box followed by a choice
    // box leaves it for the second.
    if (box.buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    if (answers.empty()) {
        ++unanswered;
        return box.defaultButton;
    }
    const MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::vector<int> FakeMessages::Ids() const
{
    std::vector<int> ids;
    for (const MessageBox& box : shown)
        ids.push_back(box.message.id);
    return ids;
}

std::string FakeMessages::Problems() const
{
    std::string problems;
    if (!answers.empty())
        problems += std::to_string(answers.size()) + " queued message answer(s) unused; ";
    if (unanswered > 0)
        problems += std::to_string(unanswered) + " message box(es) with a choice unanswered; ";
    return problems;
}

} // namespace ndis
