/*
 * Works the main window's two lists through its buttons, page boxes, popup menu and toolbar, and
 * reads back what the controls show. Records are added before the window is opened, because the
 * lists are expected to be filled by then. A page has 20 rows below the header in row 0, so page p
 * starts with record (p - 1) * 20. Both lists open on their last page, so tests that need another
 * starting point go there first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolBar>

#include "MainWindowFixture.h"
#include "ShopGrid.h"
#include "ShopSchema.h"
#include "ui_MainWindow.h"

namespace {

class MainWindowTest : public MainWindowFixture {
protected:
    MainWindow& open() { return openMainWindow(); }
    Ui::MainWindow& ui() { return window->controls(); }
    QString stockCell(int row, int column) {
        return window->StockGrid().GridGetCellData(row, column);
    }
    QString salesCell(int row, int column) {
        return window->SalesGrid().GridGetCellData(row, column);
    }
    // A row counts as filled when its first cell, the item number, has text.
    int filledStockRows() {
        int rows = 0;
        for (int row = 1; row <= 20; ++row) rows += stockCell(row, 0).isEmpty() ? 0 : 1;
        return rows;
    }
    // clear() empties the box without key events, so only the new text goes through the box's
    // handling of keys. The modifiers are held for Return alone, not while typing.
    void typeAndEnter(QLineEdit* box, const QString& text, Qt::KeyboardModifiers modifiers = {}) {
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return, modifiers);
    }
};

struct PagingCase {
    int records;
    // The text expected in the page boxes; without records both the count and the current page
    // read "0".
    const char* pages;
    int lastPageRows;
};

TEST_F(MainWindowTest, BothListsOpenOnTheirLastPage) {
    // The counts lie on both sides of a full page: 20 records fill one page, the 21st starts a
    // second with one row, and 45 leave five rows on the third.
    const PagingCase cases[] = {
        {0, "0", 0}, {1, "1", 1}, {20, "1", 20}, {21, "2", 1}, {45, "3", 5}};
    for (const auto& c : cases) {
        useNewFile();
        file->addNumberedStock(c.records);
        file->addNumberedSales(c.records);
        MainWindow& w = open();
        const Ui::MainWindow& controls = ui();
        EXPECT_EQ(controls.编辑框共页1->text(), c.pages) << c.records;
        EXPECT_EQ(controls.编辑框第页1->text(), c.pages) << c.records;
        EXPECT_EQ(controls.编辑框共页2->text(), c.pages) << c.records;
        int rows = 0;
        for (int row = 1; row <= 20; ++row)
            rows += w.StockGrid().GridGetCellData(row, 0).isEmpty() ? 0 : 1;
        EXPECT_EQ(rows, c.lastPageRows) << c.records;
        EXPECT_EQ(w.StockGrid().GridGetCursorRow(), 1) << c.records;
        // Without records the page is 0 and the first number would come out as -20, so there is no
        // cell to compare. For 45 records it is (3 - 1) * 20 = 40.
        if (c.records > 0) {
            const int first = (std::stoi(c.pages) - 1) * 20;
            EXPECT_EQ(w.StockGrid().GridGetCellData(1, 0), QStringLiteral("N%1").arg(first));
            EXPECT_EQ(w.SalesGrid().GridGetCellData(1, 0), QStringLiteral("S%1").arg(first));
        }
    }
    // The boxes are not cleared between cases, so this covers all the openings, the one on an
    // empty file included.
    EXPECT_TRUE(boxes->asked().empty());
}

TEST_F(MainWindowTest, GridsShowTheirFieldsAndHeaders) {
    file->addStock({"A1", "茶杯", "30", "5", "150", "2013年1月1日", "chb", "大号"});
    file->addSales({"A1", "茶杯", "30", "2", "100", "40", "2013年1月2日", "chb", ""});
    open();
    // Both lists share these headers. The third column shows the model, which is the last field of
    // a record, not the price that comes third in the file.
    const char* headers[] = {"货号", "货名", "型号", "数量"};
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(stockCell(0, column), QString::fromUtf8(headers[column]));
        EXPECT_EQ(salesCell(0, column), QString::fromUtf8(headers[column]));
    }
    EXPECT_EQ(stockCell(1, 0), "A1");
    EXPECT_EQ(stockCell(1, 1), QStringLiteral("茶杯"));
    EXPECT_EQ(stockCell(1, 2), QStringLiteral("大号"));
    EXPECT_EQ(stockCell(1, 3), "5");
    // The empty model was stored as Null and must show as an empty cell.
    EXPECT_EQ(salesCell(1, 2), "");
    EXPECT_EQ(salesCell(1, 3), "2");
    EXPECT_EQ(window->StockGrid().columnWidth(1), 200);
    EXPECT_EQ(ui().选择夹1->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), ui().编辑框货号库存);
}

TEST_F(MainWindowTest, PageButtonsMoveWithinThePages) {
    file->addNumberedStock(45);
    open();
    QTest::mouseClick(ui().按钮上页1, Qt::LeftButton);
    EXPECT_EQ(ui().编辑框第页1->text(), "2");
    EXPECT_EQ(stockCell(1, 0), "N20");
    EXPECT_EQ(filledStockRows(), 20);
    QTest::mouseClick(ui().按钮上页1, Qt::LeftButton);
    EXPECT_EQ(ui().编辑框第页1->text(), "1");
    // On page 1 the previous-page button does nothing at all: no write, no refill.
    ui().编辑框第页1->setText("x");
    // The "x" and the cursor on row 4 are markers: writing the page would replace the text, and a
    // refill would put the cursor back on row 1.
    window->StockGrid().GridSetCursorCell(4, 0);
    QTest::mouseClick(ui().按钮上页1, Qt::LeftButton);
    EXPECT_EQ(ui().编辑框第页1->text(), "x");
    EXPECT_EQ(window->StockGrid().GridGetCursorRow(), 4);
    // The first-page button always rewrites and refills.
    QTest::mouseClick(ui().按钮首页1, Qt::LeftButton);
    EXPECT_EQ(ui().编辑框第页1->text(), "1");
    EXPECT_EQ(window->StockGrid().GridGetCursorRow(), 1);
    QTest::mouseClick(ui().按钮尾页1, Qt::LeftButton);
    EXPECT_EQ(ui().编辑框第页1->text(), "3");
    EXPECT_EQ(filledStockRows(), 5);
    // Row 4 is used as a marker again: on the last page the next-page button must not refill
    // either.
    window->StockGrid().GridSetCursorCell(4, 0);
    QTest::mouseClick(ui().按钮下页1, Qt::LeftButton);
    EXPECT_EQ(window->StockGrid().GridGetCursorRow(), 4);
}

TEST_F(MainWindowTest, EmptyListFirstAndLastPageButtons) {
    open();
    QTest::mouseClick(ui().按钮首页2, Qt::LeftButton);
    // The first-page button writes 1 even when there are no pages, while the last-page button
    // writes the page count, 0.
    EXPECT_EQ(ui().编辑框第页2->text(), "1");
    EXPECT_EQ(ui().编辑框共页2->text(), "0");
    QTest::mouseClick(ui().按钮尾页2, Qt::LeftButton);
    EXPECT_EQ(ui().编辑框第页2->text(), "0");
    QTest::mouseClick(ui().按钮下页2, Qt::LeftButton);
    QTest::mouseClick(ui().按钮上页2, Qt::LeftButton);
    // At page 0 of 0 neither button moves, so the page becomes neither 1 nor -1.
    EXPECT_EQ(ui().编辑框第页2->text(), "0");
    EXPECT_EQ(window->SalesCurrentPage(), 0);
}

TEST_F(MainWindowTest, EnterInThePageBoxGoesToTheTypedPage) {
    file->addNumberedStock(45);
    open();
    // Each entry starts from page 3, so an expected 3 means that the text left the list where it
    // was. "2-1" goes to page 2 because the number at its start counts. The letters of "abc" never
    // reach the box, which makes it the same as an empty entry.
    const struct {
        const char* typed;
        Qt::KeyboardModifiers modifiers;
        int page;
    } typedCases[] = {{"2", {}, 2},
                      {"02", {}, 2},
                      {"2-1", {}, 2},
                      {"2", Qt::ControlModifier, 2},
                      {"2", Qt::ShiftModifier, 2},
                      {"2", Qt::AltModifier, 2},
                      {"0", {}, 3},
                      {"4", {}, 3},
                      {"-1", {}, 3},
                      {"", {}, 3},
                      {"abc", {}, 3}};
    for (const auto& c : typedCases) {
        QTest::mouseClick(ui().按钮尾页1, Qt::LeftButton);
        typeAndEnter(ui().编辑框第页1, QString::fromUtf8(c.typed), c.modifiers);
        EXPECT_EQ(window->StockCurrentPage(), c.page) << c.typed;
        EXPECT_EQ(stockCell(1, 0), QStringLiteral("N%1").arg((c.page - 1) * 20)) << c.typed;
    }
    // Letters cannot be typed; the box keeps what was typed.
    QTest::mouseClick(ui().按钮尾页1, Qt::LeftButton);
    typeAndEnter(ui().编辑框第页1, "a2-b");
    // The digit and the minus sign get through and the letters do not; "2-" is then read as page
    // 2.
    EXPECT_EQ(ui().编辑框第页1->text(), "2-");
    EXPECT_EQ(window->StockCurrentPage(), 2);
    // Nor with Alt, Ctrl+Alt or AltGr held.
    QTest::mouseClick(ui().按钮尾页1, Qt::LeftButton);
    ui().编辑框第页1->clear();
    QTest::keyClick(ui().编辑框第页1, Qt::Key_2);
    QTest::keyClick(ui().编辑框第页1, Qt::Key_B, Qt::AltModifier);
    QTest::keyClick(ui().编辑框第页1, Qt::Key_X, Qt::ControlModifier | Qt::AltModifier);
    // The euro sign is outside Latin-1, so it cannot go through keyClick and is sent as the text
    // of a key event; AltGr is given as Ctrl with Alt.
    QTest::sendKeyEvent(QTest::Click, ui().编辑框第页1, Qt::Key_E, QStringLiteral("€"),
                        Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(ui().编辑框第页1, Qt::Key_1, Qt::AltModifier);
    // The 2 and the 1 typed with Alt are kept, the B, X and euro sign are dropped. Page 21 does
    // not exist, so Return leaves the list on page 3.
    EXPECT_EQ(ui().编辑框第页1->text(), "21");
    QTest::keyClick(ui().编辑框第页1, Qt::Key_Return);
    EXPECT_EQ(window->StockCurrentPage(), 3);
    // Pasted text passes unfiltered.
    for (const QString& pasted : {QStringLiteral(" 2"), QStringLiteral("２")}) {
        QTest::mouseClick(ui().按钮尾页1, Qt::LeftButton);
        QApplication::clipboard()->setText(pasted);
        ui().编辑框第页1->setFocus();
        ui().编辑框第页1->clear();
        QTest::keyClick(ui().编辑框第页1, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(ui().编辑框第页1->text(), pasted);
        // The keypad's Enter is used here, where typeAndEnter sends Return, so both keys are
        // tried.
        QTest::keyClick(ui().编辑框第页1, Qt::Key_Enter);
        // A leading blank and a full-width digit are both read as 2.
        EXPECT_EQ(window->StockCurrentPage(), 2) << pasted.toStdString();
    }
}

TEST_F(MainWindowTest, RecordIndexAndRecordRowsFollowTheCursorRow) {
    file->addNumberedStock(45);
    open();
    // Indexes count from 0 over the whole list: row 5 of page 3 is 2 * 20 + 4 = 44.
    EXPECT_EQ(RecordIndexOfRow(3, 5), 44);
    EXPECT_EQ(RecordIndexOfRow(1, 1), 0);
    window->StockGrid().GridSetCursorCell(5, 0);
    EXPECT_EQ(stockCell(window->StockGrid().GridGetCursorRow(), 0),
              QStringLiteral("N%1").arg(RecordIndexOfRow(window->StockCurrentPage(), 5)));
    // An empty row past the last record shows no menu.
    window->StockGrid().GridSetCursorCell(6, 0);
    window->OnStockGridRightButtonDown();
    EXPECT_FALSE(window->popupMenu().isVisible());
}

TEST_F(MainWindowTest, ARightClickKeepsTheCursorRow) {
    file->addNumberedStock(5);
    open();
    ShopGrid& grid = window->StockGrid();
    grid.GridSetCursorCell(2, 0);
    const QRect target = grid.visualRect(grid.model()->index(4, 1));
    // Only the press is sent, so the menu has to open without waiting for the release.
    QTest::mousePress(grid.viewport(), Qt::RightButton, {}, target.center());
    EXPECT_EQ(grid.GridGetCursorRow(), 2);
    EXPECT_TRUE(window->popupMenu().isVisible());
    // Closed so that the last check can only see a menu opened by the press on the sales grid.
    window->popupMenu().close();
    // On the sales grid a right click does nothing.
    QTest::mousePress(window->SalesGrid().viewport(), Qt::RightButton, {}, target.center());
    EXPECT_FALSE(window->popupMenu().isVisible());
}

TEST_F(MainWindowTest, AMissingDatabaseShowsTwoErrorsAndLeavesEmptyLists) {
    // Removed before the window opens, so that it finds no file on its first reading.
    QFile::remove(file->path());
    open();
    ASSERT_EQ(boxes->asked().size(), 2u);
    EXPECT_TRUE(boxes->asked()[0].text.contains(file->path()));
    // A list that could not be read shows page 1 of 1, unlike an empty but readable one, which
    // shows 0 of 0.
    EXPECT_EQ(ui().编辑框共页1->text(), "1");
    EXPECT_EQ(ui().编辑框第页1->text(), "1");
    EXPECT_EQ(ui().编辑框共页2->text(), "1");
    EXPECT_EQ(filledStockRows(), 0);
    EXPECT_EQ(window->StockGrid().GridGetCursorRow(), 1);
    // The program stays usable.
    QTest::mouseClick(ui().按钮首页1, Qt::LeftButton);
    typeAndEnter(ui().编辑框货号库存, "A1");
    // Paging and searching without a database must leave the grid empty and return normally.
    EXPECT_EQ(filledStockRows(), 0);
}

TEST_F(MainWindowTest, EscapeClosesTheWindow) {
    open();
    QTest::keyClick(window.get(), Qt::Key_Escape);
    // The fixture still owns the closed window, so its state can be read.
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, ToolbarAddItemSwitchesToTheStockPage) {
    open();
    // Starts on the sales page, so that finding page 0 after the click proves a switch.
    window->SetCurrentPage(1);
    clickToolbarEntry(ToolbarEntry::AddItem);
    EXPECT_EQ(window->CurrentPage(), 0);
    // The seam closes the window that the click opens, so the click returns; its title must be the
    // only one recorded.
    EXPECT_EQ(windows.opened(), std::vector<QString>{QStringLiteral("产品入库")});
    const auto actions = ui().工具条1->actions();
    // A separator stands before each of the five entries, so entry i is action 2 * i + 1: the
    // stock list, i = 1, is action 3.
    ASSERT_EQ(actions.size(), 10);
    const char* captions[] = {"商品入库", "库存清单", "销售清单", "利润统计", "软件说明"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(actions[2 * i]->isSeparator());
        EXPECT_EQ(actions[2 * i + 1]->text(), QString::fromUtf8(captions[i]));
    }
    // The entries as the program and the tests name them.
    const int entries[] = {ToolbarEntry::AddItem, ToolbarEntry::StockList, ToolbarEntry::SalesList,
                           ToolbarEntry::Profit, ToolbarEntry::About};
    // The ToolbarEntry values are positions in this action list with the separators counted, and
    // ClickToolbarEntry uses them the same way, so a change to the toolbar's order must be made in
    // both places.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(actions[entries[i]]->text(), QString::fromUtf8(captions[i]));
}

}  // namespace
