/*
 * Replays scripted save outcomes first in, first out, and keeps track of any mismatch with the
 * script, as leftover answers or a count of unanswered saves, which Problems() turns into text.
 */
#include "support/fake_admin_save.h"

namespace ndis {

AdminSaveOutcome FakeAdminSave::Save(const std::string& path, const TargetIdentity& noted,
                                     std::string_view bytes)
{
    // The record owns a copy of the viewed bytes, so a test can read them after the caller's
    // buffer is gone.
    requests.push_back({path, noted, std::string(bytes)});
    if (answers.empty()) {
        ++unanswered;
        return {AdminSaveResult::Failed, "no answer queued"};
    }
    AdminSaveOutcome outcome = std::move(answers.front());
    answers.pop_front();
    return outcome;
}

std::string FakeAdminSave::Problems() const
{
    std::string problems;
    if (!answers.empty())
        problems +=
            std::to_string(answers.size()) + " queued administrator save answer(s) unused; ";
    if (unanswered > 0)
        problems += std::to_string(unanswered) + " administrator save(s) unanswered; ";
    return problems;
}

} // namespace ndis
