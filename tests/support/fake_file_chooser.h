#pragma once

#include "platform/file_chooser.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace ndis {

// Records every file choice and answers from a queue: a path, or none for Cancel. A choice with
// nothing queued is noted and cancelled.
class FakeFileChooser : public FileChooser
{
public:
    struct Request
    {
        FileChoice mode;
        std::string initialPath;
        QWidget* owner;
    };

    std::optional<std::string> Choose(FileChoice mode, const std::string& initialPath,
                                      QWidget* owner) override;

    void Answer(std::optional<std::string> path) { answers.push_back(std::move(path)); }
    std::string Problems() const;

    std::vector<Request> requests;

private:
    std::deque<std::optional<std::string>> answers;
    int unanswered = 0;
};

} // namespace ndis
