// The windows under a locale whose numbers have a decimal comma: what they compute, store and
// show keeps the decimal point, and the numbers they read are read with it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "AddItemWindow.h"
#include "DecimalCommaLocale.h"
#include "ItemDetailsWindow.h"
#include "MainWindowFixture.h"
#include "ProfitWindow.h"
#include "RecordLayouts.h"
#include "RecordSaleWindow.h"
#include "ShopGrid.h"
#include "ShopSchema.h"
#include "TestInput.h"
#include "ui_AddItemWindow.h"
#include "ui_ItemDetailsWindow.h"
#include "ui_MainWindow.h"
#include "ui_ProfitWindow.h"
#include "ui_RecordSaleWindow.h"

namespace {

using Row = std::vector<QString>;

const Row Teacups = {"A1", "茶杯", "12.5", "10", "125", "2013年1月1日", "chb", "大号"};

// Types a text over what a box holds, with the focus in the box.
void Retype(QLineEdit* box, const QString& text) {
    // The box needs the focus before the typing, because the details window recomputes its total
    // when a number box loses the focus.
    box->setFocus();
    box->clear();
    Type(box, text);
}

class DecimalCommaLocaleTest : public MainWindowFixture {
protected:
    void SetUp() override {
        // A failure text skips the test: without the decimal comma in force, a decimal point in
        // the results would show nothing.
        if (!locale.failure().isEmpty()) GTEST_SKIP() << locale.failure().toStdString();
    }
    void open() { openMainWindow(); }
    // The teacups in stock, the stock list's cursor on them.
    void openOnTeacups() {
        // The record goes into the file before the main window opens, so that the list has it in
        // row 1 when the cursor is set there.
        file->addStock(Teacups);
        open();
        window->StockGrid().GridSetCursorCell(1, 0);
    }
    Row stockRow() { return file->rows(ShopSchema::StockTable).at(0); }

    // Made after the fixture's file and left before it; the fixture closes every window first.
    DecimalCommaLocale locale;
};

TEST_F(DecimalCommaLocaleTest, TheEntryWindowStoresTheTotalWithADecimalPoint) {
    open();
    // The action is handed over before the click, because the click opens the window in which the
    // action is to run.
    inNextWindow<AddItemWindow>([](AddItemWindow& entry) {
        Ui::AddItemWindow& ui = entry.controls();
        Type(ui.货号编辑框, "A1");
        Type(ui.名称编辑框, QStringLiteral("茶杯"));
        Type(ui.单价编辑框, "12.5");
        Type(ui.数量编辑框, "3");
        QTest::mouseClick(ui.添加按钮, Qt::LeftButton);
    });
    clickToolbarEntry(ToolbarEntry::AddItem);
    EXPECT_EQ(stockRow()[StockRecord::UnitPrice], QStringLiteral("12.5"));
    // 3 x 12.5; a total written by the locale's rules would read 37,5.
    EXPECT_EQ(stockRow()[StockRecord::Total], QStringLiteral("37.5"));
}

TEST_F(DecimalCommaLocaleTest, ASaleStoresItsProfitAndTheStockLeftWithADecimalPoint) {
    openOnTeacups();
    inNextWindow<RecordSaleWindow>([](RecordSaleWindow& sale) {
        Ui::RecordSaleWindow& ui = sale.controls();
        Retype(ui.数量编辑框, "3");
        // This box takes the amount for the whole sale, not for one piece: 45 for 3 pieces is 15
        // each, against a cost of 12.5.
        Retype(ui.售价编辑框, "45");
        QTest::mouseClick(ui.按钮1, Qt::LeftButton);
    });
    doubleClickRow(window->StockGrid(), 1);
    // (45 / 3 - 12.5) x 3, and 12.5 x 7 left.
    const auto sales = file->rows(ShopSchema::SalesTable);
    ASSERT_EQ(sales.size(), 1u);
    EXPECT_EQ(sales[0][SalesRecord::Profit], QStringLiteral("7.5"));
    EXPECT_EQ(stockRow()[StockRecord::Quantity], QStringLiteral("7"));
    EXPECT_EQ(stockRow()[StockRecord::Total], QStringLiteral("87.5"));
}

TEST_F(DecimalCommaLocaleTest, TheItemDetailsWindowRecomputesAndStoresTheTotal) {
    openOnTeacups();
    inNextWindow<ItemDetailsWindow>([](ItemDetailsWindow& details) {
        Ui::ItemDetailsWindow& ui = details.controls();
        QTest::mouseClick(ui.按钮修改, Qt::LeftButton);
        Retype(ui.数量编辑框, "30");
        // Tab takes the focus out of the box, which recomputes the total: 12.5 x 30 = 375 here,
        // and 0.25 x 30 = 7.5 after the price changes.
        QTest::keyClick(ui.数量编辑框, Qt::Key_Tab);
        EXPECT_EQ(ui.总价编辑框->text(), QStringLiteral("375"));
        Retype(ui.进价编辑框, "0.25");
        QTest::keyClick(ui.进价编辑框, Qt::Key_Tab);
        EXPECT_EQ(ui.总价编辑框->text(), QStringLiteral("7.5"));
        QTest::mouseClick(ui.按钮保存, Qt::LeftButton);
    });
    window->OpenItemDetails();
    EXPECT_EQ(stockRow()[StockRecord::UnitPrice], QStringLiteral("0.25"));
    EXPECT_EQ(stockRow()[StockRecord::Total], QStringLiteral("7.5"));
}

TEST_F(DecimalCommaLocaleTest, TheProfitWindowAddsUpProfitsWithDecimalPoints) {
    // 2.5 + 0.25 - 1.125 = 1.625. These values are exact in binary, so no rounding can disturb the
    // expected text.
    for (const char* profit : {"2.5", "0.25", "-1.125"})
        file->addSales({"S1", "货物", "10", "1", "20", profit, "2013年1月1日", "hw", "M1"});
    open();
    inNextWindow<ProfitWindow>(
        [](ProfitWindow& profit) { QTest::mouseClick(profit.controls().按钮1, Qt::LeftButton); });
    clickToolbarEntry(ToolbarEntry::Profit);
    // Calling back() on an empty list is undefined, so the test stops here if no message box was
    // shown.
    ASSERT_FALSE(boxes->asked().empty());
    EXPECT_EQ(boxes->asked().back().text, QStringLiteral("对应货物利润为1.625元"));
}

}  // namespace
