/*
 * Checks the window that records a sale from the stock list. Double-clicking a stock row opens it;
 * the date, quantity and amount are entered there and 按钮1 stores the sale, which must lower the
 * quantity and total of that stock record and append a sales record with the profit. The tests
 * compare three places: the tables as read from the file, the lists in the main window and the
 * messages in `boxes`. Later tests change or lock the file between opening and pressing, because
 * the sale has to work from the file's state at the press and must be stored as a whole or not at
 * all.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "MainWindowFixture.h"
#include "RecordSaleWindow.h"
#include "RecordSetOpen.h"
#include "Selections.h"
#include "ShopGrid.h"
#include "ShopSchema.h"
#include "TestView.h"
#include "ui_MainWindow.h"
#include "ui_RecordSaleWindow.h"

namespace {

using Row = std::vector<QString>;

const QString Stored = QStringLiteral("记录已登记");
const QString NoQuantity = QStringLiteral("请输入商品数量");
const QString TooMany = QStringLiteral("本商品库存不足,请核实!");
// Used for a stored sale, for a missing quantity and for a failed store; a sale beyond the stock
// on hand has the title below instead.
const QString InfoTitle = QStringLiteral("提示信息:");
const QString StockTitle = QStringLiteral("温馨提示:");

// Fields in the order of the stock table: number, name, purchase price, quantity, total, date,
// initials, model. Tests change them by index: 2 is the price, 3 the quantity, 4 the total (30 × 5
// = 150) and 7 the model.
const Row CupStock = {"A1", "茶杯", "30", "5", "150", "2013年1月1日", "chb", "大号"};
const QDateTime SaleTime(QDate(2014, 3, 5), QTime(15, 30));

// The fields as the file holds them: an empty text is Null.
Row AsStored(Row fields) {
    // Works on its own copy of the row, so the caller can still enter the original with its empty
    // texts.
    for (QString& field : fields)
        if (field.isEmpty()) field = QStringLiteral("<null>");
    return fields;
}

// Types the quantity and the amount over what the boxes hold and presses "确定".
void Press(RecordSaleWindow& sale, const QString& quantity, const QString& amount) {
    Ui::RecordSaleWindow& ui = sale.controls();
    // The quantity box opens with "1", which has to go before other digits are typed. An empty
    // `amount` types nothing and leaves the amount box empty.
    ui.数量编辑框->clear();
    QTest::keyClicks(ui.数量编辑框, quantity);
    ui.售价编辑框->clear();
    QTest::keyClicks(ui.售价编辑框, amount);
    QTest::mouseClick(ui.按钮1, Qt::LeftButton);
}

// Whether the window is still open once a close it asked for has taken effect.
bool StaysOpen(RecordSaleWindow& sale) {
    // Lets pending events run first; a window whose close is still queued would otherwise be taken
    // for one that stays.
    QCoreApplication::processEvents();
    return sale.isVisible();
}

class RecordSaleWindowTest : public MainWindowFixture {
protected:
    void open() { openMainWindow(); }
    // A new database file and main window, for each case of a table.
    void reopenOnNewFile() {
        useNewFile();
        // The messages of the case before would otherwise be counted, and the tests expect an
        // exact number of them.
        boxes->clear();
    }
    // Double-clicks `row` of the stock grid; `action` runs in the sale window while it is shown.
    void sellFromRow(int row, std::function<void(RecordSaleWindow&)> action) {
        sellFromRow(*window, row, std::move(action));
    }
    // The same in another main window.
    void sellFromRow(MainWindow& copy, int row, std::function<void(RecordSaleWindow&)> action) {
        // Registered before the double-click, which is what opens the window. The action has
        // finished when this returns, so callers may capture locals by reference and read them
        // afterwards.
        inNextWindow<RecordSaleWindow>(std::move(action));
        doubleClickRow(copy.StockGrid(), row);
    }
    Ui::MainWindow& ui() { return window->controls(); }
    // `index` counts records from 0, while grid rows count from 1: on the first page, grid row 1
    // is index 0. A missing record throws instead of giving an empty row.
    Row stockRow(int index) { return file->rows(ShopSchema::StockTable).at(index); }
    // Read from the file anew at each call, so a check sees what is stored and not what a list of
    // the main window shows.
    std::vector<Row> sales() { return file->rows(ShopSchema::SalesTable); }
    std::vector<MessageBoxSeam::Box> asked() { return boxes->asked(); }
};

TEST_F(RecordSaleWindowTest, OpensOnTheRecordOfTheCursorRow) {
    file->addNumberedStock(25);
    // Taken before the window opens. The date box must lie between this day and the day of the
    // check, so the test also holds when midnight passes in between.
    const QDate today = QDate::currentDate();
    open();
    // The list opens on page 2 of 2: row 3 shows record 22.
    sellFromRow(3, [&](RecordSaleWindow& sale) {
        Ui::RecordSaleWindow& controls = sale.controls();
        EXPECT_EQ(sale.windowTitle(), QStringLiteral("销售登记"));
        EXPECT_EQ(sale.size(), QSize(232, 285));
        EXPECT_EQ(controls.货号编辑框->text(), "N22");
        EXPECT_EQ(controls.名称编辑框->text(), QStringLiteral("货物22"));
        EXPECT_EQ(controls.型号编辑框->text(), "M22");
        for (QLineEdit* box : {controls.货号编辑框, controls.名称编辑框, controls.型号编辑框})
            EXPECT_FALSE(box->isEnabled());
        EXPECT_EQ(controls.数量编辑框->text(), "1");
        EXPECT_EQ(controls.售价编辑框->text(), "");
        EXPECT_GE(controls.日期框1->date(), today);
        EXPECT_LE(controls.日期框1->date(), QDate::currentDate());
        EXPECT_TRUE(controls.日期框1->hasFocus());

        // The focus goes round 日期框1, 按钮1, 售价编辑框, 数量编辑框.
        std::vector<QWidget*> chain;
        // Walks the focus chain once round from the date box. The chain also holds inner parts of
        // composite widgets and the disabled boxes, so only enabled children of the window itself
        // that accept Tab are collected.
        for (QWidget* w = controls.日期框1->nextInFocusChain(); w != controls.日期框1;
             w = w->nextInFocusChain())
            if (w->parentWidget() == &sale && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
                chain.push_back(w);
        EXPECT_EQ(chain, (std::vector<QWidget*>{controls.按钮1, controls.售价编辑框,
                                                controls.数量编辑框}));
        // Closing the window, here by Esc, records nothing.
        QTest::keyClick(&sale, Qt::Key_Escape);
        EXPECT_FALSE(sale.isVisible());
    });
    EXPECT_EQ(windows.opened(), std::vector<QString>{QStringLiteral("销售登记")});
    // Counted from 0: 20 records on page 1 and two rows before it on page 2 give position 22.
    EXPECT_EQ(window->StockRecords().currentPosition(), 22);
    EXPECT_EQ(file->count(ShopSchema::SalesTable), 0);
    // Record 22 was entered with a quantity of 22 and still has it.
    EXPECT_EQ(stockRow(22)[3], "22");
    EXPECT_TRUE(asked().empty());

    // On page 1 the same row number is another record.
    QTest::mouseClick(ui().按钮首页1, Qt::LeftButton);
    QString shown;
    sellFromRow(4, [&](RecordSaleWindow& sale) { shown = sale.controls().货号编辑框->text(); });
    // Row 4 of page 1 is position 3, so the page counts in finding the record, not the row alone.
    EXPECT_EQ(shown, "N3");
}

TEST_F(RecordSaleWindowTest, ValuesLongerThanTheirBoxesShowFromTheirStart) {
    file->addStock({"ITEM-NUMBER-0031", "景德镇青花瓷茶杯大号礼盒装", "30", "5", "150",
                    "2013年1月1日", "jdz", "MODEL-XL-2024-GIFTBOX"});
    open();
    sellFromRow(1, [&](RecordSaleWindow& sale) {
        Ui::RecordSaleWindow& controls = sale.controls();
        for (QLineEdit* box : {controls.货号编辑框, controls.名称编辑框, controls.型号编辑框})
            EXPECT_TRUE(ShowsItsStart(*box));
    });
    // The checks above run inside the window; had none opened, they would have been skipped
    // without a failure.
    EXPECT_EQ(windows.opened().size(), 1u);
}

struct QuantityCase {
    const char* stock;  // "" stores Null
    const char* quantity;
    bool pasted;      // put into the box as a whole instead of typed key by key
    QString message;  // empty when the sale is recorded
    // What the stock goes down by, which can differ from the text typed; 0 when the sale is
    // refused.
    int sold;
};

TEST_F(RecordSaleWindowTest, QuantityIsCheckedAgainstTheStockOnHand) {
    // The quantity is the whole number that the text starts with: "3-1" sells 3 and "2.9" sells 2.
    // The long numbers lie beyond a 32-bit integer and must keep their sense: the positive one is
    // too many, not a wrapped small value, and the negative one is no quantity. Zero and Null
    // stock both have nothing to sell.
    const QuantityCase cases[] = {
        {"5", "5", false, {}, 5},
        {"5", "6", false, TooMany, 0},
        {"0", "1", false, TooMany, 0},
        {"", "1", false, TooMany, 0},
        {"5", "-2", false, NoQuantity, 0},
        {"5", "0", false, NoQuantity, 0},
        {"5", "-0", false, NoQuantity, 0},
        {"5", "", false, NoQuantity, 0},
        {"5", "3-1", false, {}, 3},
        {"5", "2.9", true, {}, 2},
        {"5", "99999999999", false, TooMany, 0},
        {"5", "-99999999999", false, NoQuantity, 0},
    };
    for (const QuantityCase& c : cases) {
        SCOPED_TRACE(std::string("stock ") + c.stock + ", quantity " + c.quantity);
        reopenOnNewFile();
        Row item = CupStock;
        item[3] = c.stock;
        file->addStock(item);
        open();
        bool staysOpen = false;
        sellFromRow(1, [&](RecordSaleWindow& sale) {
            Ui::RecordSaleWindow& controls = sale.controls();
            QTest::keyClicks(controls.售价编辑框, "100");
            controls.数量编辑框->clear();
            // Inserting puts the text in without key events, so it can hold what typing might not
            // produce.
            if (c.pasted)
                controls.数量编辑框->insert(c.quantity);
            else
                QTest::keyClicks(controls.数量编辑框, c.quantity);
            // Makes sure that the box took the text unchanged; otherwise the case would test
            // another quantity than it names.
            EXPECT_EQ(controls.数量编辑框->text(), c.quantity);
            QTest::mouseClick(controls.按钮1, Qt::LeftButton);
            staysOpen = StaysOpen(sale);
        });
        ASSERT_EQ(asked().size(), 1u);
        if (c.message.isEmpty()) {
            EXPECT_EQ(asked()[0].text, Stored);
            EXPECT_EQ(asked()[0].flags, 0);
            EXPECT_EQ(asked()[0].title, InfoTitle);
            EXPECT_FALSE(staysOpen);
            // The recorded cases all start from a stock of 5 at a price of 30. For "3-1" this
            // leaves 2 in stock with a total of 60.
            const int left = 5 - c.sold;
            EXPECT_EQ(stockRow(0)[3], QString::number(left));
            EXPECT_EQ(stockRow(0)[4], QString::number(30 * left));
            ASSERT_EQ(sales().size(), 1u);
            EXPECT_EQ(sales()[0][3], QString::number(c.sold));
            // The main window's list must follow the file without being reopened.
            EXPECT_EQ(window->StockGrid().GridGetCellData(1, 3), QString::number(left));
        } else {
            EXPECT_EQ(asked()[0].text, c.message);
            EXPECT_EQ(asked()[0].flags, 64);
            EXPECT_EQ(asked()[0].title, c.message == TooMany ? StockTitle : InfoTitle);
            EXPECT_TRUE(staysOpen);
            // A refusal leaves the whole record as entered, including its total of 150, which is
            // not recalculated even where the quantity is 0.
            EXPECT_EQ(stockRow(0), AsStored(item));
            EXPECT_TRUE(sales().empty());
        }
    }
}

// One sale from a stock of 5, with the quantity and total it leaves and the sales record it
// creates. In the expected records "<null>" stands for Null.
struct SaleCase {
    const char* unitPrice;
    const char* model;  // "" stores Null
    const char* quantity;
    const char* amount;
    const char* stockLeft;
    const char* totalLeft;
    Row sale;
};

TEST_F(RecordSaleWindowTest, StoresTheSaleWithItsProfit) {
    // clang-format off
    const SaleCase cases[] = {
        {"30", "大号", "2", "100", "3", "90",
         {"A1", "茶杯", "30", "2", "100", "40", "2014年3月5日", "chb", "大号"}},
        {"30", "大号", "2", "", "3", "90",
         {"A1", "茶杯", "30", "2", "<null>", "-60", "2014年3月5日", "chb", "大号"}},
        {"30", "", "3", "100", "2", "60",
         {"A1", "茶杯", "30", "3", "100", "10", "2014年3月5日", "chb", "<null>"}},
        // A price that is not a number counts 0 and is copied as it is.
        {"abc", "大号", "2", "100", "3", "0",
         {"A1", "茶杯", "abc", "2", "100", "100", "2014年3月5日", "chb", "大号"}},
    };
    // clang-format on
    for (const SaleCase& c : cases) {
        SCOPED_TRACE(std::string(c.unitPrice) + " " + c.quantity + " " + c.amount);
        reopenOnNewFile();
        Row item = CupStock;
        item[2] = c.unitPrice;
        item[7] = c.model;
        file->addStock(item);
        open();
        sellFromRow(1, [&](RecordSaleWindow& sale) {
            // The time of day in the date box is not part of the sale date.
            sale.controls().日期框1->setDateTime(SaleTime);
            Press(sale, c.quantity, c.amount);
        });
        ASSERT_EQ(sales().size(), 1u);
        // The profit is the amount less price times quantity: 100 - 30 × 2 = 40. An empty amount
        // is stored as Null but counts 0, giving -60, and the price "abc" counts 0, giving 100.
        EXPECT_EQ(sales()[0], c.sale);
        const Row stock = stockRow(0);
        EXPECT_EQ(stock[3], c.stockLeft);
        // The total is the price times what is left: 30 × 3 = 90, and 0 for the price that is not
        // a number.
        EXPECT_EQ(stock[4], c.totalLeft);
        // Everything else of the stock record stays.
        Row unchanged = AsStored(item);
        unchanged[3] = stock[3];
        unchanged[4] = stock[4];
        EXPECT_EQ(stock, unchanged);
        ASSERT_EQ(asked().size(), 1u);
        EXPECT_EQ(asked()[0].text, Stored);
    }
}

TEST_F(RecordSaleWindowTest, ASaleJoinsTheEndOfASalesSearchResult) {
    file->addStock(CupStock);
    file->addNumberedSales(3);
    open();
    // Puts a search result of one record behind the sales list. The page count and then the grid
    // are renewed by hand, since the test opens the record set directly instead of through a
    // window.
    RecordSetOpen(window->SalesRecords(), SalesNumberSelection(QStringLiteral("S1")));
    window->RecountSalesPages();
    window->FillSalesPage();
    ASSERT_EQ(RecordSetRecordCount(window->SalesRecords()), 1);

    sellFromRow(1, [](RecordSaleWindow& sale) { Press(sale, "1", "40"); });
    // A1 does not match the search for S1 and is listed all the same, so the new record joins the
    // open selection without the search being run again.
    EXPECT_EQ(RecordSetRecordCount(window->SalesRecords()), 2);
    EXPECT_EQ(window->SalesGrid().GridGetCellData(1, 0), "S1");
    EXPECT_EQ(window->SalesGrid().GridGetCellData(2, 0), "A1");
    EXPECT_EQ(window->SalesGrid().GridGetCellData(2, 3), "1");
    // The file holds the three numbered sales and the new one; the search narrowed the list only.
    ASSERT_EQ(sales().size(), 4u);
    EXPECT_EQ(sales()[3][0], "A1");
}

TEST_F(RecordSaleWindowTest, BothListsEndOnTheirLastPage) {
    file->addNumberedStock(45);
    file->addNumberedSales(45);
    open();
    // Both lists are put on page 1 first, so that ending on page 3 can only come from the sale.
    QTest::mouseClick(ui().按钮首页1, Qt::LeftButton);
    QTest::mouseClick(ui().按钮首页2, Qt::LeftButton);

    // Row 3 of page 1 is N2, two in stock at 10 each.
    sellFromRow(3, [](RecordSaleWindow& sale) { Press(sale, "1", "15"); });
    EXPECT_EQ(ui().编辑框第页1->text(), "3");
    EXPECT_EQ(ui().编辑框第页2->text(), "3");
    EXPECT_EQ(ui().编辑框共页2->text(), "3");
    // 45 records fill pages of 20, 20 and 5, so page 3 begins with N40. The sale itself concerned
    // N2, which is not on that page.
    EXPECT_EQ(window->StockGrid().GridGetCellData(1, 0), "N40");
    // The new sale is number 46, and 46 - 40 = 6 gives its row on page 3.
    EXPECT_EQ(window->SalesGrid().GridGetCellData(6, 0), "N2");
    EXPECT_EQ(window->SalesGrid().GridGetCellData(6, 3), "1");
    EXPECT_EQ(window->CurrentPage(), 0);
    EXPECT_EQ(stockRow(2)[3], "1");
    EXPECT_EQ(stockRow(2)[4], "10");
    ASSERT_EQ(sales().size(), 46u);
    // The amount of 15 less one piece at 10.
    EXPECT_EQ(sales()[45][5], "5");
}

TEST_F(RecordSaleWindowTest, ACorrectedQuantityIsRecordedOnce) {
    file->addStock(CupStock);
    open();
    sellFromRow(1, [](RecordSaleWindow& sale) {
        // 9 exceeds the stock of 5 and is refused, but the window stays open, so the second press
        // goes to the same window with the corrected quantity.
        Press(sale, "9", "100");
        Press(sale, "2", "100");
    });
    ASSERT_EQ(asked().size(), 2u);
    EXPECT_EQ(asked()[0].text, TooMany);
    EXPECT_EQ(asked()[1].text, Stored);
    ASSERT_EQ(sales().size(), 1u);
    EXPECT_EQ(sales()[0][3], "2");
    EXPECT_EQ(stockRow(0)[3], "3");
}

TEST_F(RecordSaleWindowTest, OnlyARecordRowOpensTheWindow) {
    file->addNumberedStock(3);
    open();
    ShopGrid& grid = window->StockGrid();
    // Three records fill rows 1 to 3, so row 5 is empty and has nothing to sell.
    doubleClickRow(grid, 5);
    EXPECT_TRUE(windows.opened().empty());

    QString shown;
    // Receives the dialog as a plain QDialog; the cast is unchecked and relies on the stock list
    // opening a RecordSaleWindow, which the window name below confirms.
    windows.whenOpened([&](QDialog& dialog) {
        shown = static_cast<RecordSaleWindow&>(dialog).controls().货号编辑框->text();
    });
    doubleClickRow(grid, 2);
    EXPECT_EQ(windows.opened(), std::vector<QString>{QStringLiteral("销售登记")});
    EXPECT_EQ(shown, "N1");
    doubleClickRow(grid, 5);
    EXPECT_EQ(windows.opened().size(), 1u);
}

// Two copies of the program on one file, each with its own snapshot of the stock list.
TEST_F(RecordSaleWindowTest, TwoCopiesOfTheProgramLoseNoSale) {
    Row item = CupStock;
    item[3] = "10";
    item[4] = "300";
    file->addStock(item);
    open();
    // Opened before the first sale, so that its list is filled with the quantity 10 and becomes
    // outdated when the other copy sells.
    MainWindow otherCopy(file->path());
    otherCopy.show();

    // This copy sells 2; the other, whose list still shows 10, sells 3 of what is left.
    sellFromRow(1, [](RecordSaleWindow& sale) { Press(sale, "2", "100"); });
    // The precondition of this step: the list must still show the old quantity, or the sale would
    // not start from outdated figures.
    ASSERT_EQ(otherCopy.StockGrid().GridGetCellData(1, 3), "10");
    sellFromRow(otherCopy, 1, [](RecordSaleWindow& sale) { Press(sale, "3", "100"); });
    // 10 - 2 - 3 = 5. Working from the 10 in its own list, the second copy would have written 7
    // and undone the first sale.
    EXPECT_EQ(stockRow(0)[3], "5");
    EXPECT_EQ(stockRow(0)[4], "150");
    ASSERT_EQ(sales().size(), 2u);
    EXPECT_EQ(sales()[1][3], "3");
    EXPECT_EQ(otherCopy.StockGrid().GridGetCellData(1, 3), "5");

    // This copy's list shows 8: 6 are too many for the 5 in the file. The window stays, and
    // the quantity corrected to what is left is sold.
    boxes->clear();
    // Outdated in turn: 8 is what this copy left after its own sale. A check against the list
    // would let 6 pass; the file has 5.
    ASSERT_EQ(window->StockGrid().GridGetCellData(1, 3), "8");
    const std::vector<Row> stockBefore = file->rows(ShopSchema::StockTable);
    sellFromRow(1, [&](RecordSaleWindow& sale) {
        Press(sale, "6", "100");
        // An ASSERT inside the action leaves only the action, not the test, so the number of
        // messages is checked once more after the window has closed.
        ASSERT_EQ(asked().size(), 1u);
        EXPECT_EQ(asked()[0].text, TooMany);
        EXPECT_EQ(asked()[0].flags, 64);
        EXPECT_EQ(asked()[0].title, StockTitle);
        EXPECT_TRUE(StaysOpen(sale));
        EXPECT_EQ(file->rows(ShopSchema::StockTable), stockBefore);
        EXPECT_EQ(sales().size(), 2u);
        Press(sale, "5", "100");
    });
    ASSERT_EQ(asked().size(), 2u);
    EXPECT_EQ(asked()[1].text, Stored);
    EXPECT_EQ(stockRow(0)[3], "0");
    EXPECT_EQ(stockRow(0)[4], "0");
    ASSERT_EQ(sales().size(), 3u);
    EXPECT_EQ(sales()[2][3], "5");
}

// A change of the file while the sale window is open, and what the sale must then lead to.
struct MeanwhileCase {
    const char* name;
    // What another program does to the file between the window's opening and "确定".
    std::string change;
    const char* quantity;
    // The quantity and total that the item is left with, and the new sales record; none when
    // the sale is refused.
    const char* stockLeft;
    // Null together with stockLeft for a refused sale; the test looks at stockLeft alone to tell
    // the two outcomes apart.
    const char* totalLeft;
    Row sale;
};

TEST_F(RecordSaleWindowTest, TheSaleWorksFromWhatTheFileHoldsAtTheMomentOfTheSale) {
    // B is the second of two records, so deleting it frees the highest key, 2, which the last case
    // gives to different goods. Finding the record by its key alone would then sell D in place of
    // B.
    const std::string deleteItem = "DELETE FROM 存货记录 WHERE 货号 = 'B';";
    // clang-format off
    const MeanwhileCase cases[] = {
        {"sold from meanwhile", "UPDATE 存货记录 SET 数量 = 3 WHERE 货号 = 'B'", "2", "1", "30",
         {"B", "茶杯", "30", "2", "100", "40", "2014年3月5日", "chb", "大号"}},
        // The new total and the initials are the file's; the cost is the one shown on opening.
        {"price and initials changed meanwhile",
         "UPDATE 存货记录 SET 进价 = '40', 首字母 = 'cb' WHERE 货号 = 'B'", "2", "3", "120",
         {"B", "茶杯", "30", "2", "100", "40", "2014年3月5日", "cb", "大号"}},
        {"too few left", "UPDATE 存货记录 SET 数量 = 1 WHERE 货号 = 'B'", "2", nullptr, nullptr, {}},
        {"no quantity left", "UPDATE 存货记录 SET 数量 = NULL WHERE 货号 = 'B'", "1", nullptr,
         nullptr, {}},
        {"item deleted", deleteItem, "1", nullptr, nullptr, {}},
        // The last record deleted, its key goes to the next one entered.
        {"item deleted and another entered under its key",
         deleteItem + "INSERT INTO 存货记录 VALUES (2, 'D', '勺', '5', 9, '45', "
                      "'2013年1月1日', 's', NULL)",
         "1", nullptr, nullptr, {}},
    };
    // clang-format on
    for (const MeanwhileCase& c : cases) {
        SCOPED_TRACE(c.name);
        reopenOnNewFile();
        file->addStock({"A", "碗", "10", "5", "50", "2013年1月1日", "w", ""});
        file->addStock({"B", "茶杯", "30", "5", "150", "2013年1月1日", "chb", "大号"});
        open();
        std::vector<Row> stockBefore;
        bool staysOpen = false;
        sellFromRow(2, [&](RecordSaleWindow& sale) {
            sale.controls().日期框1->setDateTime(SaleTime);
            file->open().exec(c.change);
            // Read after the change, so the checks below cover what the sale itself does and not
            // what the other program did.
            stockBefore = file->rows(ShopSchema::StockTable);
            Press(sale, c.quantity, "100");
            staysOpen = StaysOpen(sale);
        });
        ASSERT_EQ(asked().size(), 1u);
        // A deleted, replaced or emptied item is refused with the same message as too small a
        // stock, and the window stays for a correction.
        if (c.stockLeft == nullptr) {
            EXPECT_EQ(asked()[0].text, TooMany);
            EXPECT_EQ(asked()[0].flags, 64);
            EXPECT_EQ(asked()[0].title, StockTitle);
            EXPECT_TRUE(staysOpen);
            EXPECT_EQ(file->rows(ShopSchema::StockTable), stockBefore);
            EXPECT_TRUE(sales().empty());
            continue;
        }
        EXPECT_EQ(asked()[0].text, Stored);
        // Starts from the changed record. For the raised price the sale leaves 3 × 40 = 120, while
        // the sales record keeps the 30 shown on opening and its profit of 100 - 30 × 2 = 40.
        Row stockAfter = stockBefore[1];
        stockAfter[3] = c.stockLeft;
        stockAfter[4] = c.totalLeft;
        // Comparing the whole table also proves that A, the record before it, was not touched.
        EXPECT_EQ(file->rows(ShopSchema::StockTable),
                  (std::vector<Row>{stockBefore[0], stockAfter}));
        EXPECT_EQ(sales(), std::vector<Row>{c.sale});
    }
}

// One way to make the store fail, and how to remove the obstacle so that the same window can try
// again.
struct FailureCase {
    const char* name;
    // Run on a second connection to the file before the press, and after it to clear the way.
    std::string block;
    std::string unblock;
    // Whether the file can be read while the store is blocked.
    bool readable;
};

// A trigger that makes the engine refuse a change of a table.
std::string Refusal(const char* change) {
    // `change` names the moment and the table, as in "BEFORE UPDATE ON 存货记录". The trigger's name
    // is the same for all of them, so a single DROP statement removes whichever was created.
    return std::string("CREATE TRIGGER refuse ") + change +
           " BEGIN SELECT RAISE(ABORT, 'refused'); END";
}

TEST_F(RecordSaleWindowTest, AFailedStoreStoresNothingAndTheWindowStays) {
    const std::string dropRefusal = "DROP TRIGGER refuse";
    // BEGIN IMMEDIATE holds the write lock and still lets others read; BEGIN EXCLUSIVE keeps
    // readers out too. The triggers stop the store at different statements: the stock update, the
    // insertion of the sales record and the filling of its fields. Whatever succeeded before the
    // refusal must be undone with it.
    const FailureCase cases[] = {
        {"file being written by another connection", "BEGIN IMMEDIATE", "ROLLBACK", true},
        {"file locked by another connection", "BEGIN EXCLUSIVE", "ROLLBACK", false},
        {"stock record refused", Refusal("BEFORE UPDATE ON 存货记录"), dropRefusal, true},
        {"new sales record refused", Refusal("BEFORE INSERT ON 销售记录"), dropRefusal, true},
        {"sales fields refused", Refusal("BEFORE UPDATE ON 销售记录"), dropRefusal, true},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        reopenOnNewFile();
        file->addStock({"A", "碗", "10", "5", "50", "2013年1月1日", "w", ""});
        file->addStock({"B", "茶杯", "30", "5", "150", "2013年1月1日", "chb", "大号"});
        file->addStock({"C", "盘", "20", "5", "100", "2013年1月1日", "p", ""});
        file->addSales({"A", "碗", "10", "1", "15", "5", "2013年1月2日", "w", ""});
        open();
        const std::vector<Row> stockBefore = file->rows(ShopSchema::StockTable);
        const std::vector<Row> salesBefore = sales();

        sellFromRow(2, [&](RecordSaleWindow& sale) {
            sale.controls().日期框1->setDateTime(SaleTime);
            {
                // A connection of its own, since a lock belongs to the connection that took it. It
                // stays open during the press and is closed at the end of the block, before the
                // file is read for the checks.
                SQLite::Database other(file->path().toStdString(), SQLite::OPEN_READWRITE);
                other.exec(c.block);
                Press(sale, "2", "100");
                // Has to come before the checks: while the exclusive lock is held, they could not
                // read the tables.
                other.exec(c.unblock);
            }
            ASSERT_EQ(asked().size(), 1u);
            // The message names the file concerned, so the path is looked for and the rest of the
            // wording is left open.
            EXPECT_TRUE(asked()[0].text.contains(file->path())) << asked()[0].text.toStdString();
            EXPECT_EQ(asked()[0].flags, 64);
            EXPECT_EQ(asked()[0].title, InfoTitle);
            EXPECT_TRUE(StaysOpen(sale));
            EXPECT_EQ(file->rows(ShopSchema::StockTable), stockBefore);
            EXPECT_EQ(sales(), salesBefore);
            if (c.readable) {
                // The record sets and lists show what the file holds.
                EXPECT_EQ(RecordSetRecordCount(window->StockRecords()), 3);
                EXPECT_EQ(RecordSetRecordCount(window->SalesRecords()), 1);
                EXPECT_EQ(window->StockGrid().GridGetCellData(2, 3), "5");
                // Row 1 is the sale entered beforehand; an empty row 2 proves that no half-made
                // record is left in the list.
                EXPECT_EQ(window->SalesGrid().GridGetCellData(2, 0), "");
            }

            // Pressed again, the sale goes to the same stock record, once.
            boxes->clear();
            // Only the button is pressed: the date, the quantity 2 and the amount 100 are still in
            // the boxes after the failure.
            QTest::mouseClick(sale.controls().按钮1, Qt::LeftButton);
            ASSERT_EQ(asked().size(), 1u);
            EXPECT_EQ(asked()[0].text, Stored);
            EXPECT_FALSE(StaysOpen(sale));
        });
        // B lies between A and C, so a sale that had slipped to a neighbouring record would show
        // here. One sale of 2 leaves 5 - 2 = 3 with a total of 90; a failed attempt that had also
        // counted would leave 1.
        std::vector<Row> stockAfter = stockBefore;
        stockAfter[1][3] = "3";
        stockAfter[1][4] = "90";
        EXPECT_EQ(file->rows(ShopSchema::StockTable), stockAfter);
        std::vector<Row> salesAfter = salesBefore;
        // Appended once, after the existing sale, with the profit 100 - 30 × 2 = 40.
        salesAfter.push_back({"B", "茶杯", "30", "2", "100", "40", "2014年3月5日", "chb", "大号"});
        EXPECT_EQ(sales(), salesAfter);
        EXPECT_EQ(RecordSetRecordCount(window->SalesRecords()), 2);
        EXPECT_EQ(window->SalesGrid().GridGetCellData(2, 0), "B");
    }
}

}  // namespace
