#pragma once

#include <QString>
#include <deque>
#include <vector>

// Modal message boxes with no owner window. Flags: one of MessageBoxFlags. Result: one of
// MessageBoxAnswer, Cancel also when the box is closed.
int ShowMessageBox(const QString& text, int flags, const QString& title);

namespace MessageBoxFlags {
constexpr int OkOnly = 0;        // OK alone, no icon
constexpr int Information = 64;  // information icon, OK
constexpr int Question = 35;     // question icon, Yes, No and Cancel
}  // namespace MessageBoxFlags

namespace MessageBoxAnswer {
constexpr int Ok = 0;
constexpr int Cancel = 1;
constexpr int Yes = 5;
constexpr int No = 6;
}  // namespace MessageBoxAnswer

// Test seam: while an instance lives, ShowMessageBox shows nothing, records every box asked
// for and answers from the queue (OK, or Cancel for a question, when the queue is empty).
class MessageBoxSeam {
public:
    struct Box {
        QString text;
        int flags;
        QString title;
    };

    MessageBoxSeam();
    ~MessageBoxSeam();
    MessageBoxSeam(const MessageBoxSeam&) = delete;
    MessageBoxSeam& operator=(const MessageBoxSeam&) = delete;

    void queueAnswer(int answer) { answers_.push_back(answer); }
    const std::vector<Box>& asked() const { return asked_; }
    void clear() { asked_.clear(); }

private:
    friend int ShowMessageBox(const QString&, int, const QString&);
    std::deque<int> answers_;
    std::vector<Box> asked_;
};
