#include "fields/plain_edit.h"

#include "config/cp1252.h"
#include "gui/dialog_builder.h"
#include "platform/beep.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopedValueRollback>

#include <algorithm>

namespace ndis {

namespace {

// C0, DEL and C1: never text of a value.
bool IsControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool IsAllControl(const QString& text)
{
    const auto codePoints = text.toUcs4();
    return std::all_of(codePoints.begin(), codePoints.end(),
                       [](auto c) { return IsControl(static_cast<char32_t>(c)); });
}

// Whether the control would insert the key's text, as the line edit itself decides: editing
// keys carry control characters and Ctrl shortcuts insert nothing.
bool InsertsText(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier ||
        modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        return false;
    }
    return !IsAllControl(event.text());
}

// Keys that take text out or bring it back. The line edit always consumes them, so handing them
// on can neither close the dialog nor move the focus.
bool EditsText(const QKeyEvent& event)
{
    static constexpr QKeySequence::StandardKey Edits[] = {
        QKeySequence::Cut,
        QKeySequence::Undo,
        QKeySequence::Redo,
        QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfWord,
        QKeySequence::DeleteEndOfLine,
        QKeySequence::DeleteCompleteLine,
    };
    return event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete ||
           std::any_of(std::begin(Edits), std::end(Edits),
                       [&](QKeySequence::StandardKey edit) { return event.matches(edit); });
}

} // namespace

PlainEdit::PlainEdit(Beep& beep) : beepSeam(beep) {}

PlainEdit::~PlainEdit()
{
    Watch(control, false);
    Watch(keySource, false);
}

void PlainEdit::Watch(QWidget* widget, bool watch)
{
    if (!widget) {
        return;
    }
    if (watch) {
        widget->installEventFilter(this);
    } else {
        widget->removeEventFilter(this);
    }
}

bool PlainEdit::BindToControl(QWidget* dialog, int controlId)
{
    QLineEdit* edit = dialog ? dialog->findChild<QLineEdit*>(ControlName(controlId)) : nullptr;
    Attach(edit);
    return edit != nullptr;
}

void PlainEdit::Attach(QLineEdit* edit)
{
    Watch(control, false);
    Watch(keySource, false);
    control = edit;
    keySource = edit ? edit->focusProxy() : nullptr;
    Watch(control, true);
    Watch(keySource, true);
}

void PlainEdit::SetText(const QString& text)
{
    if (!control) {
        return;
    }
    control->setText(text);
    if (!applyingUserChange) {
        control->home(false);
    }
}

void PlainEdit::OnRejectedChar()
{
    beepSeam.Sound(control);
}

bool PlainEdit::Admits(char32_t c, int /*position*/) const
{
    return Cp1252FromCodePoint(c).has_value();
}

bool PlainEdit::Stands(const QString& /*text*/) const
{
    return true;
}

bool PlainEdit::eventFilter(QObject* watched, QEvent* event)
{
    // A control being destroyed still gets events but is no longer a line edit to look at, and
    // its key source sends no typing then: neither is looked at further.
    const auto* edit = qobject_cast<QLineEdit*>(watched);
    const bool typed = event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod;
    const bool atControl = edit && edit == control;
    const bool typedAtKeySource = typed && !edit && keySource && watched == keySource && control;
    if (passing || !(atControl || typedAtKeySource) || control->isReadOnly()) {
        return false;
    }
    switch (event->type()) {
    case QEvent::KeyPress:
        return FilterKeyPress(static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod:
        return FilterInputMethod(static_cast<QInputMethodEvent*>(event));
    case QEvent::Drop:
        return FilterDrop(static_cast<QDropEvent*>(event));
    case QEvent::MouseButtonRelease:
        return FilterMiddleButtonPaste(static_cast<QMouseEvent*>(event));
    case QEvent::ContextMenu:
        return ShowContextMenu(static_cast<QContextMenuEvent*>(event));
    default:
        return false;
    }
}

bool PlainEdit::FilterKeyPress(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        Paste(QClipboard::Clipboard);
    } else if (InsertsText(*event) && !AdmitsInsertion(event->text())) {
        OnRejectedChar();
    } else if (InsertsText(*event) || EditsText(*event)) {
        ApplyChecked([&] { Redispatch(event); });
    } else {
        return false;
    }
    event->accept();
    return true;
}

bool PlainEdit::FilterInputMethod(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    if (commit.isEmpty()) {
        return false;
    }
    if (AdmitsCharacters(commit, InsertPosition()) &&
        Fits(commit, control->selectionLength() + event->replacementLength())) {
        ApplyChecked([&] { Redispatch(event); });
        return true;
    }
    // The composition goes on; only the refused text stays out.
    QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
    Redispatch(&withoutCommit);
    OnRejectedChar();
    return true;
}

bool PlainEdit::FilterDrop(QDropEvent* event)
{
    if (!event->mimeData()->hasText()) {
        return false;
    }
    const QString text = event->mimeData()->text();
    const int position = control->cursorPositionAt(event->position().toPoint());
    const bool admitted = AdmitsCharacters(text, position) && Fits(text, 0);
    if (!admitted) {
        OnRejectedChar();
    }
    if (!admitted || !ApplyChecked([&] { Redispatch(event); })) {
        // A refused move must not take the text away from where it was dragged.
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
    }
    return true;
}

bool PlainEdit::FilterMiddleButtonPaste(QMouseEvent* event)
{
    if (event->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection()) {
        return false;
    }
    control->deselect();
    control->setCursorPosition(control->cursorPositionAt(event->position().toPoint()));
    Paste(QClipboard::Selection);
    event->accept();
    return true;
}

bool PlainEdit::ShowContextMenu(QContextMenuEvent* event)
{
    QMenu* menu = control->createStandardContextMenu();
    // The line edit's own paste entry is known by its text, which the line edit also translates.
    // The other entries (cut, delete, undo) must leave a text that stands, as their keys must;
    // the menu holds the text still while it is open.
    const QString pasteText = QLineEdit::tr("&Paste");
    const Snapshot before = Take();
    for (QAction* action : menu->actions()) {
        if (action->text().section(u'\t', 0, 0) == pasteText) {
            QObject::disconnect(action, nullptr, control, nullptr);
            connect(action, &QAction::triggered, this, [this] { Paste(QClipboard::Clipboard); });
        } else {
            connect(action, &QAction::triggered, this, [this, before] { StandsOrRestore(before); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
    return true;
}

void PlainEdit::Paste(QClipboard::Mode mode)
{
    const QString text = QGuiApplication::clipboard()->text(mode);
    // As the line edit does, an empty clipboard pastes nothing but still replaces a selection.
    if (text.isEmpty() && !control->hasSelectedText()) {
        return;
    }
    if (!AdmitsInsertion(text)) {
        OnRejectedChar();
        return;
    }
    ApplyChecked([&] { control->insert(text); });
}

// Whether text typed or pasted in place of the selection may go in. A character typed into a
// full field is refused with the beep too, as the window system's edit control did.
bool PlainEdit::AdmitsInsertion(const QString& text) const
{
    const int replaced = control->selectionLength();
    return AdmitsCharacters(text, InsertPosition()) && Fits(text, replaced);
}

bool PlainEdit::AdmitsCharacters(const QString& text, int position) const
{
    for (const auto codePoint : text.toUcs4()) {
        const auto c = static_cast<char32_t>(codePoint);
        if (IsControl(c) || IsRefused(c) || !Admits(c, position++)) {
            return false;
        }
    }
    return true;
}

bool PlainEdit::IsRefused(char32_t c) const
{
    const std::optional<unsigned char> byte = Cp1252FromCodePoint(c);
    return byte && refused.find(static_cast<char>(*byte)) != std::string_view::npos;
}

// The line edit cuts an insertion silently at its maximum length; here it is refused whole.
bool PlainEdit::Fits(const QString& text, int replacedLength) const
{
    return control->text().size() - replacedLength + text.size() <= control->maxLength();
}

int PlainEdit::InsertPosition() const
{
    return control->hasSelectedText() ? control->selectionStart() : control->cursorPosition();
}

bool PlainEdit::ApplyChecked(const std::function<void()>& change)
{
    const Snapshot before = Take();
    {
        const QScopedValueRollback applying(applyingUserChange, true);
        change();
    }
    return StandsOrRestore(before);
}

bool PlainEdit::StandsOrRestore(const Snapshot& before)
{
    if (!control || control->text() == before.text || Stands(control->text())) {
        return true;
    }
    Restore(before);
    OnRejectedChar();
    return false;
}

PlainEdit::Snapshot PlainEdit::Take() const
{
    return {control->text(), control->cursorPosition(), control->selectionStart(),
            control->selectionLength()};
}

void PlainEdit::Restore(const Snapshot& snapshot)
{
    control->setText(snapshot.text);
    if (snapshot.selectionLength == 0) {
        control->setCursorPosition(snapshot.cursor);
    } else if (snapshot.cursor == snapshot.selectionStart) {
        // A negative length keeps the caret at the selection's start.
        control->setSelection(snapshot.selectionStart + snapshot.selectionLength,
                              -snapshot.selectionLength);
    } else {
        control->setSelection(snapshot.selectionStart, snapshot.selectionLength);
    }
}

void PlainEdit::Redispatch(QEvent* event)
{
    passing = true;
    QCoreApplication::sendEvent(control, event);
    passing = false;
}

} // namespace ndis
