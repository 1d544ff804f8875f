/*
 * Runs the help command for a row of context numbers and compares what a fake help recorded with
 * the request expected. Session and fake are new for each row, so no request carries over to the
 * next.
 */
#include "gui/help_command.h"

#include "resources/help_topics.h"
#include "support/fake_help.h"

#include <gtest/gtest.h>

namespace ndis {
namespace {

using Request = FakeHelp::Request;
using Kind = FakeHelp::Kind;

TEST(HelpCommand, ContextsWithATopicShowItOthersTheIndex)
{
    const std::vector<std::pair<int, Request>> cases = {
        {HelpMainWindow, {Kind::Topic, HelpMainWindow}},
        {HelpLocalSettings, {Kind::Topic, HelpLocalSettings}},
        {HelpProfile, {Kind::Topic, HelpProfile}},
        {HelpAbout, {Kind::Index, 0}},
        {HelpLoadFile, {Kind::Topic, HelpLoadFile}},
        {HelpRestart, {Kind::Topic, HelpRestart}},
        {HelpMainWindow - 1, {Kind::Index, 0}}, // numbers the help file has no topic for
        {HelpRestart + 1, {Kind::Index, 0}},
        {0, {Kind::Index, 0}},
    };
    for (const auto& [context, expected] : cases) {
        Session session;
        session.CurrentHelpContext = context;
        FakeHelp help;
        HelpCommand(session, help);
        // Comparing the whole list also fails when the command asks twice or not at all.
        EXPECT_EQ(help.requests, std::vector<Request>{expected}) << context;
    }
}

} // namespace
} // namespace ndis
