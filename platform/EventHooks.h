#pragma once

#include <functional>

class QWidget;

// Key code of Enter on either keyboard block.
constexpr int KeyEnter = 13;

// Calls the handler for every key pressed while the control has the focus, before the control
// receives the key; the key then takes its ordinary course. Enter (either block) is KeyEnter.
// The modifier state adds up 1 for Ctrl, 2 for Shift and 4 for Alt held.
void OnKeyDown(QWidget* control, std::function<void(int keyCode, int modifiers)> handler);

// Calls the handler whenever the input focus leaves the control: to another control or another
// window. A pop-up opened over the control (its context menu) leaves the focus where it is.
void OnLostFocus(QWidget* control, std::function<void()> handler);

// Integer-text input mode: of the characters typed, only digits and '-' are taken, whatever
// the modifiers held (Alt, Ctrl+Alt, AltGr); editing and clipboard keys act, and pasting and the
// program's own writes pass unfiltered.
void SetIntegerTextMode(QWidget* lineEdit);
