/*
 * Stands in for the file dialog: each choice is recorded and answered at once from the queue,
 * oldest answer first.
 */
#include "support/fake_file_chooser.h"

namespace ndis {

std::optional<std::string> FakeFileChooser::Choose(FileChoice mode, const std::string& initialPath,
                                                   QWidget* owner)
{
    // Recorded before the queue is looked at, so a choice nobody prepared for shows up in
    // `requests` too.
    requests.push_back({mode, initialPath, owner});
    if (answers.empty()) {
        ++unanswered;
        return std::nullopt;
    }
    std::optional<std::string> answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

std::string FakeFileChooser::Problems() const
{
    std::string problems;
    if (!answers.empty())
        problems += std::to_string(answers.size()) + " queued file choice(s) unused; ";
    if (unanswered > 0)
        problems += std::to_string(unanswered) + " file choice(s) unanswered; ";
    return problems;
}

} // namespace ndis
