#pragma once

#include <QString>

class MainWindow;
class ShopGrid;
class QWidget;

// Types a text key by key into a control. QTest::keyClicks takes only Latin-1, so characters
// beyond ASCII go as key events carrying their text.
void Type(QWidget* box, const QString& text);

// Right-clicks the control, which opens its own context menu, and closes the menu with Esc.
// False when no menu opened.
bool OpenAndCloseContextMenu(QWidget* control);

// Clicks the button of a toolbar entry of the main window (a ToolbarEntry), which triggers the
// entry's action and so the window's own toolbar handling. False when the entry has no button
// shown.
bool ClickToolbarEntry(MainWindow& window, int entry);

// Double-clicks a row of a shown grid in its first column: the press puts the grid's
// cursor on the row, and the grid reports the double click. False when the row is not shown.
bool DoubleClickRow(ShopGrid& grid, int row);
