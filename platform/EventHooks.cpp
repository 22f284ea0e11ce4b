#include "EventHooks.h"

#include <QKeyEvent>
#include <QWidget>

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
    if (modifiers & Qt::ControlModifier) state += ModifierCtrl;
    if (modifiers & Qt::ShiftModifier) state += ModifierShift;
    if (modifiers & Qt::AltModifier) state += ModifierAlt;
    return state;
}

bool IsRefusedInIntegerText(QChar c) {
    return c.isPrint() && !(c >= u'0' && c <= u'9') && c != u'-';
}

bool HasRefusedCharacter(const QString& text) {
    for (const QChar c : text)
        if (IsRefusedInIntegerText(c)) return true;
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
        if (event->type() == QEvent::FocusOut) handler();
        return false;
    });
}

void SetIntegerTextMode(QWidget* lineEdit) {
    new EventWatcher(lineEdit, [](QEvent* event) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Shortcuts such as Ctrl+V keep their meaning.
            if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
            return HasRefusedCharacter(key->text());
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
