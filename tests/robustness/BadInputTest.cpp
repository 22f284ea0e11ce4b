#include <gtest/gtest.h>

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdint>
#include <functional>

#include "AddItemWindow.h"
#include "FaultChecks.h"
#include "ItemDetailsWindow.h"
#include "MainWindowFixture.h"
#include "ProfitWindow.h"
#include "RecordSaleWindow.h"
#include "ShopGrid.h"
#include "ShopSchema.h"
#include "ui_AddItemWindow.h"
#include "ui_ItemDetailsWindow.h"
#include "ui_MainWindow.h"
#include "ui_ProfitWindow.h"
#include "ui_RecordSaleWindow.h"

namespace {

using Row = std::vector<QString>;

constexpr std::int64_t InitialStock = 1000000;
const QString DateText = QStringLiteral("2013年1月1日");

// A text that no box should choke on, and the integer that it spells in an integer box: its
// leading integer, held within the 32-bit bounds.
struct BadText {
    const char* name;
    QString text;
    std::int64_t integer;
};

const BadText BadTexts[] = {
    {"past 32 bits", QStringLiteral("99999999999"), 2147483647},
    {"past 32 bits below zero", QStringLiteral("-99999999999"), -2147483648LL},
    {"10,000 characters", QString(5000, u'茶') + QString(5000, u'7'), 0},
    {"outside GBK", QStringLiteral("杯😀x"), 0},
    {"control characters",
     QStringLiteral("a\tb\x01"
                    "c"),
     0},
    {"quotes", QStringLiteral("O'Neil\"大\""), 0},
    {"wildcards", QStringLiteral("100%_a"), 100},
    {"a lone percent sign", QStringLiteral("%"), 0},
    {"a lone underscore", QStringLiteral("_"), 0},
    {"backslashes", QStringLiteral("C:\\a\\\\b"), 0},
    {"text after a number", QStringLiteral("12个"), 12},
};

std::string Name(const BadText& bad) {
    return bad.name;
}

class BadInputTest : public MainWindowFixture {
protected:
    MainWindow& open() { return openMainWindow(); }
    Ui::MainWindow& ui() { return window->controls(); }
    // Number and name of every row that the list shows.
    static std::vector<Row> Shown(ShopGrid& grid) {
        std::vector<Row> rows;
        for (int row = 1; row <= 20; ++row)
            if (!grid.GridGetCellData(row, 0).isEmpty())
                rows.push_back({grid.GridGetCellData(row, 0), grid.GridGetCellData(row, 1)});
        return rows;
    }
    // Number and name of the records of a table whose `field` passes `test`.
    std::vector<Row> Holding(const QString& table, int field,
                             const std::function<bool(const QString&)>& test) {
        std::vector<Row> rows;
        for (const Row& row : file->rows(table))
            if (test(row[field])) rows.push_back({row[0], row[1]});
        return rows;
    }
    // One stock and one sales record of each bad text, in every text field; the profit of the
    // i-th sale is 2^i, so that a sum tells which sales were added up.
    void addBadRecords() {
        for (std::size_t i = 0; i < std::size(BadTexts); ++i) {
            const QString& t = BadTexts[i].text;
            file->addStock({t, t, t, "1", "1", DateText, t, t});
            file->addSales({t, t, t, "1", t, QString::number(1 << i), DateText, t, t});
        }
    }
};

TEST_F(BadInputTest, TheEntryWindowStoresEveryTextAsTypedAndHoldsQuantitiesInBounds) {
    open();
    inNextWindow<AddItemWindow>([](AddItemWindow& entry) {
        Ui::AddItemWindow& controls = entry.controls();
        controls.日期框1->setDate(QDate(2013, 1, 1));
        for (const BadText& bad : BadTexts) {
            for (QLineEdit* box : {controls.货号编辑框, controls.名称编辑框, controls.型号编辑框,
                                   controls.单价编辑框, controls.数量编辑框}) {
                Paste(box, bad.text);
                EXPECT_EQ(box->text(), bad.text)
                    << Name(bad) << " " << box->objectName().toStdString();
            }
            QTest::mouseClick(controls.添加按钮, Qt::LeftButton);
        }
    });
    clickToolbarEntry(ToolbarEntry::AddItem);
    EXPECT_TRUE(boxes->asked().empty());

    const auto stock = file->rows(ShopSchema::StockTable);
    ASSERT_EQ(stock.size(), std::size(BadTexts));
    for (std::size_t i = 0; i < stock.size(); ++i) {
        const BadText& bad = BadTexts[i];
        SCOPED_TRACE(bad.name);
        EXPECT_EQ(stock[i][0], bad.text);
        EXPECT_EQ(stock[i][1], bad.text);
        EXPECT_EQ(stock[i][2], bad.text);
        EXPECT_EQ(stock[i][3], QString::number(bad.integer));
        EXPECT_EQ(stock[i][5], DateText);
        EXPECT_EQ(stock[i][7], bad.text);
        EXPECT_EQ(window->StockGrid().GridGetCellData(int(i) + 1, 1), bad.text);
    }
    EXPECT_EQ(IntegrityCheck(file->path()), "ok");
}

TEST_F(BadInputTest, TheDetailsWindowStoresEveryTextAsTypedAndHoldsQuantitiesInBounds) {
    file->addStock({"A1", "茶杯", "30", "5", "150", DateText, "chb", "大号"});
    open();
    // What the window shows of the record saved before: number, name, model, price, quantity.
    Row shown = {"A1", QStringLiteral("茶杯"), QStringLiteral("大号"), "30", "5"};
    for (const BadText& bad : BadTexts) {
        SCOPED_TRACE(bad.name);
        window->StockGrid().GridSetCursorCell(1, 0);
        inNextWindow<ItemDetailsWindow>([&](ItemDetailsWindow& details) {
            Ui::ItemDetailsWindow& controls = details.controls();
            EXPECT_EQ((Row{controls.货号编辑框->text(), controls.名称编辑框->text(),
                           controls.型号编辑框->text(), controls.进价编辑框->text(),
                           controls.数量编辑框->text()}),
                      shown);
            QTest::mouseClick(controls.按钮修改, Qt::LeftButton);
            for (QLineEdit* box : {controls.货号编辑框, controls.名称编辑框, controls.型号编辑框,
                                   controls.进价编辑框, controls.数量编辑框})
                Paste(box, bad.text);
            QTest::mouseClick(controls.按钮保存, Qt::LeftButton);
        });
        window->OpenItemDetails();
        const Row stored = file->rows(ShopSchema::StockTable).at(0);
        EXPECT_EQ(Row(stored.begin(), stored.begin() + 4),
                  (Row{bad.text, bad.text, bad.text, QString::number(bad.integer)}));
        EXPECT_EQ(stored[7], bad.text);
        EXPECT_EQ(window->StockGrid().GridGetCellData(1, 0), bad.text);
        shown = {bad.text, bad.text, bad.text, bad.text, QString::number(bad.integer)};
    }
    EXPECT_EQ(IntegrityCheck(file->path()), "ok");
}

// Both boxes of the sale window get the bad text: a quantity in stock sells, with the amount
// stored as typed; any other quantity is refused and nothing is stored.
TEST_F(BadInputTest, TheSaleWindowSellsOnlyAQuantityInStockAndStoresTheAmountAsTyped) {
    file->addStock({"A1", "茶杯", "30", QString::number(InitialStock),
                    QString::number(30 * InitialStock), DateText, "chb", "大号"});
    open();
    std::int64_t onHand = InitialStock;
    std::size_t sales = 0;
    for (const BadText& bad : BadTexts) {
        SCOPED_TRACE(bad.name);
        boxes->clear();
        inNextWindow<RecordSaleWindow>([&](RecordSaleWindow& sale) {
            Paste(sale.controls().数量编辑框, bad.text);
            Paste(sale.controls().售价编辑框, bad.text);
            QTest::mouseClick(sale.controls().按钮1, Qt::LeftButton);
        });
        doubleClickRow(window->StockGrid(), 1);
        const bool sells = bad.integer >= 1 && bad.integer <= onHand;
        ASSERT_EQ(boxes->asked().size(), 1u);
        EXPECT_EQ(boxes->asked()[0].text == QStringLiteral("记录已登记"), sells)
            << boxes->asked()[0].text.toStdString();
        if (sells) {
            onHand -= bad.integer;
            ++sales;
            const Row sale = file->rows(ShopSchema::SalesTable).back();
            EXPECT_EQ(sale[3], QString::number(bad.integer));
            EXPECT_EQ(sale[4], bad.text);
        }
        EXPECT_EQ(file->rows(ShopSchema::StockTable)[0][3], QString::number(onHand));
        EXPECT_EQ(file->rows(ShopSchema::SalesTable).size(), sales);
    }
    EXPECT_EQ(IntegrityCheck(file->path()), "ok");
}

// The four search boxes and the two page boxes: a search finds exactly the records that hold
// the text (the number boxes the whole item number, the initials boxes a part of the initials);
// a page box with a text that spells no page leaves its list as it is.
TEST_F(BadInputTest, SearchesFindExactlyTheRecordsThatHoldTheText) {
    addBadRecords();
    open();
    const struct {
        QLineEdit* box;
        bool onEnter;
        ShopGrid& grid;
        QString table;
        int field;
        bool whole;
    } searches[] = {
        {ui().编辑框货号库存, true, window->StockGrid(), ShopSchema::StockTable, 0, true},
        {ui().编辑框货号销售, true, window->SalesGrid(), ShopSchema::SalesTable, 0, true},
        {ui().编辑框货名存货, false, window->StockGrid(), ShopSchema::StockTable, 6, false},
        {ui().编辑框货名已售, false, window->SalesGrid(), ShopSchema::SalesTable, 7, false},
    };
    for (const BadText& bad : BadTexts) {
        SCOPED_TRACE(bad.name);
        for (const auto& search : searches) {
            Paste(search.box, bad.text);
            if (search.onEnter) QTest::keyClick(search.box, Qt::Key_Return);
            const auto holds = [&](const QString& field) {
                return search.whole ? field == bad.text : field.contains(bad.text);
            };
            EXPECT_EQ(Shown(search.grid), Holding(search.table, search.field, holds))
                << search.box->objectName().toStdString();
        }
        const int stockPage = window->StockCurrentPage();
        const int salesPage = window->SalesCurrentPage();
        for (QLineEdit* pageBox : {ui().编辑框第页1, ui().编辑框第页2}) {
            Paste(pageBox, bad.text);
            QTest::keyClick(pageBox, Qt::Key_Return);
        }
        EXPECT_EQ(window->StockCurrentPage(), stockPage);
        EXPECT_EQ(window->SalesCurrentPage(), salesPage);
    }
    EXPECT_TRUE(boxes->asked().empty());
}

// The profit window's three boxes: the query adds up exactly the sales whose number, name and
// model each hold the text.
TEST_F(BadInputTest, TheProfitByItemAddsUpExactlyTheSalesThatHoldTheText) {
    addBadRecords();
    open();
    for (const BadText& bad : BadTexts) {
        SCOPED_TRACE(bad.name);
        boxes->clear();
        inNextWindow<ProfitWindow>([&](ProfitWindow& profit) {
            for (QLineEdit* box : {profit.controls().货号编辑框, profit.controls().名称编辑框,
                                   profit.controls().型号编辑框})
                Paste(box, bad.text);
            QTest::mouseClick(profit.controls().按钮1, Qt::LeftButton);
        });
        clickToolbarEntry(ToolbarEntry::Profit);
        std::int64_t sum = 0;
        for (const Row& sale : file->rows(ShopSchema::SalesTable))
            if (sale[0].contains(bad.text) && sale[1].contains(bad.text) &&
                sale[8].contains(bad.text))
                sum += sale[5].toLongLong();
        ASSERT_EQ(boxes->asked().size(), 1u);
        EXPECT_EQ(boxes->asked()[0].text, QStringLiteral("对应货物利润为%1元").arg(sum));
        EXPECT_EQ(window->CurrentPage(), SalesPage);
    }
}

}  // namespace
