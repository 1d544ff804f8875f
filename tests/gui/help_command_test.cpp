#include "gui/help_command.h"
#include "support/fake_help.h"

#include <gtest/gtest.h>

namespace ndis {
namespace {

using Request = FakeHelp::Request;
using Kind = FakeHelp::Kind;

TEST(HelpCommand, ContextsWithATopicShowItOthersTheIndex)
{
    const std::vector<std::pair<int, Request>> cases = {
        {100, {Kind::Topic, 100}}, {101, {Kind::Topic, 101}}, {104, {Kind::Topic, 104}},
        {105, {Kind::Index, 0}},   {106, {Kind::Topic, 106}}, {108, {Kind::Topic, 108}},
        {99, {Kind::Index, 0}},    {109, {Kind::Index, 0}},   {0, {Kind::Index, 0}},
    };
    for (const auto& [context, expected] : cases) {
        Session session;
        session.CurrentHelpContext = context;
        FakeHelp help;
        HelpCommand(session, help);
        EXPECT_EQ(help.requests, std::vector<Request>{expected}) << context;
    }
}

} // namespace
} // namespace ndis
