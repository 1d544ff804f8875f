#include "platform/window_roles.h"

#include <QDialog>
#include <QLabel>

#include <gtest/gtest.h>

namespace ndis {
namespace {

TEST(WindowRoles, AShownWindowIsKnownByItsObjectName)
{
    WindowRoles roles;
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("dialog132"));
    auto* inside = new QLabel(&dialog);
    inside->setObjectName(QStringLiteral("id1068"));
    dialog.show();
    EXPECT_EQ(dialog.windowRole(), QStringLiteral("dialog132"));
    EXPECT_TRUE(inside->windowRole().isEmpty());
}

TEST(WindowRoles, KeepsARoleOfTheWindowsOwnAndNamesNoUnnamedWindow)
{
    WindowRoles roles;
    QDialog own;
    own.setObjectName(QStringLiteral("message57503"));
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
    dialog.setObjectName(QStringLiteral("dialog125"));
    {
        WindowRoles roles;
    }
    dialog.show();
    EXPECT_TRUE(dialog.windowRole().isEmpty());
}

} // namespace
} // namespace ndis
