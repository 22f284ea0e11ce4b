#pragma once

#include <QSize>

class QWidget;
class QDateTimeEdit;

// Outer window size less the frame (3 pixels a side) and the 26-pixel title bar.
QSize ClientSizeFor(QSize outerSize);

// The rules every window follows: fixed client size from its outer size, close box, a minimise
// box only when asked, no maximise box, centred on the screen by its outer size, Esc closes it,
// no push button presses itself on Enter, and an edit box shows a text that the program writes
// into it from its first character.
void ApplyWindowRules(QWidget& window, QSize outerSize, bool minimiseBox = false);

// A date box: calendar pop-up, the long date form yyyy年M月d日, the current date and time, and
// the range of the date texts (the years 100 to 9999).
void SetUpDateBox(QDateTimeEdit* box);

// Gives the input focus to a control.
void SetUnitFocus(QWidget* control);

// Repaints a control at once. Kept as the platform's operation: the lists repaint only the row
// they have just filled (ShopGrid::GridRepaintRow).
void RefreshUnitDisplay(QWidget* control);
