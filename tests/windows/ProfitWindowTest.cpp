/*
 * Checks the window that adds up the profit of sales records, driven by clicks and keys in a main
 * window on a test file. A test puts records into `file`, opens the main window and hands an
 * action to inProfitWindow, which runs it inside the profit window. A query there, by item or by
 * date range, replaces the selection behind the main window's sales list and reports the sum in a
 * message box, so the tests compare both salesColumn and lastMessage. The messages in `boxes` pile
 * up over the queries of a test, which is why the newest one is read.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "Conversions.h"
#include "MainWindowFixture.h"
#include "ProfitWindow.h"
#include "ShopGrid.h"
#include "TestInput.h"
#include "TestView.h"
#include "ui_MainWindow.h"
#include "ui_ProfitWindow.h"

namespace {

const QString Title = QStringLiteral("利润统计:");

// Takes the sum as text, so a test pins down how the number is written as well as its value: "60"
// gives 对应货物利润为60元.
QString Message(const QString& sum) {
    return QStringLiteral("对应货物利润为%1元").arg(sum);
}

// The three texts that identify goods, used for records, for what is typed and for what the boxes
// show. A default Item holds three empty texts and stands for an empty list row.
struct Item {
    QString number, name, model;
};

class ProfitWindowTest : public MainWindowFixture {
protected:
    MainWindow& open(const QString& path) { return openMainWindow(path); }
    MainWindow& open() { return openMainWindow(); }
    // Opens the profit window from the toolbar and runs `action` in it while it is shown.
    void inProfitWindow(std::function<void(ProfitWindow&, Ui::ProfitWindow&)> action) {
        // The action has to be registered before the click, because it is attached to the next
        // window that opens and the click is what opens it.
        inNextWindow<ProfitWindow>(
            [action](ProfitWindow& profit) { action(profit, profit.controls()); });
        clickToolbarEntry(ToolbarEntry::Profit);
    }
    // A sale of an item with a profit and a date; an empty text stores Null.
    void addSale(const Item& item, const QString& profit,
                 const QString& date = QStringLiteral("2013年1月1日"), int times = 1) {
        // Fields in the order of the sales table: number, name, purchase price, quantity, amount,
        // profit, date, initials, model. The profit is stored as given and need not agree with the
        // price and amount, so tests can choose sums freely.
        file->addSales({item.number, item.name, "10", "1", "20", profit, date, "cb", item.model},
                       times);
    }
    // Queries by item. All three boxes are rewritten, so an empty text in `item` really leaves its
    // box empty instead of keeping what the window or an earlier query put there.
    static void queryItem(Ui::ProfitWindow& ui, const Item& item) {
        const std::pair<QLineEdit*, QString> boxes[] = {
            {ui.货号编辑框, item.number}, {ui.名称编辑框, item.name}, {ui.型号编辑框, item.model}};
        for (const auto& [box, text] : boxes) {
            box->clear();
            Type(box, text);
        }
        QTest::mouseClick(ui.按钮1, Qt::LeftButton);
    }
    // Queries by date range. `from` may lie after `to`; the boxes are set directly and the range
    // goes to the query as it is.
    static void queryDates(Ui::ProfitWindow& ui, QDate from, QDate to) {
        ui.日期框1->setDate(from);
        ui.日期框2->setDate(to);
        QTest::mouseClick(ui.按钮2, Qt::LeftButton);
    }
    static Item boxTexts(const Ui::ProfitWindow& ui) {
        return {ui.货号编辑框->text(), ui.名称编辑框->text(), ui.型号编辑框->text()};
    }
    // Column `column` of the filled rows of the sales list's page.
    QStringList salesColumn(int column = 0) {
        QStringList cells;
        // Rows are read from 1 to 20, the size of a page, so records on further pages do not
        // appear in the result.
        for (int row = 1; row <= 20; ++row) {
            const QString number = window->SalesGrid().GridGetCellData(row, 0);
            const QString cell = window->SalesGrid().GridGetCellData(row, column);
            // A row counts as filled if it has a number or a value in the asked column. A record
            // without a model thus still gives an empty text in column 2 instead of vanishing from
            // the list.
            if (!number.isEmpty() || !cell.isEmpty()) cells << cell;
        }
        return cells;
    }
    QString lastMessage() {
        // An empty text stands for "no message yet", so a comparison with an expected message
        // fails normally instead of reading past an empty list.
        return boxes->asked().empty() ? QString() : boxes->asked().back().text;
    }
};

// Compares field by field, so a failure names the differing box; `what` tells which case of a
// table it belongs to.
void ExpectItem(const Item& actual, const Item& expected, const char* what) {
    EXPECT_EQ(actual.number, expected.number) << what;
    EXPECT_EQ(actual.name, expected.name) << what;
    EXPECT_EQ(actual.model, expected.model) << what;
}

TEST_F(ProfitWindowTest, OpensWithTheCursorRowOfTheListShown) {
    file->addStock({"A1", "茶杯", "3", "5", "15", "2013年1月1日", "cb", "M1"});
    addSale({"B2", "碗", "M2"}, "4");
    open();
    struct Case {
        const char* what;
        int page;
        int cursorRow;
        Item boxes;
    };
    // Rows 2 and 20 lie past the single record of each list and must leave the boxes empty, not
    // filled from the nearest record.
    const Case cases[] = {
        {"stock row", 0, 1, {"A1", "茶杯", "M1"}},
        {"sales row", 1, 1, {"B2", "碗", "M2"}},
        {"empty stock row", 0, 2, {}},
        {"empty sales row", 1, 20, {}},
    };
    for (const auto& c : cases) {
        window->SetCurrentPage(c.page);
        // The page and the cursor are set before the window opens, because it takes its texts from
        // the list shown at that moment: page 0 is the stock list, page 1 the sales list.
        ShopGrid& grid = c.page == 0 ? window->StockGrid() : window->SalesGrid();
        grid.GridSetCursorCell(c.cursorRow, 0);
        inProfitWindow([&](ProfitWindow& profit, Ui::ProfitWindow& ui) {
            ExpectItem(boxTexts(ui), c.boxes, c.what);
            EXPECT_TRUE(profit.isModal()) << c.what;
            EXPECT_EQ(profit.size(), QSize(433, 168)) << c.what;
            EXPECT_EQ(profit.focusWidget(), ui.货号编辑框) << c.what;
            EXPECT_EQ(ui.日期框1->date(), QDate::currentDate()) << c.what;
            EXPECT_EQ(ui.日期框2->date(), QDate::currentDate()) << c.what;
        });
        // Opening alone queries nothing and leaves the page as it was.
        EXPECT_EQ(window->CurrentPage(), c.page) << c.what;
    }
    // One entry for each of the four cases; it also proves that the checks inside the action had a
    // window to run in.
    EXPECT_EQ(windows.opened(), std::vector<QString>(4, QStringLiteral("利润统计")));
    EXPECT_TRUE(boxes->asked().empty());
}

// The boxes that the window fills from the list show their values from the first character,
// when it opens with the focus in the first of them and when Tab brings the focus to another.
TEST_F(ProfitWindowTest, ValuesLongerThanTheirBoxesShowFromTheirStart) {
    file->addStock({"ITEM-NUMBER-0031", "红色大号陶瓷茶杯带盖子", "3", "5", "15", "2013年1月1日",
                    "hsdhtcbdgz", "MODEL-2024-XL-0007"});
    open();
    window->StockGrid().GridSetCursorCell(1, 0);
    inProfitWindow([&](ProfitWindow& profit, Ui::ProfitWindow& ui) {
        ASSERT_EQ(profit.focusWidget(), ui.货号编辑框);
        for (QLineEdit* box : {ui.货号编辑框, ui.名称编辑框, ui.型号编辑框}) {
            // The first box already has the focus on opening, so Tab is pressed only on the way to
            // the second and third.
            if (box != ui.货号编辑框) QTest::keyClick(profit.focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(profit.focusWidget(), box);
            EXPECT_TRUE(ShowsItsStart(*box)) << box->objectName().toStdString();
            // The focus selected the whole value: typing still replaces it.
            EXPECT_EQ(box->selectedText(), box->text());
        }
        // A key without Shift types a small letter. The result is "m" alone because the selected
        // model text is replaced; without the selection the letter would have been added to it.
        QTest::keyClick(ui.型号编辑框, Qt::Key_M);
        EXPECT_EQ(ui.型号编辑框->text(), "m");
    });
}

TEST_F(ProfitWindowTest, TabFollowsTheTabOrderBothWaysAndWraps) {
    open();
    inProfitWindow([&](ProfitWindow& profit, Ui::ProfitWindow& ui) {
        // The first box stands at both ends, so walking the list forwards or backwards also covers
        // the step that wraps round.
        const std::vector<QWidget*> order = {ui.货号编辑框, ui.名称编辑框, ui.型号编辑框,
                                             ui.日期框1,    ui.日期框2,    ui.按钮2,
                                             ui.按钮1,      ui.货号编辑框};
        const auto press = [&](Qt::Key key, QWidget* expected) {
            QTest::keyClick(profit.focusWidget(), key);
            EXPECT_EQ(profit.focusWidget(), expected) << expected->objectName().toStdString();
        };
        ASSERT_EQ(profit.focusWidget(), ui.货号编辑框);
        for (auto it = order.begin() + 1; it != order.end(); ++it) press(Qt::Key_Tab, *it);
        // Starts from the last entry, which is the box that the forward walk has just returned to,
        // so the backward walk needs no reset of the focus.
        for (auto it = order.rbegin() + 1; it != order.rend(); ++it) press(Qt::Key_Backtab, *it);
    });
}

TEST_F(ProfitWindowTest, QueryByItemSelectsContainingSalesListsThemAndAddsUpTheirProfit) {
    file->addStock({"A1", "茶杯", "3", "5", "15", "2013年1月1日", "cb", "M1"});
    // Each later record differs from the first in a chosen way: B2 in everything, A10 and XA1 by
    // containing the texts, the last two by a name or a model that does not match.
    addSale({"A1", "茶杯", "M1"}, "10");
    addSale({"B2", "碗", "M2"}, "40");
    addSale({"A10", "大茶杯", "M1"}, "20");
    addSale({"XA1", "茶杯", "XM1"}, "30");
    addSale({"A1", "茶壶", "M1"}, "50");
    addSale({"A1", "茶杯", "M3"}, "60");
    open();
    inProfitWindow([&](ProfitWindow&, Ui::ProfitWindow& ui) {
        QTest::mouseClick(ui.按钮1, Qt::LeftButton);  // A1 / 茶杯 / M1 from the stock row
        EXPECT_EQ(window->CurrentPage(), 1);
        // The three boxes must all match, and containing the text is enough: A1, A10 and XA1 pass,
        // with 10 + 20 + 30 = 60. The records named 茶壶 and modelled M3 each fail on one box.
        EXPECT_EQ(salesColumn(), QStringList({"A1", "A10", "XA1"}));
        EXPECT_EQ(window->controls().编辑框共页2->text(), "1");
        ASSERT_EQ(boxes->asked().size(), 1u);
        EXPECT_EQ(boxes->asked()[0].text, Message("60"));
        EXPECT_EQ(boxes->asked()[0].flags, 64);
        EXPECT_EQ(boxes->asked()[0].title, Title);
        ExpectItem(boxTexts(ui), {"A1", "茶杯", "M1"}, "boxes keep their texts");

        // A second query replaces the selection.
        queryItem(ui, {"", "碗", ""});
        EXPECT_EQ(salesColumn(), QStringList({"B2"}));
        EXPECT_EQ(lastMessage(), Message("40"));
        queryItem(ui, {"C9", "", ""});
        EXPECT_EQ(salesColumn(), QStringList());
        // A selection without records has 0 pages, and its sum is still reported, as 0.
        EXPECT_EQ(window->controls().编辑框共页2->text(), "0");
        EXPECT_EQ(lastMessage(), Message("0"));
        queryItem(ui, {"A1", "", ""});
        // With the name and model boxes empty, the number alone decides, so the two records left
        // out before come back: 60 + 50 + 60 = 170.
        EXPECT_EQ(salesColumn(), QStringList({"A1", "A10", "XA1", "A1", "A1"}));
        EXPECT_EQ(lastMessage(), Message("170"));
        ExpectItem(boxTexts(ui), {"A1", "", ""}, "boxes keep what was typed");
        EXPECT_TRUE(ui.按钮1->isVisible());  // the window stays open
    });
    // The sales list stays on the last selection once the window has closed.
    EXPECT_EQ(window->CurrentPage(), 1);
    EXPECT_EQ(RecordSetRecordCount(window->SalesRecords()), 5);
    EXPECT_EQ(window->SalesCurrentPage(), 1);
    EXPECT_EQ(salesColumn(2), QStringList({"M1", "M1", "XM1", "M1", "M3"}));
    // One message per query, four in all; closing the window adds none.
    EXPECT_EQ(boxes->asked().size(), 4u);
}

TEST_F(ProfitWindowTest, AnItemWithoutAModelIsFoundWithAnEmptyModelBox) {
    file->addStock({"C3", "杯垫", "1", "9", "9", "2013年1月1日", "bd", ""});
    // The empty model is stored as Null, and in SQL a comparison with Null is not true. Comparing
    // the model with an empty text would therefore lose these two records.
    addSale({"C3", "杯垫", ""}, "7", "2013年1月1日", 2);
    addSale({"C3", "杯垫", "M1"}, "5");
    open();
    inProfitWindow([&](ProfitWindow&, Ui::ProfitWindow& ui) {
        ExpectItem(boxTexts(ui), {"C3", "杯垫", ""}, "opened");
        QTest::mouseClick(ui.按钮1, Qt::LeftButton);
        // The empty box sets no condition, so the record with model M1 is listed as well: 7 + 7 +
        // 5 = 19.
        EXPECT_EQ(salesColumn(2), QStringList({"", "", "M1"}));
        EXPECT_EQ(lastMessage(), Message("19"));
    });
}

TEST_F(ProfitWindowTest, WildcardsAndQuotesInTheBoxesMatchThemselves) {
    // The profits 1, 2 and 4 give a different sum for every combination of records, so the message
    // alone tells which were counted.
    addSale({"P%1", "5%折", "a_b"}, "1");
    addSale({"P21", "5x折", "axb"}, "2");
    addSale({"P_1", "引'号", "a%b"}, "4");
    open();
    struct Case {
        Item typed;
        QStringList listed;
        const char* sum;
    };
    // Taken as LIKE wildcards, "%" and "_" would find all three records and give 7 instead of 1
    // and 4, and "a_b" would also find axb and a%b. The single quote would end an SQL text if it
    // were pasted in unescaped.
    const Case cases[] = {
        {{"%", "", ""}, {"P%1"}, "1"},
        {{"_", "", ""}, {"P_1"}, "4"},
        {{"", "%折", ""}, {"P%1"}, "1"},
        {{"", "", "a_b"}, {"P%1"}, "1"},
        {{"", "", "a%b"}, {"P_1"}, "4"},
        {{"", "'", ""}, {"P_1"}, "4"},
        {{"P", "", ""}, {"P%1", "P21", "P_1"}, "7"},
    };
    inProfitWindow([&](ProfitWindow&, Ui::ProfitWindow& ui) {
        for (const auto& c : cases) {
            queryItem(ui, c.typed);
            const std::string typed =
                (c.typed.number + '/' + c.typed.name + '/' + c.typed.model).toStdString();
            EXPECT_EQ(salesColumn(), c.listed) << typed;
            EXPECT_EQ(lastMessage(), Message(c.sum)) << typed;
        }
    });
}

TEST_F(ProfitWindowTest, QueryByDateComparesDatesBothEndsIncluded) {
    const QString today = ToText(DatePart(QDateTime::currentDateTime()));
    // Each profit is a different power of two, so a sum shows exactly which records went into it.
    // 上周 is no date: its record belongs to no range, and 1024 appears in no sum.
    addSale({"T1", "", ""}, "1", today);
    addSale({"D1", "", ""}, "2", "2013年12月1日");
    addSale({"D4", "", ""}, "4", "2013年12月4日");
    addSale({"D9", "", ""}, "8", "2013年12月9日");
    addSale({"D31", "", ""}, "16", "2013年12月31日");
    addSale({"J1", "", ""}, "32", "2014年1月1日");
    addSale({"S30", "", ""}, "64", "2013年9月30日");
    addSale({"O1", "", ""}, "128", "2013年10月1日");
    addSale({"O5", "", ""}, "256", "2013年10月5日");
    addSale({"T2", "", ""}, "512", today);
    addSale({"W", "", ""}, "1024", "上周");
    open();
    inProfitWindow([&](ProfitWindow&, Ui::ProfitWindow& ui) {
        // Both boxes as they open: today's sales.
        QTest::mouseClick(ui.按钮2, Qt::LeftButton);
        EXPECT_EQ(window->CurrentPage(), 1);
        EXPECT_EQ(salesColumn(), QStringList({"T1", "T2"}));
        // Both records of today count, the first and the one added later: 1 + 512 = 513.
        EXPECT_EQ(lastMessage(), Message("513"));
        EXPECT_EQ(boxes->asked().back().title, Title);

        struct Case {
            QDate from, to;
            QStringList listed;
            const char* sum;
        };
        // The ranges are chosen so that comparing the stored texts would fail. As text, 2013年12月4日
        // comes after 2013年12月31日, so December would lose D4 and D9; and 9月30日 comes after 10月1日,
        // so the second range would be empty. The reversed ranges must find nothing.
        const Case cases[] = {
            {QDate(2013, 12, 1), QDate(2013, 12, 31), {"D1", "D4", "D9", "D31"}, "30"},
            {QDate(2013, 9, 30), QDate(2013, 10, 1), {"S30", "O1"}, "192"},
            {QDate(2013, 12, 4), QDate(2013, 12, 9), {"D4", "D9"}, "12"},
            {QDate(2013, 10, 1), QDate(2013, 9, 30), {}, "0"},
            {QDate(2014, 1, 1), QDate(2013, 10, 5), {}, "0"},
        };
        for (const auto& c : cases) {
            queryDates(ui, c.from, c.to);
            const std::string range =
                (ToText(QDateTime(c.from, QTime())) + " - " + ToText(QDateTime(c.to, QTime())))
                    .toStdString();
            EXPECT_EQ(salesColumn(), c.listed) << range;
            EXPECT_EQ(lastMessage(), Message(c.sum)) << range;
        }
        // The last case of the table selected nothing. This query leaves a selection of four
        // records behind, so the checks after closing can tell that it was kept.
        queryDates(ui, QDate(2013, 12, 1), QDate(2013, 12, 31));
    });
    EXPECT_EQ(window->CurrentPage(), 1);
    EXPECT_EQ(RecordSetRecordCount(window->SalesRecords()), 4);
    EXPECT_EQ(salesColumn(), QStringList({"D1", "D4", "D9", "D31"}));
}

TEST_F(ProfitWindowTest, TheSumIsAddedUpInDoublePrecision) {
    struct Case {
        std::vector<std::pair<QString, int>> profits;
        const char* sum;
    };
    // Adding 0.1 ten thousand times in single precision drifts visibly away from 1000. The
    // millions would turn into exponent notation if the sum were written with six significant
    // digits. "12元" counts as 12, the number it starts with.
    const Case cases[] = {
        {{{"0.1", 10000}}, "1000"},
        {{{"1234567", 1}}, "1234567"},
        {{{"1250000", 2}}, "2500000"},
        {{{"1000", 1}, {"234.5", 1}}, "1234.5"},
        {{{"-12.5", 1}, {"3", 1}}, "-9.5"},
        // A Null profit and a text that does not start with a number count 0.
        {{{"12元", 1}, {"", 1}, {"多", 1}}, "12"},
    };
    for (const auto& c : cases) {
        useNewFile();
        for (const auto& [profit, times] : c.profits)
            file->addSales({"S1", "货物", "10", "1", "20", profit, "2013年1月1日", "hw", "M1"},
                           times);
        open();
        inProfitWindow([](ProfitWindow&, Ui::ProfitWindow& ui) {
            // Nothing is typed: the new file has no stock, so the boxes open empty and all its
            // sales are selected. The 10000 records of the first case go far beyond one page, so
            // the sum cannot come from the rows shown.
            QTest::mouseClick(ui.按钮1, Qt::LeftButton);
        });
        EXPECT_EQ(lastMessage(), Message(c.sum)) << c.sum;
        window.reset();
    }
}

TEST_F(ProfitWindowTest, AQueryThatCannotOpenCountsNothing) {
    open(file->path() + QStringLiteral(".missing"));
    // Forgets whatever opening the main window on the missing file has reported, so that the count
    // below covers the query alone.
    boxes->clear();
    inProfitWindow([&](ProfitWindow&, Ui::ProfitWindow& ui) {
        queryItem(ui, {"A1", "", ""});
        ASSERT_EQ(boxes->asked().size(), 2u);  // the failure, then the sum
        EXPECT_EQ(boxes->asked()[1].text, Message("0"));
        EXPECT_EQ(salesColumn(), QStringList());
        // The page count differs from that of a query that opens and finds nothing, which shows
        // "0".
        EXPECT_EQ(window->controls().编辑框共页2->text(), "1");
    });
}

}  // namespace
