/*
 * Checks what deleting the selected stock rows does to the database file, the window's record sets
 * and the list. The tests fill 45 numbered records, go to a page, select rows and delete with an
 * answer queued beforehand, because the question is asked within the deleting call. The file is
 * then read through a separate connection and compared with the numbers that should be left. Row r
 * of page p holds number (p - 1) * 20 + r - 1, which gives the expected numbers in the case
 * tables.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>

#include "MainWindowFixture.h"
#include "ShopGrid.h"
#include "ShopSchema.h"
#include "ui_MainWindow.h"

namespace {

// The item numbers that the stock table still holds.
std::vector<QString> StockNumbers(const TestDatabase& file) {
    std::vector<QString> numbers;
    for (const auto& row : file.rows(ShopSchema::StockTable)) numbers.push_back(row[0]);
    return numbers;
}

// N0 to N44 without the numbers of `deleted`.
std::vector<QString> NumberedWithout(std::initializer_list<int> deleted) {
    std::vector<QString> numbers;
    for (int i = 0; i < 45; ++i)
        if (std::find(deleted.begin(), deleted.end(), i) == deleted.end())
            numbers.push_back(QStringLiteral("N%1").arg(i));
    return numbers;
}

class DeleteItemsTest : public MainWindowFixture {
protected:
    // 45 stock records N0 to N44 (pages 1 to 3), the stock list on `page`.
    MainWindow& open(int page) {
        file->addNumberedStock(45);
        openMainWindow();
        // The window opens on its last page, so this starts from page 1 and steps forward: two
        // clicks for page 3.
        QTest::mouseClick(window->controls().按钮首页1, Qt::LeftButton);
        for (int p = 1; p < page; ++p)
            QTest::mouseClick(window->controls().按钮下页1, Qt::LeftButton);
        return *window;
    }
    ShopGrid& grid() { return window->StockGrid(); }
    void clickRow(int row, Qt::KeyboardModifiers modifiers = {}) {
        // Model row 0 is the header, so the records start at row 1.
        const QRect cell = grid().visualRect(grid().model()->index(row, 1));
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, modifiers, cell.center());
    }
    void selectRows(int first, int last) {
        clickRow(first);
        // Shift extends the selection from the row clicked first, so `last` may lie above `first`;
        // the cursor ends on `last`.
        if (last != first) clickRow(last, Qt::ShiftModifier);
    }
    // Deletes with the answer given to the question.
    void deleteAnswering(int answer) {
        boxes->queueAnswer(answer);
        window->DeleteSelectedItems();
    }
    void expectOneQuestion() {
        // At least one, not exactly one, because a refused deletion records a second box after the
        // question.
        ASSERT_GE(boxes->asked().size(), 1u);
        EXPECT_EQ(boxes->asked()[0].text, QStringLiteral("确实要删除本存货记录吗?"));
        EXPECT_EQ(boxes->asked()[0].flags, 35);
        EXPECT_EQ(boxes->asked()[0].title, QStringLiteral("删除存货记录:"));
    }
    // The stock list shows its last page of what the file holds.
    void expectListOnLastPageOfTheFile() {
        const auto numbers = StockNumbers(*file);
        // Rounds up: 44 records give 63 / 20 = 3 pages, and 25 give 2.
        const int pages = (int(numbers.size()) + 19) / 20;
        EXPECT_EQ(window->StockPageCount(), pages);
        EXPECT_EQ(window->StockCurrentPage(), pages);
        for (int row = 1; row <= 20; ++row) {
            // With 44 records on page 3, row 4 is index 43 and row 5 is index 44, past the end, so
            // that cell must be empty.
            const std::size_t index = std::size_t((pages - 1) * 20 + row - 1);
            EXPECT_EQ(grid().GridGetCellData(row, 0), index < numbers.size() ? numbers[index] : "")
                << row;
        }
    }

    // A fresh file and no window, for the next case of a table.
    void startAgain() {
        // The old window closes before the boxes are cleared, so nothing recorded while it closed
        // reaches the next case.
        useNewFile();
        boxes->clear();
    }
};

struct SelectionCase {
    const char* name;
    int page;
    // Run only after open(), since the grid belongs to the window opened there.
    std::function<void()> select;
    // Only refers to its array, which lives as long as the table because the cases are aggregate
    // initialised; a constructor taking the list would leave it dangling.
    std::initializer_list<int> deleted;
};

TEST_F(DeleteItemsTest, YesDeletesTheRecordsOfTheSelectedRows) {
    // A click on the header row selects the whole page, here N20 to N39. Page 3 holds five
    // records, so of rows 4 to 9 only rows 4 and 5 have one to delete, N43 and N44.
    const SelectionCase cases[] = {
        {"one row on page 1", 1, [this] { selectRows(7, 7); }, {6}},
        {"one row on page 3", 3, [this] { selectRows(5, 5); }, {44}},
        {"one row, the cursor elsewhere",
         2,
         [this] {
             // The cursor goes to row 9 and the selection to row 4 alone, so losing N23 and not
             // N28 shows that the selection decides.
             grid().setCurrentIndex(grid().model()->index(9, 0));
             grid().selectionModel()->select(
                 grid().model()->index(4, 0),
                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
         },
         {23}},
        {"rows 3 to 5 on page 2", 2, [this] { selectRows(3, 5); }, {22, 23, 24}},
        {"rows 5 to 3 on page 2", 2, [this] { selectRows(5, 3); }, {22, 23, 24}},
        {"past the last record", 3, [this] { selectRows(4, 9); }, {43, 44}},
        {"the header row", 2, [this] { clickRow(0); }, {20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
                                                        30, 31, 32, 33, 34, 35, 36, 37, 38, 39}},
        {"nothing selected on page 2", 2, [this] { grid().clearSelection(); }, {}},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        startAgain();
        open(c.page);
        c.select();
        deleteAnswering(MessageBoxAnswer::Yes);
        expectOneQuestion();
        EXPECT_EQ(boxes->asked().size(), 1u);
        EXPECT_EQ(StockNumbers(*file), NumberedWithout(c.deleted));
        EXPECT_EQ(RecordSetRecordCount(window->StockRecords()), int(45 - c.deleted.size()));
        // Holds for the empty selection too: after Yes the list moves from page 2 to the last page
        // though no record went.
        expectListOnLastPageOfTheFile();
    }
}

TEST_F(DeleteItemsTest, NoAndCancelDeleteNothingAndRefillNothing) {
    for (const int answer : {MessageBoxAnswer::No, MessageBoxAnswer::Cancel}) {
        SCOPED_TRACE(answer);
        boxes->clear();
        // The first round deletes nothing, so its window serves the second; opening again would
        // add another 45 records to the same file.
        if (!window) open(1);
        selectRows(2, 4);
        deleteAnswering(answer);
        expectOneQuestion();
        EXPECT_EQ(StockNumbers(*file), NumberedWithout({}));
        // The list is not refilled: same page, same selection and cursor.
        EXPECT_EQ(window->StockCurrentPage(), 1);
        EXPECT_EQ(grid().GridGetSelectionFirstRow(), 2);
        EXPECT_EQ(grid().GridGetSelectionLastRow(), 4);
        // The Shift click left the cursor on row 4, and a refill would have moved it.
        EXPECT_EQ(grid().GridGetCursorRow(), 4);
    }
}

TEST_F(DeleteItemsTest, OnTheSalesPageNothingHappens) {
    open(1);
    selectRows(2, 2);
    // Row 2 stays selected on the stock page, so it is the page shown, not a lack of selected
    // rows, that stops the deletion.
    window->SetCurrentPage(1);
    deleteAnswering(MessageBoxAnswer::Yes);
    EXPECT_TRUE(boxes->asked().empty());
    EXPECT_EQ(StockNumbers(*file), NumberedWithout({}));
    EXPECT_EQ(window->StockCurrentPage(), 1);
}

TEST_F(DeleteItemsTest, TheSalesOfADeletedItemStay) {
    file->addSales({"N1", "货物1", "10", "2", "30", "10", "2013年2月1日", "hw", "M1"}, 3);
    open(1);
    const auto salesBefore = file->rows(ShopSchema::SalesTable);
    // Row 2 of page 1 is N1, the item of the three sales added above.
    selectRows(2, 2);
    deleteAnswering(MessageBoxAnswer::Yes);
    EXPECT_EQ(StockNumbers(*file), NumberedWithout({1}));
    EXPECT_EQ(file->rows(ShopSchema::SalesTable), salesBefore);
    EXPECT_EQ(RecordSetRecordCount(window->SalesRecords()), 3);
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(window->SalesGrid().GridGetCellData(row, 0), "N1");
}

TEST_F(DeleteItemsTest, ThePopupMenuItemRunsTheDeletion) {
    open(1);
    selectRows(3, 3);
    // The menu needs a record under the cursor, which selectRows has put on row 3.
    window->OnStockGridRightButtonDown();
    ASSERT_TRUE(window->popupMenu().isVisible());
    window->popupMenu().close();
    boxes->queueAnswer(MessageBoxAnswer::Yes);
    window->popupMenu().actions().at(1)->trigger();
    // Lets anything the action posted to the event loop run before the checks.
    QCoreApplication::processEvents();
    expectOneQuestion();
    EXPECT_EQ(StockNumbers(*file), NumberedWithout({2}));
}

struct RefusalCase {
    const char* name;
    // Makes the store refuse; returns what undoes it.
    std::function<std::function<void()>(const TestDatabase&)> refuse;
    std::initializer_list<int> deleted;
};

TEST_F(DeleteItemsTest, ARefusedDeletionSaysWhyOnceAndStops) {
    const RefusalCase cases[] = {
        {"another program holds the write lock",
         [](const TestDatabase& file) -> std::function<void()> {
             // The shared pointer keeps the connection, and with it the lock, alive until the
             // returned function rolls back; std::function also needs a callable that can be
             // copied.
             auto other = std::make_shared<SQLite::Database>(file.open());
             other->exec("BEGIN IMMEDIATE");
             return [other] { other->exec("ROLLBACK"); };
         },
         {}},
        {"the second record is refused",
         [](const TestDatabase& file) -> std::function<void()> {
             // The trigger is stored in the file, so it outlasts this connection. Rows 3 to 5 of
             // page 2 are N22 to N24: N22 is gone before N23 is refused and stays gone, and N24 is
             // kept because the deletion stops there. Nothing needs undoing, as the next case gets
             // a new file.
             file.open().exec(
                 "CREATE TRIGGER keep BEFORE DELETE ON 存货记录 WHEN old.货号 = 'N23' "
                 "BEGIN SELECT RAISE(ABORT, 'N23 is kept'); END");
             return [] {};
         },
         {22}},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        startAgain();
        open(2);
        selectRows(3, 5);
        const auto undo = c.refuse(*file);
        deleteAnswering(MessageBoxAnswer::Yes);
        // Ends the other transaction before the file is read for the checks.
        undo();
        expectOneQuestion();
        ASSERT_EQ(boxes->asked().size(), 2u);
        EXPECT_TRUE(boxes->asked()[1].text.contains(file->path()));
        EXPECT_EQ(boxes->asked()[1].flags, 64);
        EXPECT_EQ(boxes->asked()[1].title, QStringLiteral("提示信息"));
        EXPECT_EQ(StockNumbers(*file), NumberedWithout(c.deleted));
        // The list is refilled after a refusal as well, so it shows N22 missing in the second
        // case.
        expectListOnLastPageOfTheFile();
    }
}

}  // namespace
