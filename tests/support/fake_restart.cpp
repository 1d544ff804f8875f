/*
 * Answers restart requests from the queue in order and keeps count of those that found it empty.
 */
#include "support/fake_restart.h"

namespace ndis {

bool FakeRestart::RequestRestart()
{
    ++requests;
    if (answers.empty()) {
        ++unanswered;
        return false;
    }
    const bool accepted = answers.front();
    answers.pop_front();
    return accepted;
}

// One request with nothing queued gives "1 restart request(s) unanswered; ", and a matched script
// gives empty text.
std::string FakeRestart::Problems() const
{
    std::string problems;
    if (!answers.empty())
        problems += std::to_string(answers.size()) + " queued restart answer(s) unused; ";
    if (unanswered > 0)
        problems += std::to_string(unanswered) + " restart request(s) unanswered; ";
    return problems;
}

} // namespace ndis
