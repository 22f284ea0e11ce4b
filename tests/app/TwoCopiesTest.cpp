// Two copies of the program on one file, each with its own snapshot of the lists: what one
// copy writes from its snapshot never lands on a record that the other copy entered since.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "AddItemWindow.h"
#include "ItemDetailsWindow.h"
#include "MainWindowFixture.h"
#include "RecordSaleWindow.h"
#include "ShopGrid.h"
#include "ShopSchema.h"
#include "ui_AddItemWindow.h"
#include "ui_ItemDetailsWindow.h"
#include "ui_RecordSaleWindow.h"

namespace {

using Rows = std::vector<std::vector<QString>>;

class TwoCopiesTest : public MainWindowFixture {
protected:
    void SetUp() override { start(); }
    // A new file of three items N0 to N2 and two copies of the program on it.
    void start() {
        second.reset();
        useNewFile();
        file->addNumberedStock(3);
        openMainWindow();
        second = std::make_unique<MainWindow>(file->path());
        second->show();
        boxes->clear();
    }
    MainWindow& first() { return *window; }

    void enterItem(MainWindow& copy, const QString& number) {
        inNextWindow<AddItemWindow>([number](AddItemWindow& entry) {
            Ui::AddItemWindow& ui = entry.controls();
            for (QLineEdit* box : {ui.货号编辑框, ui.名称编辑框, ui.单价编辑框, ui.数量编辑框})
                box->setText(number);
            QTest::mouseClick(ui.添加按钮, Qt::LeftButton);
            entry.close();
        });
        clickToolbarEntry(copy, ToolbarEntry::AddItem);
    }
    void deleteRow(MainWindow& copy, int row) {
        copy.StockGrid().GridSetCursorCell(row, 0);
        copy.StockGrid().selectRow(row);
        boxes->queueAnswer(MessageBoxAnswer::Yes);
        copy.DeleteSelectedItems();
    }
    void sellRow(MainWindow& copy, int row) {
        inNextWindow<RecordSaleWindow>([](RecordSaleWindow& sale) {
            sale.controls().售价编辑框->setText(QStringLiteral("100"));
            QTest::mouseClick(sale.controls().按钮1, Qt::LeftButton);
            sale.close();
        });
        doubleClickRow(copy.StockGrid(), row);
    }
    void renameRow(MainWindow& copy, int row) {
        copy.StockGrid().GridSetCursorCell(row, 0);
        inNextWindow<ItemDetailsWindow>([](ItemDetailsWindow& details) {
            Ui::ItemDetailsWindow& ui = details.controls();
            QTest::mouseClick(ui.按钮修改, Qt::LeftButton);
            ui.名称编辑框->setText(QStringLiteral("红茶"));
            QTest::mouseClick(ui.按钮保存, Qt::LeftButton);
            details.close();
        });
        copy.OpenItemDetails();
    }

    std::unique_ptr<MainWindow> second;
};

struct StaleWriteCase {
    const char* name;
    std::function<void(MainWindow&)> write;
};

TEST_F(TwoCopiesTest, AWriteOnARecordThatTheOtherCopyDeletedLeavesTheItemEnteredSinceAlone) {
    const StaleWriteCase cases[] = {
        {"sale", [this](MainWindow& copy) { sellRow(copy, 3); }},
        {"details saved", [this](MainWindow& copy) { renameRow(copy, 3); }},
        {"deletion", [this](MainWindow& copy) { deleteRow(copy, 3); }},
    };
    for (const StaleWriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        // The first copy deletes the newest item and enters another; the second copy's list
        // still shows the deleted one on its row 3.
        deleteRow(first(), 3);
        enterItem(first(), QStringLiteral("7"));
        const Rows entered = file->rows(ShopSchema::StockTable);
        ASSERT_EQ(entered.size(), 3u);
        ASSERT_EQ(entered[2][0], "7");
        ASSERT_EQ(second->StockGrid().GridGetCellData(3, 0), "N2");

        c.write(*second);
        EXPECT_EQ(file->rows(ShopSchema::StockTable), entered);
        EXPECT_EQ(file->count(ShopSchema::SalesTable), 0);
    }
}

TEST_F(TwoCopiesTest, ItemsEnteredByBothCopiesAreAllKept) {
    enterItem(first(), QStringLiteral("7"));
    enterItem(*second, QStringLiteral("8"));
    enterItem(first(), QStringLiteral("9"));
    const Rows rows = file->rows(ShopSchema::StockTable);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[3][0], "7");
    EXPECT_EQ(rows[4][0], "8");
    EXPECT_EQ(rows[5][0], "9");
    // Each list shows what it held and what its copy entered.
    EXPECT_EQ(second->StockGrid().GridGetCellData(4, 0), "8");
    EXPECT_EQ(second->StockGrid().GridGetCellData(5, 0), "");
}

}  // namespace
