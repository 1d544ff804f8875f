/*
 * Gathers every offending edit field below the window, at any depth, into one message, so a single
 * failed check reports them all.
 */
#include "support/shown_from_start.h"

#include <QComboBox>
#include <QLineEdit>

#include <string>

namespace ndis {

testing::AssertionResult EveryFieldShowsItsStart(const QWidget& window)
{
    std::string failures;
    for (const QLineEdit* field : window.findChildren<QLineEdit*>()) {
        if (field->text().isEmpty() || field->cursorPosition() == 0) {
            continue;
        }
        // An editable combo box is the direct parent of its edit field, so the message gives the
        // combo box's object name.
        const QWidget* named =
            qobject_cast<const QComboBox*>(field->parentWidget()) ? field->parentWidget() : field;
        // The leading space parts the entries: a field `name` holding "abc" with its caret at the
        // end adds " name 'abc' at 3".
        failures += " " + named->objectName().toStdString() + " '" + field->text().toStdString() +
                    "' at " + std::to_string(field->cursorPosition());
    }
    if (failures.empty()) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "fields not shown from their start:" << failures;
}

} // namespace ndis
