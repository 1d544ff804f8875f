#pragma once

#include "app/early_load.h"
#include "app/main_dialog.h"
#include "dialogs/editors.h"
#include "gui/session.h"
#include "support/fake_platform.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ndis {

// Stands in for the partner dialog: records each run and does what the test says.
class PartnerEditorDouble : public PartnerEditor
{
public:
    DialogResult Run(HostRecord* partner, QWidget* /*parent*/) override
    {
        runs.push_back(partner);
        return onRun ? onRun(partner) : DialogResult::Cancel;
    }

    std::function<DialogResult(HostRecord*)> onRun;
    std::vector<HostRecord*> runs;
};

class LocalSettingsEditorDouble : public LocalSettingsEditor
{
public:
    DialogResult Run(int focusRequest, QWidget* /*parent*/) override
    {
        focusRequests.push_back(focusRequest);
        return DialogResult::Cancel;
    }

    std::vector<int> focusRequests;
};

// A partner with a local X.121 address need, a PPP need and a profile over the channel limit
// can be added to this file to make each check fail.
inline constexpr const char* ThreePartners = "[System]\r\n"
                                             "NumChannel = 2\r\n"
                                             "X.121address = 1234\r\n"
                                             "PPPid = here\r\n"
                                             "[Host Zed]\r\n"
                                             "IP = 10.0.0.3\r\n"
                                             "[Host ABCD]\r\n"
                                             "IP = 10.0.0.2\r\n"
                                             "[Host abc]\r\n"
                                             "IP = 10.0.0.1\r\n";

class MainDialogFixture : public testing::Test
{
protected:
    void TearDown() override
    {
        window.reset();
        EXPECT_TRUE(fakes.AllAnswersUsed());
        EXPECT_TRUE(NoWindowLeftOpen());
    }

    std::string PathIn(const std::string& name) const
    {
        return QFile::encodeName(directory.filePath(QString::fromStdString(name))).toStdString();
    }

    std::string WriteFile(const std::string& name, const std::string& content) const
    {
        const std::string path = PathIn(name);
        QFile file(QString::fromStdString(path));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content.data(), static_cast<qint64>(content.size()));
        return path;
    }

    std::string ReadFile(const std::string& path) const
    {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("-");
    }

    // Creates, loads and shows the main window on the file at `path`, with the editor doubles
    // or, when given, a partner editor of the test's own, taking the file from `early` when it
    // was read there.
    void Open(const std::string& path, bool withEditors = true,
              PartnerEditor* partnerEditor = nullptr, EarlyLoad* early = nullptr)
    {
        session.Config.filePath = path;
        const MainDialogStart start{
            [this](ControllerInventory&) { startSteps.push_back("discovery"); },
        };
        const MainDialogEditors editors =
            withEditors ? MainDialogEditors{partnerEditor ? partnerEditor : &partners, &settings}
                        : MainDialogEditors{};
        window = std::make_unique<MainDialog>(session, fakes.Seams(), start, editors);
        quits = std::make_unique<QSignalSpy>(window.get(), &MainDialog::QuitRequested);
        window->LoadAtStart(early);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QTemporaryDir directory;
    Session session;
    FakePlatform fakes;
    PartnerEditorDouble partners;
    LocalSettingsEditorDouble settings;
    std::vector<std::string> startSteps;
    std::unique_ptr<MainDialog> window;
    std::unique_ptr<QSignalSpy> quits;
};

} // namespace ndis
