#include "app/dialog_editors.h"

#include "app/main_dialog_fixture.h"
#include "dialogs/local_settings_dialog.h"
#include "dialogs/partner_dialog.h"
#include "resources/main_template.h"
#include "resources/partner_template.h"
#include "support/modal_action.h"

#include <QPushButton>

namespace ndis {
namespace {

class DialogEditorsTest : public MainDialogFixture
{
protected:
    void OpenWithDialogs()
    {
        const std::string path = WriteFile("ndis.cfg", ThreePartners);
        session.Config.filePath = path;
        const MainDialogStart start{};
        window =
            std::make_unique<MainDialog>(session, fakes.Seams(), start, editors.ForMainDialog());
        window->LoadAtStart();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Opens the modal window behind `button` and cancels it; returns whether it was a `Dialog`
    // and what `look` saw in it.
    template <typename Dialog>
    bool OpenAndCancel(int button, const std::function<void(Dialog&)>& look = {})
    {
        bool expected = false;
        ModalAction cancel([&](QWidget& modal) {
            auto* dialog = dynamic_cast<Dialog*>(&modal);
            expected = dialog != nullptr;
            if (dialog && look) {
                look(*dialog);
            }
            QTest::mouseClick(ControlById<QPushButton>(modal, ButtonCancel), Qt::LeftButton);
        });
        QTest::mouseClick(window->control<QPushButton>(button), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return cancel.Done(); }));
        return expected;
    }

    DialogEditors editors{session, fakes.Seams()};
};

// The partner dialog the main window opens reaches the phone number and profile dialogs: with
// either missing, its buttons would be disabled.
TEST_F(DialogEditorsTest, MainWindowOpensEveryDialogWithTheDialogsBehindIt)
{
    OpenWithDialogs();
    std::vector<bool> enabled;
    EXPECT_TRUE(OpenAndCancel<PartnerDialog>(MainNew, [&](PartnerDialog& dialog) {
        enabled = {dialog.control<QPushButton>(PartnerPhoneNew)->isEnabled(),
                   dialog.control<QPushButton>(PartnerProfileNew)->isEnabled()};
    }));
    EXPECT_EQ(enabled, (std::vector<bool>{true, true}));
    EXPECT_TRUE(OpenAndCancel<LocalSettingsDialog>(MainLocalSettings));
}

} // namespace
} // namespace ndis
