#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <vector>

class QDialog;

// Opens a window modally and returns when it has closed.
void LoadWindow(QDialog& window);

// Asks a window to close once the running handler has returned to the event loop.
void DestroyUnit(QDialog& window);

// Test seam: while an instance lives, each LoadWindow takes the next queued action and runs it
// from inside the window's own event loop, with the window shown; a window still open after
// its action is closed. A window opened with no action queued is closed at once. The caption
// of every window opened is recorded.
class ModalWindowSeam {
public:
    using Action = std::function<void(QDialog&)>;

    ModalWindowSeam();
    ~ModalWindowSeam();
    ModalWindowSeam(const ModalWindowSeam&) = delete;
    ModalWindowSeam& operator=(const ModalWindowSeam&) = delete;

    void whenOpened(Action action) { actions_.push_back(std::move(action)); }
    const std::vector<QString>& opened() const { return opened_; }

private:
    friend void LoadWindow(QDialog&);
    std::deque<Action> actions_;
    std::vector<QString> opened_;
};
