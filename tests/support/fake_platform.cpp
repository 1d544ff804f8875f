/*
 * Two checks for the end of a test, whose GoogleTest failure text names the mismatched answers or
 * the windows still showing.
 */
#include "support/fake_platform.h"

#include <QApplication>
#include <QWidget>

namespace ndis {

testing::AssertionResult FakePlatform::AllAnswersUsed() const
{
    // Help and beep take no queued answers, so they have nothing to add here.
    const std::string problems =
        messages.Problems() + files.Problems() + restart.Problems() + adminSave.Problems();
    if (problems.empty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << problems;
}

testing::AssertionResult NoWindowLeftOpen()
{
    std::string open;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            open += " '" + window->objectName().toStdString() + "' (" +
                    window->metaObject()->className() + ")";
    if (open.empty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "windows left open:" << open;
}

} // namespace ndis
