/*
 * Drives the search boxes of the stock and sales lists through a main window and reads the outcome
 * back from the grids and page boxes. SetUp writes the records to the file, and each test calls
 * open() once its own extra records are in. The number boxes search on Enter and find nothing when
 * empty; the initials boxes search whenever their text changes and show the whole table when
 * emptied. Each list keeps its own selection, which the last test follows through the toolbar's
 * whole-list entries.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

#include "MainWindowFixture.h"
#include "ShopGrid.h"
#include "ui_MainWindow.h"

namespace {

class SearchTest : public MainWindowFixture {
protected:
    // Two stock items share the number A1, and the B2 sale lies between the two sales of A1. A
    // search must therefore return several records in entry order: quantities 1, 2 out of the full
    // 1, 1, 2.
    void SetUp() override {
        file->addStock({"A1", "茶杯", "30", "5", "150", "2013年1月1日", "chb", "大"});
        file->addStock({"B2", "abc", "1", "1", "1", "2013年1月1日", "", ""});  // no initials
        file->addStock({"A1", "茶壶", "50", "2", "100", "2013年1月1日", "ch", ""});
        file->addStock({"C%", "百分", "1", "1", "1", "2013年1月1日", "b%_'\\", ""});
        file->addSales({"A1", "茶杯", "30", "1", "40", "10", "2013年1月2日", "chb", "大"});
        file->addSales({"B2", "abc", "1", "1", "2", "1", "2013年1月2日", "", ""});
        file->addSales({"A1", "茶杯", "30", "2", "80", "20", "2013年1月3日", "chb", "大"});
    }
    void open() { openMainWindow(); }
    Ui::MainWindow& ui() { return window->controls(); }
    // Reads the page in view, whose records start at row 1 and fill at most 20 rows. A row counts
    // as filled by its column 0, so a record with an empty text in the requested column is still
    // listed.
    static QStringList column(ShopGrid& grid, int column) {
        QStringList texts;
        for (int row = 1; row <= 20; ++row)
            if (!grid.GridGetCellData(row, 0).isEmpty()) texts << grid.GridGetCellData(row, column);
        return texts;
    }
    QStringList stockNames() { return column(window->StockGrid(), 1); }
    QStringList salesQuantities() { return column(window->SalesGrid(), 3); }
    // The Return key starts the search, not setText. The modifiers let a test check that
    // Ctrl+Enter works like plain Enter.
    void enterNumber(QLineEdit* box, const QString& number,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        box->setFocus();
        box->setText(number);
        QTest::keyClick(box, Qt::Key_Return, modifiers);
    }
};

TEST_F(SearchTest, NumberSearchFindsEveryRecordWithThatNumberOnEnterOnly) {
    open();
    ui().编辑框货号库存->setFocus();
    QTest::keyClicks(ui().编辑框货号库存, "A1");
    EXPECT_EQ(stockNames().size(), 4);  // typing does not search
    QTest::keyClick(ui().编辑框货号库存, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(stockNames(), QStringList({"茶杯", "茶壶"}));
    EXPECT_EQ(ui().编辑框共页1->text(), "1");
    EXPECT_EQ(QApplication::focusWidget(), ui().编辑框货号库存);
    EXPECT_EQ(ui().编辑框货号库存->text(), "A1");

    enterNumber(ui().编辑框货号销售, "A1", Qt::ControlModifier);
    EXPECT_EQ(salesQuantities(), QStringList({"1", "2"}));
    // No match, and an empty box, find nothing: both page boxes show 0.
    for (const QString& number : {QStringLiteral("Z9"), QString()}) {
        // An empty number box is a search without matches, not a lifted filter as in the initials
        // boxes.
        enterNumber(ui().编辑框货号库存, number);
        EXPECT_TRUE(stockNames().isEmpty());
        EXPECT_EQ(ui().编辑框共页1->text(), "0");
        EXPECT_EQ(ui().编辑框第页1->text(), "0");
    }
    // The sales list kept its own selection.
    EXPECT_EQ(salesQuantities(), QStringList({"1", "2"}));
    EXPECT_TRUE(boxes->asked().empty());
}

// "hb" is found in "chb" but not in "ch"; "cb" is in neither, as the letters must be adjacent;
// "CH" fails because case counts.
TEST_F(SearchTest, InitialsSearchLooksForAPlainSubstring) {
    open();
    const struct {
        const char* typed;
        QStringList names;
    } cases[] = {
        {"ch", {"茶杯", "茶壶"}},
        {"hb", {"茶杯"}},
        {"chb", {"茶杯"}},
        {"cb", {}},
        {"%", {"百分"}},  // wildcards and quotes match only themselves
        {"_", {"百分"}},
        {"'", {"百分"}},
        {"\\", {"百分"}},
        {"%_'\\", {"百分"}},
        {"CH", {}},
    };
    for (const auto& c : cases) {
        ui().编辑框货名存货->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(stockNames(), c.names) << c.typed;
    }
}

TEST_F(SearchTest, EveryKeystrokeSearchesAndAnEmptiedBoxShowsEveryRecord) {
    open();
    ui().编辑框货名已售->setFocus();
    QTest::keyClicks(ui().编辑框货名已售, "chb");
    EXPECT_EQ(salesQuantities(), QStringList({"1", "2"}));
    // One Backspace for each letter of "chb"; the last one empties the box.
    for (int i = 0; i < 3; ++i) QTest::keyClick(ui().编辑框货名已售, Qt::Key_Backspace);
    // Records without initials come back too.
    EXPECT_EQ(salesQuantities(), QStringList({"1", "1", "2"}));
    // QLineEdit signals a change only when its text differs, so the box needs a text before
    // clear() can set off a search.
    ui().编辑框货名存货->setText("x");
    ui().编辑框货名存货->clear();
    EXPECT_EQ(stockNames().size(), 4);
}

TEST_F(SearchTest, SearchResultsArePagedFromTheirLastPage) {
    for (int i = 0; i < 45; ++i)
        file->addStock(
            {QStringLiteral("P%1").arg(i), "盘子", "1", "1", "1", "2013年1月1日", "pz", ""});
    open();
    ui().编辑框货名存货->setText("pz");
    // 45 matches at 20 a page give pages of 20, 20 and 5, so the last page starts with P40.
    EXPECT_EQ(ui().编辑框共页1->text(), "3");
    EXPECT_EQ(window->StockGrid().GridGetCellData(1, 0), "P40");
    QTest::mouseClick(ui().按钮首页1, Qt::LeftButton);
    EXPECT_EQ(window->StockGrid().GridGetCellData(1, 0), "P0");
    EXPECT_EQ(window->StockGrid().GridGetCellData(20, 0), "P19");
}

TEST_F(SearchTest, WholeListViewsBringBackTheTableAndRefillTheOtherListOnItsSelection) {
    // With the two from SetUp this makes 27 sales of A1 among 28. Both counts fill two pages, so
    // only the record counts below tell the selection from the whole table.
    for (int i = 0; i < 25; ++i)
        file->addSales({"A1", "茶杯", "30", "3", "1", "1", "2013年1月4日", "chb", ""});
    open();
    enterNumber(ui().编辑框货号库存, "A1");
    enterNumber(ui().编辑框货号销售, "A1");
    // Leaves the last page, so that being on page 2 again later proves the list was refilled.
    QTest::mouseClick(ui().按钮首页2, Qt::LeftButton);
    ASSERT_EQ(window->SalesCurrentPage(), 1);

    window->SetCurrentPage(1);
    clickToolbarEntry(ToolbarEntry::StockList);
    EXPECT_EQ(window->CurrentPage(), 0);
    EXPECT_EQ(stockNames().size(), 4);
    EXPECT_EQ(QApplication::focusWidget(), ui().编辑框货号库存);
    EXPECT_EQ(ui().编辑框货号库存->text(), "A1");  // the boxes keep their texts
    // The sales list is still on its selection (27 sales of A1), back on its last page.
    EXPECT_EQ(RecordSetRecordCount(window->SalesRecords()), 27);
    EXPECT_EQ(window->SalesCurrentPage(), 2);

    clickToolbarEntry(ToolbarEntry::SalesList);
    EXPECT_EQ(window->CurrentPage(), 1);
    EXPECT_EQ(RecordSetRecordCount(window->SalesRecords()), 28);
    EXPECT_EQ(QApplication::focusWidget(), ui().编辑框货号销售);
    EXPECT_EQ(RecordSetRecordCount(window->StockRecords()), 4);
}

}  // namespace
