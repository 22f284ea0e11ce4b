/*
 * Sends key, mouse and context menu events to widgets as a user's input would arrive. The two
 * click helpers look for a visible target first and return false without one, so their callers can
 * fail the test.
 */
#include "TestInput.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>
#include <QToolBar>
#include <QWidget>

#include "MainWindow.h"
#include "ShopGrid.h"

void Type(QWidget* box, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(box, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

bool OpenAndCloseContextMenu(QWidget* control) {
    const QPoint inside(5, control->height() / 2);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, inside, control->mapToGlobal(inside));
    QApplication::sendEvent(control, &rightClick);
    // sendEvent returns after the handler has run, so a menu popped up there is already active
    // here.
    QWidget* menu = QApplication::activePopupWidget();
    if (menu == nullptr) return false;
    QTest::keyClick(menu, Qt::Key_Escape);
    return QApplication::activePopupWidget() == nullptr;
}

bool ClickToolbarEntry(MainWindow& window, int entry) {
    auto* toolbar = window.findChild<QToolBar*>(QStringLiteral("工具条1"));
    if (toolbar == nullptr) return false;
    // value() gives null for an entry out of range, where operator[] would not be valid.
    QAction* action = toolbar->actions().value(entry);
    QWidget* button = action ? toolbar->widgetForAction(action) : nullptr;
    if (button == nullptr || !button->isVisible() || !button->isEnabled()) return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

bool DoubleClickRow(ShopGrid& grid, int row) {
    if (!grid.isVisible()) return false;
    const QPoint centre = grid.visualRect(grid.model()->index(row, 0)).center();
    // Both are in viewport coordinates; a row scrolled out of sight has its centre outside.
    if (!grid.viewport()->rect().contains(centre)) return false;
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    return true;
}
