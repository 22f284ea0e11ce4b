#pragma once

#include <QString>
#include <deque>
#include <vector>

// Modal message boxes with no owner window. Flags: 0 OK alone, 64 information icon with OK,
// 35 question icon with Yes, No and Cancel. Result: 5 Yes, 6 No, 1 Cancel (or the box closed),
// 0 OK.
int ShowMessageBox(const QString& text, int flags, const QString& title);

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
