#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "AddItemWindow.h"
#include "FaultChecks.h"
#include "ItemDetailsWindow.h"
#include "MainWindowFixture.h"
#include "RecordSaleWindow.h"
#include "ShopGrid.h"
#include "ShopSchema.h"
#include "ui_AddItemWindow.h"
#include "ui_ItemDetailsWindow.h"
#include "ui_MainWindow.h"
#include "ui_RecordSaleWindow.h"

namespace {

using Row = std::vector<QString>;

constexpr int MostAttempts = 1000;
constexpr int InitialStock = 1000000;
const QString DateText = QStringLiteral("2013年1月1日");

// The texts of the i-th attempt: each longer than the one before.
QString NameOf(int attempt) {
    return QStringLiteral("货物") + QString(attempt * 100, u'x');
}

class DiskFullTest : public MainWindowFixture {
protected:
    // A new file and main window, for each case of a table.
    void start() {
        useNewFile();
        file->addStock({"A1", "茶杯", "30", QString::number(InitialStock),
                        QString::number(30 * InitialStock), DateText, "chb", "大号"});
        file->addNumberedSales(5);
        openMainWindow();
        // The file may not grow by a single page: the disk is full.
        SQLite::Database& db = window->Connection().database();
        const int pages = db.execAndGet("PRAGMA page_count").getInt();
        db.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages).toStdString());
    }

    void enterItem(int attempt) {
        inNextWindow<AddItemWindow>([attempt](AddItemWindow& entry) {
            Ui::AddItemWindow& ui = entry.controls();
            Paste(ui.货号编辑框, QStringLiteral("E%1").arg(attempt));
            Paste(ui.名称编辑框, NameOf(attempt));
            Paste(ui.单价编辑框, QStringLiteral("2"));
            Paste(ui.数量编辑框, QStringLiteral("3"));
            ui.日期框1->setDate(QDate(2013, 1, 1));
            QTest::mouseClick(ui.添加按钮, Qt::LeftButton);
        });
        clickToolbarEntry(ToolbarEntry::AddItem);
    }
    void sellOne(int attempt) {
        inNextWindow<RecordSaleWindow>([attempt](RecordSaleWindow& sale) {
            Paste(sale.controls().数量编辑框, QStringLiteral("1"));
            Paste(sale.controls().售价编辑框, QString::number(40 + attempt));
            QTest::mouseClick(sale.controls().按钮1, Qt::LeftButton);
        });
        doubleClickRow(window->StockGrid(), 1);
    }
    void renameItem(int attempt) {
        window->StockGrid().GridSetCursorCell(1, 0);
        inNextWindow<ItemDetailsWindow>([attempt](ItemDetailsWindow& details) {
            QTest::mouseClick(details.controls().按钮修改, Qt::LeftButton);
            Paste(details.controls().名称编辑框, NameOf(attempt));
            QTest::mouseClick(details.controls().按钮保存, Qt::LeftButton);
        });
        window->OpenItemDetails();
    }

    // Every item entered is whole and in the order entered, the refused one is not there.
    void expectWholeItems(int refused) {
        const auto stock = file->rows(ShopSchema::StockTable);
        ASSERT_EQ(int(stock.size()), 1 + refused);
        for (int i = 0; i < refused; ++i)
            EXPECT_EQ(stock[1 + i], (Row{QStringLiteral("E%1").arg(i), NameOf(i), "2", "3", "6",
                                         DateText, "hw", "<null>"}))
                << i;
    }
    // The stock has gone down by exactly the quantities of the sales stored, each of them whole.
    void expectWholeSales(int refused) {
        const auto sales = file->rows(ShopSchema::SalesTable);
        ASSERT_EQ(int(sales.size()), 5 + refused);
        for (int i = 0; i < refused; ++i) {
            const Row& sale = sales[5 + i];
            EXPECT_EQ(Row(sale.begin(), sale.begin() + 5),
                      (Row{"A1", "茶杯", "30", "1", QString::number(40 + i)}));
            EXPECT_EQ(sale[5], QString::number(10 + i));
            EXPECT_NE(sale[6], "<null>");
            EXPECT_EQ(Row(sale.begin() + 7, sale.end()), (Row{"chb", "大号"}));
        }
        const Row stock = file->rows(ShopSchema::StockTable)[0];
        EXPECT_EQ(stock[3], QString::number(InitialStock - refused));
        EXPECT_EQ(stock[4], QString::number(30 * (InitialStock - refused)));
    }
    // The name is the last one saved, whole.
    void expectWholeName(int refused) {
        EXPECT_EQ(file->rows(ShopSchema::StockTable)[0][1],
                  refused == 0 ? QStringLiteral("茶杯") : NameOf(refused - 1));
    }
};

struct FullCase {
    const char* name;
    // The attempt-th save of ever more data.
    std::function<void(int attempt)> save;
    // What the file holds when the attempt-th save was the first to be refused.
    std::function<void(int refused)> expectWhole;
};

// Saves go on until the file cannot grow: the refused save says that the disk is full, stores
// nothing of itself, and leaves every earlier save whole.
TEST_F(DiskFullTest, TheFirstSaveThatDoesNotFitSaysSoAndNothingIsHalfWritten) {
    const FullCase cases[] = {
        {"entering items", [this](int i) { enterItem(i); }, [this](int i) { expectWholeItems(i); }},
        {"recording sales", [this](int i) { sellOne(i); }, [this](int i) { expectWholeSales(i); }},
        {"renaming an item", [this](int i) { renameItem(i); },
         [this](int i) { expectWholeName(i); }},
    };
    for (const FullCase& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        int refused = -1;
        for (int attempt = 0; attempt < MostAttempts && refused < 0; ++attempt) {
            boxes->clear();
            c.save(attempt);
            for (const MessageBoxSeam::Box& box : boxes->asked())
                if (box.text.contains(file->path())) refused = attempt;
        }
        ASSERT_GE(refused, 0) << "the file never filled up";
        const QString refusal = boxes->asked().back().text;
        EXPECT_TRUE(refusal.contains(QStringLiteral("磁盘已满"))) << refusal.toStdString();
        EXPECT_EQ(IntegrityCheck(file->path()), "ok");
        c.expectWhole(refused);
    }
}

}  // namespace
