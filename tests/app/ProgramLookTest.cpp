#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>

#include "MainWindow.h"
#include "ModalWindow.h"
#include "ProgramLook.h"
#include "RecordSaleWindow.h"
#include "ShopGrid.h"
#include "TestDatabase.h"
#include "ui_RecordSaleWindow.h"

namespace {

// The program's look, set up once for the whole test program as main() sets it up. The session's
// locale is left as it is (C.UTF-8 here, as on a fresh Debian machine): Qt reads it once.
void UseProgramLook() {
    static bool done = false;
    if (done) return;
    SetUpProgramLook(*qApp);
    done = true;
}

// The standard buttons of the next message box shown, read from inside its own loop; the box
// is then answered with Esc.
using ButtonTexts = std::map<QMessageBox::StandardButton, QString>;
void ReadButtonsOfNextBox(ButtonTexts& texts) {
    QTimer::singleShot(0, [&texts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        for (QAbstractButton* button : box->buttons())
            texts[box->standardButton(button)] = button->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
}

class ProgramLookTest : public ::testing::Test {
protected:
    void SetUp() override { UseProgramLook(); }
    void open() {
        window = std::make_unique<MainWindow>(file.path());
        window->show();
        QApplication::setActiveWindow(window.get());
    }
    // Opens a window from a handler of the main window and runs `action` in it while it shows.
    template <typename Window>
    void inWindow(const std::function<void()>& opening,
                  const std::function<void(Window&)>& action) {
        windows.whenOpened([&](QDialog& dialog) {
            QApplication::setActiveWindow(&dialog);
            action(static_cast<Window&>(dialog));
        });
        opening();
    }

    ModalWindowSeam windows;
    TestDatabase file;
    std::unique_ptr<MainWindow> window;
};

TEST_F(ProgramLookTest, MessageBoxButtonsAreChinese) {
    file.addStock({"A1", "茶杯", "12.5", "3", "37.5", "2013年1月1日", "cb", "大号"});
    open();
    window->StockGrid().GridSetCursorCell(1, 0);

    // The deletion question; Cancel deletes nothing.
    ButtonTexts question;
    ReadButtonsOfNextBox(question);
    window->DeleteSelectedItems();
    // "&" marks the letter shown underlined: 是(Y), 否(N).
    EXPECT_EQ(question, (ButtonTexts{{QMessageBox::Yes, QStringLiteral("是(&Y)")},
                                     {QMessageBox::No, QStringLiteral("否(&N)")},
                                     {QMessageBox::Cancel, QStringLiteral("取消")}}));
    EXPECT_EQ(file.count(QStringLiteral("存货记录")), 1);

    // An information box: a sale without a quantity.
    ButtonTexts information;
    inWindow<RecordSaleWindow>([&] { window->OnStockGridDoubleClick(); },
                               [&](RecordSaleWindow& sale) {
                                   sale.controls().数量编辑框->clear();
                                   ReadButtonsOfNextBox(information);
                                   sale.controls().按钮1->click();
                               });
    EXPECT_EQ(information, (ButtonTexts{{QMessageBox::Ok, QStringLiteral("确定")}}));
}

TEST_F(ProgramLookTest, DateBoxesKeepTheirDateFormAndHaveAChineseCalendar) {
    file.addStock({"A1", "茶杯", "12.5", "3", "37.5", "2013年1月1日", "cb", "大号"});
    open();
    window->StockGrid().GridSetCursorCell(1, 0);
    inWindow<RecordSaleWindow>([&] { window->OnStockGridDoubleClick(); },
                               [&](RecordSaleWindow& sale) {
                                   QDateTimeEdit* box = sale.controls().日期框1;
                                   box->setDate(QDate(2014, 3, 5));
                                   EXPECT_EQ(box->text(), QStringLiteral("2014年3月5日"));
                                   const QLocale calendar = box->calendarWidget()->locale();
                                   EXPECT_EQ(calendar.language(), QLocale::Chinese);
                                   EXPECT_EQ(calendar.territory(), QLocale::China);
                               });
}

}  // namespace
