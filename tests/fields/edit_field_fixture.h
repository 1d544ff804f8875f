#pragma once

#include "gui/dialog_builder.h"
#include "support/fake_beep.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace ndis {

// The ids of the test dialog's own controls: most tests need one edit, some a number no control
// has.
enum TestControl : int {
    TestEdit = 1100,
    MissingControl = 1199,
};

// A dialog of numbered edit controls, made the way the dialog builder names them, with a beep
// that counts. Controls follow each other in the tab order of their creation.
class EditFieldTest : public testing::Test
{
protected:
    QLineEdit* AddEdit(int id, int maxLength = 32767)
    {
        auto* edit = new QLineEdit(&dialog);
        edit->setObjectName(ControlName(id));
        edit->setMaxLength(maxLength);
        return edit;
    }

    // Shows the dialog and makes it the active window, for tests that follow the focus.
    void Activate()
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    // Types each character as its own key press carrying that text, which QTest::keyClicks
    // cannot do for characters beyond Latin-1.
    static void Type(QWidget* field, const QString& text)
    {
        for (const auto codePoint : text.toUcs4()) {
            const auto c = static_cast<char32_t>(codePoint);
            const QString character = QString::fromUcs4(&c, 1);
            QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, character, Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, field, Qt::Key_unknown, character, Qt::NoModifier);
        }
    }

    // Puts `text` in with the caret at `caret` (the end when negative), past every filter.
    static void SetText(QLineEdit* edit, const QString& text, int caret = -1)
    {
        edit->setText(text);
        edit->setCursorPosition(caret < 0 ? static_cast<int>(text.size()) : caret);
    }

    // Opens the field's context menu and picks the entry whose text starts with `entry` (the
    // line edit's own, untranslated texts such as "&Paste"); false when there is no such entry.
    static bool PickFromContextMenu(QLineEdit* edit, const QString& entry)
    {
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2),
                                edit->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(edit, &click);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            return false;
        }
        const QList<QAction*> actions = menu->actions();
        const auto found = std::find_if(actions.begin(), actions.end(), [&](QAction* action) {
            return action->text().startsWith(entry);
        });
        if (found != actions.end()) {
            (*found)->activate(QAction::Trigger);
        }
        menu->close();
        return found != actions.end();
    }

    FakeBeep beep;
    QDialog dialog;
};

} // namespace ndis
