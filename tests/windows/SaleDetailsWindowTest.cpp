#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "MainWindowFixture.h"
#include "SaleDetailsWindow.h"
#include "ShopGrid.h"
#include "TestView.h"
#include "ui_MainWindow.h"
#include "ui_SaleDetailsWindow.h"

namespace {

using Row = std::vector<QString>;

class SaleDetailsWindowTest : public MainWindowFixture {
protected:
    void SetUp() override {
        // 23 sales: K, S0 ... S19, K again, and a sale of three pieces of an item without a
        // model.
        file->addSales({"K", "壶", "40", "7", "300", "20", "2013年2月1日", "h", "K-1"});
        file->addNumberedSales(20);
        file->addSales({"K", "壶", "40", "8", "400", "80", "2013年2月2日", "h", "K-2"});
        file->addSales({"B7", "茶杯", "12.5", "3", "30", "-7.5", "2014年3月5日", "chb", ""});
        openSalesList();
    }
    // The main window on the file, its sales list shown.
    void openSalesList() {
        openMainWindow();
        window->SetCurrentPage(SalesPage);
    }
    // The eight boxes of the details window opened by a double click on `row` of the sales
    // grid's current page.
    Row detailsOfRow(int row) {
        Row shown;
        inNextWindow<SaleDetailsWindow>([&](SaleDetailsWindow& details) {
            const Ui::SaleDetailsWindow& ui = details.controls();
            EXPECT_EQ(details.windowTitle(), QStringLiteral("商品销售详情"));
            for (QLineEdit* box : {ui.货号编辑框, ui.名称编辑框, ui.型号编辑框, ui.进价编辑框,
                                   ui.数量编辑框, ui.售价编辑框, ui.利润编辑框, ui.日期编辑框}) {
                EXPECT_FALSE(box->isEnabled());
                shown.push_back(box->text());
            }
        });
        doubleClickRow(window->SalesGrid(), row);
        return shown;
    }
    Ui::MainWindow& ui() { return window->controls(); }
};

TEST_F(SaleDetailsWindowTest, ShowsTheRecordOfTheRowOnItsPage) {
    // The list opens on page 2: S19, the second K and the item without a model.
    EXPECT_EQ(detailsOfRow(1),
              (Row{"S19", "货物19", "M19", "10", "20", "20", "10", "2013年1月1日"}));
    // An item without a model shows an empty model box; texts show in full.
    EXPECT_EQ(detailsOfRow(3), (Row{"B7", "茶杯", "", "12.5", "3", "30", "-7.5", "2014年3月5日"}));
    // Closing the window leaves the list as it was.
    EXPECT_EQ(ui().编辑框第页2->text(), "2");
    EXPECT_EQ(window->SalesGrid().GridGetCursorRow(), 3);

    QTest::mouseClick(ui().按钮首页2, Qt::LeftButton);
    EXPECT_EQ(detailsOfRow(11), (Row{"S9", "货物9", "M9", "10", "10", "20", "10", "2013年1月1日"}));
    EXPECT_TRUE(boxes->asked().empty());
}

TEST_F(SaleDetailsWindowTest, ShowsTheRecordWithinASearchResult) {
    ui().编辑框货号销售->setFocus();
    QTest::keyClick(ui().编辑框货号销售, 'K');
    QTest::keyClick(ui().编辑框货号销售, Qt::Key_Return);
    ASSERT_EQ(RecordSetRecordCount(window->SalesRecords()), 2);
    EXPECT_EQ(detailsOfRow(1), (Row{"K", "壶", "K-1", "40", "7", "300", "20", "2013年2月1日"}));
    EXPECT_EQ(detailsOfRow(2), (Row{"K", "壶", "K-2", "40", "8", "400", "80", "2013年2月2日"}));
}

TEST_F(SaleDetailsWindowTest, ValuesLongerThanTheirBoxesShowFromTheirStart) {
    file->addSales({"ITEM-NUMBER-0031", "景德镇青花瓷茶杯大号礼盒装", "-98765.4321012345", "3",
                    "99999999.123456", "-1234567.8901234", "2014年3月5日下午三点", "jdz",
                    "MODEL-XL-2024-GIFTBOX"});
    openSalesList();
    inNextWindow<SaleDetailsWindow>([](SaleDetailsWindow& details) {
        const Ui::SaleDetailsWindow& ui = details.controls();
        // The quantity, an integer, fits its box.
        for (QLineEdit* box : {ui.货号编辑框, ui.名称编辑框, ui.型号编辑框, ui.进价编辑框,
                               ui.售价编辑框, ui.利润编辑框, ui.日期编辑框})
            EXPECT_TRUE(ShowsItsStart(*box));
        EXPECT_EQ(ui.货号编辑框->text(), "ITEM-NUMBER-0031");
    });
    doubleClickRow(window->SalesGrid(), 4);
    ASSERT_EQ(windows.opened().size(), 1u);
}

TEST_F(SaleDetailsWindowTest, AnEmptyRowOpensNothing) {
    doubleClickRow(window->SalesGrid(), 5);
    EXPECT_TRUE(windows.opened().empty());
}

}  // namespace
