#include "TestInput.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>
#include <QWidget>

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
    QWidget* menu = QApplication::activePopupWidget();
    if (menu == nullptr) return false;
    QTest::keyClick(menu, Qt::Key_Escape);
    return QApplication::activePopupWidget() == nullptr;
}
