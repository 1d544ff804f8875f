/*
 * Picks the topic numbers out of the recorded requests, leaving the record unchanged.
 */
#include "support/fake_help.h"

namespace ndis {

std::vector<int> FakeHelp::Topics() const
{
    std::vector<int> topics;
    for (const Request& request : requests)
        if (request.kind == Kind::Topic)
            topics.push_back(request.context);
    return topics;
}

} // namespace ndis
