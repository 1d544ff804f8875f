#pragma once

#include "platform/restart.h"

#include <deque>
#include <string>

namespace ndis {

// Counts restart requests and answers from a queue (true: accepted). A request with nothing
// queued is noted and refused.
class FakeRestart : public Restart
{
public:
    bool RequestRestart() override;

    void Answer(bool accepted) { answers.push_back(accepted); }
    std::string Problems() const;

    int requests = 0;

private:
    std::deque<bool> answers;
    int unanswered = 0;
};

} // namespace ndis
