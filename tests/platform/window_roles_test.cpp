/*
 * Checks that while a WindowRoles object lives, a window takes its object name as its window role
 * when it is shown, and that a role set beforehand, an unnamed window and a child widget are left
 * as they are.
 */
#include "platform/window_roles.h"

#include "resources/main_template.h"
#include "resources/string_ids.h"

#include <QDialog>
#include <QLabel>

#include <gtest/gtest.h>

namespace ndis {
namespace {

TEST(WindowRoles, AShownWindowIsKnownByItsObjectName)
{
    WindowRoles roles;
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("dialog%1").arg(TemplateMain));
    auto* inside = new QLabel(&dialog);
    inside->setObjectName(QStringLiteral("id%1").arg(MainFilePath));
    dialog.show();
    EXPECT_EQ(dialog.windowRole(), QStringLiteral("dialog%1").arg(TemplateMain));
    EXPECT_TRUE(inside->windowRole().isEmpty());
}

TEST(WindowRoles, KeepsARoleOfTheWindowsOwnAndNamesNoUnnamedWindow)
{
    WindowRoles roles;
    QDialog own;
    own.setObjectName(QStringLiteral("message%1").arg(TextDeletePartnerQuestion));
    own.setWindowRole(QStringLiteral("chosen"));
    QDialog unnamed;
    own.show();
    unnamed.show();
    EXPECT_EQ(own.windowRole(), QStringLiteral("chosen"));
    EXPECT_TRUE(unnamed.windowRole().isEmpty());
}

TEST(WindowRoles, StopsWatchingWhenGone)
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("dialog%1").arg(TemplateRestart));
    {
        // The object is destroyed at the end of this inner scope, before the dialog is shown, so
        // the later show must leave the role empty.
        WindowRoles roles;
    }
    dialog.show();
    EXPECT_TRUE(dialog.windowRole().isEmpty());
}

} // namespace
} // namespace ndis
