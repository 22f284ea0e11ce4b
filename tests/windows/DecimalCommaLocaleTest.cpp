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
#include "MainWindow.h"
#include "MessageBox.h"
#include "ModalWindow.h"
#include "ProfitWindow.h"
#include "RecordLayouts.h"
#include "RecordSaleWindow.h"
#include "ShopGrid.h"
#include "ShopSchema.h"
#include "TestDatabase.h"
#include "TestInput.h"
#include "ui_AddItemWindow.h"
#include "ui_ItemDetailsWindow.h"
#include "ui_MainWindow.h"
#include "ui_ProfitWindow.h"
#include "ui_RecordSaleWindow.h"

namespace {

using Row = std::vector<QString>;

constexpr int ToolbarAddItem = 1;
constexpr int ToolbarProfit = 7;

const Row Teacups = {"A1", "茶杯", "12.5", "10", "125", "2013年1月1日", "chb", "大号"};

// Types a text over what a box holds, with the focus in the box.
void Retype(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->clear();
    Type(box, text);
}

class DecimalCommaLocaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!locale.failure().isEmpty()) GTEST_SKIP() << locale.failure().toStdString();
    }
    void open() {
        window = std::make_unique<MainWindow>(file.path());
        window->show();
        activate(*window);
    }
    // The teacups in stock, the stock list's cursor on them.
    void openOnTeacups() {
        file.addStock(Teacups);
        open();
        window->StockGrid().GridSetCursorCell(1, 0);
    }
    static void activate(QWidget& shown) {
        shown.activateWindow();
        QApplication::setActiveWindow(&shown);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
    }
    // Runs `action` in the next window that opens, while it is shown, as the type it is.
    template <typename Window>
    void whenOpened(std::function<void(Window&)> action) {
        windows.whenOpened([action](QDialog& dialog) {
            activate(dialog);
            action(static_cast<Window&>(dialog));
        });
    }
    Row stockRow() { return file.rows(ShopSchema::StockTable).at(0); }

    // First, so that it is left last, after every window has gone.
    DecimalCommaLocale locale;
    MessageBoxSeam boxes;
    ModalWindowSeam windows;
    TestDatabase file;
    std::unique_ptr<MainWindow> window;
};

TEST_F(DecimalCommaLocaleTest, TheEntryWindowStoresTheTotalWithADecimalPoint) {
    open();
    whenOpened<AddItemWindow>([](AddItemWindow& entry) {
        Ui::AddItemWindow& ui = entry.controls();
        Type(ui.货号编辑框, "A1");
        Type(ui.名称编辑框, QStringLiteral("茶杯"));
        Type(ui.单价编辑框, "12.5");
        Type(ui.数量编辑框, "3");
        QTest::mouseClick(ui.添加按钮, Qt::LeftButton);
    });
    window->OnToolbarClick(ToolbarAddItem);
    EXPECT_EQ(stockRow()[StockRecord::UnitPrice], QStringLiteral("12.5"));
    EXPECT_EQ(stockRow()[StockRecord::Total], QStringLiteral("37.5"));
}

TEST_F(DecimalCommaLocaleTest, ASaleStoresItsProfitAndTheStockLeftWithADecimalPoint) {
    openOnTeacups();
    whenOpened<RecordSaleWindow>([](RecordSaleWindow& sale) {
        Ui::RecordSaleWindow& ui = sale.controls();
        Retype(ui.数量编辑框, "3");
        Retype(ui.售价编辑框, "45");
        QTest::mouseClick(ui.按钮1, Qt::LeftButton);
    });
    window->OnStockGridDoubleClick();
    // (45 / 3 - 12.5) x 3, and 12.5 x 7 left.
    const auto sales = file.rows(ShopSchema::SalesTable);
    ASSERT_EQ(sales.size(), 1u);
    EXPECT_EQ(sales[0][SalesRecord::Profit], QStringLiteral("7.5"));
    EXPECT_EQ(stockRow()[StockRecord::Quantity], QStringLiteral("7"));
    EXPECT_EQ(stockRow()[StockRecord::Total], QStringLiteral("87.5"));
}

TEST_F(DecimalCommaLocaleTest, TheItemDetailsWindowRecomputesAndStoresTheTotal) {
    openOnTeacups();
    whenOpened<ItemDetailsWindow>([](ItemDetailsWindow& details) {
        Ui::ItemDetailsWindow& ui = details.controls();
        QTest::mouseClick(ui.按钮修改, Qt::LeftButton);
        Retype(ui.数量编辑框, "30");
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
    for (const char* profit : {"2.5", "0.25", "-1.125"})
        file.addSales({"S1", "货物", "10", "1", "20", profit, "2013年1月1日", "hw", "M1"});
    open();
    whenOpened<ProfitWindow>(
        [](ProfitWindow& profit) { QTest::mouseClick(profit.controls().按钮1, Qt::LeftButton); });
    window->OnToolbarClick(ToolbarProfit);
    ASSERT_FALSE(boxes.asked().empty());
    EXPECT_EQ(boxes.asked().back().text, QStringLiteral("对应货物利润为1.625元"));
}

}  // namespace
