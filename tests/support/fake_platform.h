#pragma once

#include "platform/platform.h"
#include "support/fake_admin_save.h"
#include "support/fake_beep.h"
#include "support/fake_file_chooser.h"
#include "support/fake_help.h"
#include "support/fake_messages.h"
#include "support/fake_restart.h"

#include <gtest/gtest.h>

namespace ndis {

// All the fakes for one test, and the check that the test's script was played out:
//   FakePlatform fakes;
//   SomeDialog dialog(session, fakes.Seams());
//   ...
//   EXPECT_TRUE(fakes.AllAnswersUsed());
struct FakePlatform
{
    FakeMessages messages;
    FakeFileChooser files;
    FakeHelp help;
    FakeBeep beep;
    FakeRestart restart;
    FakeAdminSave adminSave;

    Platform Seams() { return {messages, files, help, beep, restart, adminSave}; }

    // Every queued answer was used and no request went unanswered.
    testing::AssertionResult AllAnswersUsed() const;
};

// No top-level window of the application is left visible.
testing::AssertionResult NoWindowLeftOpen();

} // namespace ndis
