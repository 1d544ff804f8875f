#pragma once

#include "platform/admin_save.h"

#include <deque>
#include <string>
#include <vector>

namespace ndis {

// The administrator's save, unavailable unless a test says otherwise. Each save is recorded with
// what it was given and answered from a queue; a save with nothing queued is noted and fails.
class FakeAdminSave : public AdminSave
{
public:
    struct Request
    {
        std::string path;
        TargetIdentity noted;
        std::string bytes;
    };

    bool Available() const override { return available; }
    AdminSaveOutcome Save(const std::string& path, const TargetIdentity& noted,
                          std::string_view bytes) override;

    void Answer(AdminSaveOutcome outcome) { answers.push_back(std::move(outcome)); }
    std::string Problems() const;

    bool available = false;
    std::vector<Request> requests;

private:
    std::deque<AdminSaveOutcome> answers;
    int unanswered = 0;
};

} // namespace ndis
