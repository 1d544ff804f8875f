#pragma once

#include "platform/help.h"

#include <vector>

namespace ndis {

// Records the help requests in order.
class FakeHelp : public Help
{
public:
    enum class Kind {
        Topic,
        Index,
        Close,
    };
    struct Request
    {
        Kind kind;
        int context; // the topic number; 0 for the index and for Close
        bool operator==(const Request&) const = default;
    };

    void ShowTopic(int context) override { requests.push_back({Kind::Topic, context}); }
    void ShowIndex() override { requests.push_back({Kind::Index, 0}); }
    void Close() override { requests.push_back({Kind::Close, 0}); }

    // The topic numbers shown, in order, ignoring index and Close requests.
    std::vector<int> Topics() const;

    std::vector<Request> requests;
};

} // namespace ndis
