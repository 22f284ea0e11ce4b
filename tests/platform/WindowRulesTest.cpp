/*
 * Checks the rules that ApplyWindowRules puts on a dialog or main window: fixed size, centred
 * place, title-bar buttons, Esc, Enter and the caret in line edits. Child controls are created
 * before the rules are applied, and the window is then shown and made active so that keys and
 * focus behave as in use. The last tests cover a date box and a helper that sets the focus.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include "WindowRules.h"

namespace {

TEST(ClientSizeFor, TakesTheFrameAndTitleBarOffTheOuterSize) {
    // The frame takes 6 off the width and 29 off the height, whatever the size: 550 - 6 = 544 and
    // 669 - 29 = 640.
    EXPECT_EQ(ClientSizeFor({550, 669}), QSize(544, 640));
    EXPECT_EQ(ClientSizeFor({238, 314}), QSize(232, 285));
}

void ShowActive(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

TEST(ApplyWindowRules, FixesTheSizeAndCentresTheWindowByItsOuterSize) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog dialog;
    ApplyWindowRules(dialog, {238, 314});
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(dialog.minimumSize(), QSize(232, 285));
    EXPECT_EQ(dialog.maximumSize(), QSize(232, 285));
    // The outer size is used for centring. With the client width of 232 the window would sit 3
    // pixels further right.
    EXPECT_EQ(dialog.pos(), QPoint(available.x() + (available.width() - 238) / 2,
                                   available.y() + (available.height() - 314) / 2));
}

TEST(ApplyWindowRules, GivesACloseBoxAndAMinimiseBoxOnlyWhenAsked) {
    const struct {
        bool dialog;
        bool minimise;
    } cases[] = {{true, false}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        QDialog dialog;
        QMainWindow main;
        // Both branches need one common type, so the dialog is cast to QWidget& and the main
        // window converts to it.
        QWidget& window = c.dialog ? static_cast<QWidget&>(dialog) : main;
        ApplyWindowRules(window, {300, 200}, c.minimise);
        const Qt::WindowFlags flags = window.windowFlags();
        EXPECT_TRUE(window.isWindow());
        EXPECT_TRUE(flags & Qt::WindowTitleHint);
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);
        EXPECT_EQ(bool(flags & Qt::WindowMinimizeButtonHint), c.minimise);
    }
}

TEST(ApplyWindowRules, EscClosesTheWindow) {
    QDialog dialog;
    QMainWindow main;
    for (QWidget* window : {static_cast<QWidget*>(&dialog), static_cast<QWidget*>(&main)}) {
        // The focus is on a child, so Esc reaches the button first and must still close the window
        // around it.
        auto* button = new QPushButton("b", window);
        ApplyWindowRules(*window, {300, 200});
        ShowActive(*window);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible()) << window->metaObject()->className();
    }
}

TEST(ApplyWindowRules, EnterPressesNoButtonByItself) {
    QDialog dialog;
    auto* first = new QPushButton("first", &dialog);
    auto* second = new QPushButton("second", &dialog);
    second->move(0, 40);
    // In a dialog Enter normally presses the default button, or a focused push button by its
    // auto-default setting. The rules have to turn off both.
    second->setDefault(true);
    ApplyWindowRules(dialog, {300, 200});
    ShowActive(dialog);
    QSignalSpy firstClicks(first, &QPushButton::clicked);
    QSignalSpy secondClicks(second, &QPushButton::clicked);
    for (QPushButton* focused : {first, second}) {
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key_Return);
        QTest::keyClick(focused, Qt::Key_Enter, Qt::KeypadModifier);
        // The key must not move the focus on either.
        EXPECT_TRUE(focused->hasFocus());
    }
    EXPECT_EQ(firstClicks.count(), 0);
    EXPECT_EQ(secondClicks.count(), 0);
    EXPECT_TRUE(dialog.isVisible());
}

TEST(ApplyWindowRules, AWrittenTextPutsTheCaretAtTheStartAndAnEditWhereTheEditLeftIt) {
    QDialog dialog;
    auto* box = new QLineEdit(&dialog);
    ApplyWindowRules(dialog, {300, 200});
    ShowActive(dialog);
    // QLineEdit leaves the caret at the end after setText(). The rule moves it to the start, so a
    // long text shows its beginning.
    box->setText("written by the program");
    EXPECT_EQ(box->cursorPosition(), 0);

    box->setFocus();
    QTest::keyClick(box, Qt::Key_End);
    // Typing changes the text as well, but here the caret must stay behind the last typed
    // character, or each further one would land at the start.
    QTest::keyClicks(box, " and typed");
    EXPECT_EQ(box->text(), "written by the program and typed");
    EXPECT_EQ(box->cursorPosition(), box->text().size());
    QGuiApplication::clipboard()->setText("pasted ");
    // Home and Right put the caret at 1. The seven characters of "pasted " move it to 8, and undo
    // brings it back to 1.
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Right);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "wpasted ritten by the program and typed");
    EXPECT_EQ(box->cursorPosition(), 8);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "written by the program and typed");
    EXPECT_EQ(box->cursorPosition(), 1);

    // The rule must still hold for a program write that follows user edits and an undo.
    box->clear();
    box->setText("again");
    EXPECT_EQ(box->cursorPosition(), 0);
}

TEST(SetUpDateBox, HoldsTheCurrentDateTimeShownInTheLongDateForm) {
    QDateTimeEdit box;
    // The moment of the call lies between two readings of the clock. They are compared in whole
    // seconds, so a box that drops the milliseconds passes too.
    const QDateTime before = QDateTime::currentDateTime();
    SetUpDateBox(&box);
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_TRUE(box.calendarPopup());
    EXPECT_GE(box.dateTime().toSecsSinceEpoch(), before.toSecsSinceEpoch());
    EXPECT_LE(box.dateTime().toSecsSinceEpoch(), after.toSecsSinceEpoch());
    const QDate day = box.date();
    // Month and day have no leading zero: 5 March 2024 reads 2024年3月5日.
    EXPECT_EQ(box.text(),
              QStringLiteral("%1年%2月%3日").arg(day.year()).arg(day.month()).arg(day.day()));
}

TEST(SetUpDateBox, TakesEveryDateThatADateTextHolds) {
    QDateTimeEdit box;
    SetUpDateBox(&box);
    // QDateTimeEdit by default accepts nothing before 14 September 1752 and would move an earlier
    // date up to it. The first three dates lie below that limit, the third by one day.
    const QDateTime dates[] = {
        QDateTime(QDate(100, 1, 1), QTime(0, 0)),
        QDateTime(QDate(1700, 1, 1), QTime(0, 0)),
        QDateTime(QDate(1752, 9, 13), QTime(0, 0)),
        QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)),
    };
    for (const QDateTime& date : dates) {
        box.setDateTime(date);
        EXPECT_EQ(box.dateTime(), date) << date.toString(Qt::ISODate).toStdString();
    }
    // The range also has a floor: the first date in the list is the earliest the box takes.
    EXPECT_EQ(box.minimumDateTime(), QDateTime(QDate(100, 1, 1), QTime(0, 0)));
}

TEST(SetUnitFocus, GivesTheFocusToTheControl) {
    QWidget window;
    auto* a = new QPushButton("a", &window);
    auto* b = new QPushButton("b", &window);
    b->move(0, 40);
    ShowActive(window);
    // Gives the focus to the other button first, so that the check can't pass on a focus that b
    // already had.
    a->setFocus();
    SetUnitFocus(b);
    EXPECT_TRUE(b->hasFocus());
}

}  // namespace
