#include "platform/beep.h"

#include <QGraphicsBlurEffect>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace ndis {
namespace {

TEST(QtBeep, TintsTheFieldForAMoment)
{
    QtBeep beep;
    QLineEdit field;
    beep.Sound(&field);
    EXPECT_NE(field.graphicsEffect(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return field.graphicsEffect() == nullptr; }, 2000));
}

TEST(QtBeep, LeavesAnEffectOfOthersAlone)
{
    QtBeep beep;
    QLineEdit field;
    auto* blur = new QGraphicsBlurEffect;
    field.setGraphicsEffect(blur);
    beep.Sound(&field);
    QTest::qWait(300);
    EXPECT_EQ(field.graphicsEffect(), blur);
}

// Fails only by crashing (or a sanitizer report): the tint must not reach a field that is gone.
TEST(QtBeep, SafeWithoutFieldAndWhenTheFieldGoesAway)
{
    QtBeep beep;
    beep.Sound(nullptr);
    auto* field = new QLineEdit;
    beep.Sound(field);
    beep.Sound(field); // a second beep while the first tint is on
    delete field;
    QTest::qWait(300);
}

} // namespace
} // namespace ndis
