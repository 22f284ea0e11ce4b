/*
 * Paints an edit box and judges from the caret's place whether an over-long text is shown from its
 * start.
 */
#include "TestView.h"

#include <QLineEdit>

::testing::AssertionResult ShowsItsStart(QLineEdit& box) {
    const std::string name = box.objectName().toStdString();
    // A text that fits would show its start in any case and prove nothing, so it counts as a
    // failure.
    if (box.fontMetrics().horizontalAdvance(box.text()) <= box.contentsRect().width())
        return ::testing::AssertionFailure() << name << ": the text fits the box";
    box.grab();
    if (box.cursorPosition() != 0)
        return ::testing::AssertionFailure()
               << name << ": the caret is at " << box.cursorPosition() << ", not at the start";
    // The caret at the first character lies at the left edge, not scrolled out to the left.
    const int caret = box.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    // With a left edge of 2, a centre from 2 to 10 passes.
    if (caret < box.contentsRect().left() || caret > box.contentsRect().left() + 8)
        return ::testing::AssertionFailure()
               << name << ": the first character is drawn at x " << caret << ", off the start";
    return ::testing::AssertionSuccess();
}
