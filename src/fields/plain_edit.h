#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <string_view>

class QContextMenuEvent;
class QDropEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace ndis {

class Beep;

// The guard of an edit field: it refuses, with the beep, every character that Windows-1252
// cannot hold, since the file could not store it, and every control character that would be
// inserted rather than act as an editing key, since a line break in a value breaks the file's
// layout. Typing, pasting (keys, context menu, middle button), dropping and input methods all
// pass the same rule, and a paste or drop that does not fit the field's maximum length is
// refused whole rather than cut. Text set by the program is not filtered.
//
// The numeric and filtered fields build on it through Admits (each inserted character) and
// Stands (the text after any change by the user, editing keys and menu entries included; a
// change that does not stand is undone with the beep).
//
// The guard is not a widget: it watches the dialog's own QLineEdit through an event filter, so
// the control keeps the name, place, tab order, buddy and settings the dialog builder gave it,
// and the dialog may own the guard as a plain member, destroyed before or after its control.
// A dialog constructs its fields with its beep, binds them once its controls exist (no control
// factory is needed) and sets each control's maximum length itself.
class PlainEdit : public QObject
{
    Q_OBJECT

public:
    explicit PlainEdit(Beep& beep);
    ~PlainEdit() override;

    // Attaches to the dialog's edit control "id<controlId>". False when there is none; the
    // guard is then detached.
    bool BindToControl(QWidget* dialog, int controlId);
    // Attaches to an edit control that has no number of its own, such as a combo box's.
    void Attach(QLineEdit* edit);

    // The attached control, or null.
    QLineEdit* Control() const { return control; }

    // Puts `text` in, past the filter, shown from its first character: the caret goes to the
    // start, so that a long text shows its beginning, not its end. When a handler of the user's
    // own change to this field sets it again, the caret stays where the edit put it, so typing
    // goes on as it would.
    void SetText(const QString& text);

    // Refuses these Windows-1252 bytes too, whatever the field otherwise admits: the characters
    // the file would read as the end of this field's value (see character_classes.h).
    void RefuseCharacters(std::string_view bytes) { refused = bytes; }

    // Called whenever a typed character is refused or the text it produced is undone.
    virtual void OnRejectedChar();

protected:
    // Whether the printable character `c` may go in at `position`.
    virtual bool Admits(char32_t c, int position) const;
    // Whether the text the control holds after a change may stand.
    virtual bool Stands(const QString& text) const;
    virtual bool FilterKeyPress(QKeyEvent* event);

    // Hands `event` to the control past this filter.
    void Redispatch(QEvent* event);

private:
    struct Snapshot
    {
        QString text;
        int cursor = 0;
        int selectionStart = -1;
        int selectionLength = 0;
    };

    bool eventFilter(QObject* watched, QEvent* event) override;

    bool FilterInputMethod(QInputMethodEvent* event);
    bool FilterDrop(QDropEvent* event);
    bool FilterMiddleButtonPaste(QMouseEvent* event);
    bool ShowContextMenu(QContextMenuEvent* event);

    void Paste(QClipboard::Mode mode);
    bool AdmitsInsertion(const QString& text) const;
    bool AdmitsCharacters(const QString& text, int position) const;
    bool IsRefused(char32_t c) const;
    bool Fits(const QString& text, int replacedLength) const;
    int InsertPosition() const;
    // Applies a change, then puts the text and selection back and beeps when the result may
    // not stand. True when the change stood; a change that left the text as it was stands.
    bool ApplyChecked(const std::function<void()>& change);
    bool StandsOrRestore(const Snapshot& before);
    Snapshot Take() const;
    void Restore(const Snapshot& snapshot);

    void Watch(QWidget* widget, bool watch);

    Beep& beepSeam;
    QPointer<QLineEdit> control;
    // Where the control's keys arrive: a combo box takes them and hands them to its edit past
    // any filter, so they are watched there.
    QPointer<QWidget> keySource;
    bool passing = false;
    // A change of the user's to the control is being applied.
    bool applyingUserChange = false;
    std::string_view refused;
};

} // namespace ndis
