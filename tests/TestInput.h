#pragma once

#include <QString>

class QWidget;

// Types a text key by key into a control. QTest::keyClicks takes only Latin-1, so characters
// beyond ASCII go as key events carrying their text.
void Type(QWidget* box, const QString& text);

// Right-clicks the control, which opens its own context menu, and closes the menu with Esc.
// False when no menu opened.
bool OpenAndCloseContextMenu(QWidget* control);
