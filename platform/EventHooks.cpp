#include "EventHooks.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>
#include <algorithm>

namespace {

// Watches the events of the object it is a child of; the filter decides whether an event is
// consumed.
class EventWatcher : public QObject {
public:
    using Filter = std::function<bool(QEvent*)>;

    EventWatcher(QObject* watched, Filter filter) : QObject(watched), filter_(std::move(filter)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return watched == parent() && filter_(event);
    }

private:
    Filter filter_;
};

int ModifierState(Qt::KeyboardModifiers modifiers) {
    int state = 0;
    if (modifiers & Qt::ControlModifier) state += 1;
    if (modifiers & Qt::ShiftModifier) state += 2;
    if (modifiers & Qt::AltModifier) state += 4;
    return state;
}

// A character that a box inserts when its key is typed, other than a digit or '-'. The control
// characters that keys such as Backspace, Tab, Enter and Esc carry are never inserted.
bool IsRefusedInIntegerText(QChar c) {
    return c.category() != QChar::Other_Control && !(c >= u'0' && c <= u'9') && c != u'-';
}

bool HasRefusedCharacter(const QString& text) {
    return std::any_of(text.begin(), text.end(), IsRefusedInIntegerText);
}

// The standard keys that edit the box, use the clipboard or move the caret. Some carry a
// letter as their text (Ctrl+V, Ctrl+K, Ctrl+Shift+Z), which the box does not insert.
bool IsEditingKey(const QKeyEvent& key) {
    using Keys = QKeySequence;
    for (const Keys::StandardKey k :
         {Keys::Undo, Keys::Redo, Keys::Cut, Keys::Copy, Keys::Paste, Keys::Delete, Keys::Backspace,
          Keys::SelectAll, Keys::DeleteStartOfWord, Keys::DeleteEndOfWord, Keys::DeleteEndOfLine,
          Keys::DeleteCompleteLine})
        if (key.matches(k)) return true;
    for (int k = Keys::MoveToNextChar; k <= Keys::SelectEndOfDocument; ++k)
        if (key.matches(static_cast<Keys::StandardKey>(k))) return true;
    return false;
}

}  // namespace

void OnKeyDown(QWidget* control, std::function<void(int keyCode, int modifiers)> handler) {
    new EventWatcher(control, [handler = std::move(handler)](QEvent* event) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const int code =
                key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ? KeyEnter : key->key();
            handler(code, ModifierState(key->modifiers()));
        }
        return false;
    });
}

void OnLostFocus(QWidget* control, std::function<void()> handler) {
    new EventWatcher(control, [handler = std::move(handler)](QEvent* event) {
        // A pop-up (the box's own context menu) takes the keyboard while the focus stays in
        // the box and comes back to it when the pop-up closes: the focus has not left.
        if (event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            handler();
        return false;
    });
}

void SetIntegerTextMode(QWidget* lineEdit) {
    new EventWatcher(lineEdit, [](QEvent* event) {
        if (event->type() == QEvent::KeyPress) {
            // Whatever the modifiers (Alt+B, AltGr or Ctrl+Alt giving "@"), a key is refused
            // when its text holds a character the box would insert; editing keys act.
            const auto* key = static_cast<QKeyEvent*>(event);
            return HasRefusedCharacter(key->text()) && !IsEditingKey(*key);
        }
        if (event->type() == QEvent::InputMethod) {
            // Characters composed by an input method are typed characters as well.
            auto* input = static_cast<QInputMethodEvent*>(event);
            QString taken = input->commitString();
            taken.removeIf(IsRefusedInIntegerText);
            if (taken != input->commitString())
                input->setCommitString(taken, input->replacementStart(),
                                       input->replacementLength());
        }
        return false;
    });
}
