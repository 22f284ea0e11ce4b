/*
 * Enters stock items through the real entry window, opened from the toolbar over the main window,
 * and checks what reaches the file and what the stock list behind it shows. Tests put rows into
 * the file first, then open the main window, and run their steps in an action while the entry
 * window is up. The steps go through key presses and mouse clicks, so focus, key filtering and the
 * save button are tested together. Message boxes are recorded instead of answered by hand, and
 * must be cleared between cases that count them.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "AddItemWindow.h"
#include "MainWindowFixture.h"
#include "RecordSetOpen.h"
#include "Selections.h"
#include "ShopGrid.h"
#include "ShopSchema.h"
#include "TestInput.h"
#include "ui_AddItemWindow.h"
#include "ui_MainWindow.h"

namespace {

using Row = std::vector<QString>;

// The text stored for the date that fill sets. The time of day, 15:30, stays in the date box but
// is not stored.
const QString DateText = QStringLiteral("2012年12月28日");

// The order follows the boxes, with the model third. Stored rows have another order: number, name,
// price, quantity, total, date, initials, model.
struct Item {
    QString number, name, model, price, quantity;
};

class AddItemWindowTest : public MainWindowFixture {
protected:
    // Called by each test and not from a SetUp, so that a test can first put rows into the file
    // that the main window is going to show.
    void open() { openMainWindow(); }
    // Opens the entry window from the toolbar and runs `action` in it while it is shown.
    void enterItems(std::function<void(AddItemWindow&, Ui::AddItemWindow&)> action) {
        // Registered before the click that opens the window; the action has finished when
        // enterItems returns.
        inNextWindow<AddItemWindow>(
            [action](AddItemWindow& entry) { action(entry, entry.controls()); });
        clickToolbarEntry(ToolbarEntry::AddItem);
    }
    // Types the item over whatever the boxes hold and sets the date box to 28 Dec 2012 15:30.
    static void fill(Ui::AddItemWindow& ui, const Item& item) {
        const std::pair<QLineEdit*, QString> boxes[] = {{ui.货号编辑框, item.number},
                                                        {ui.名称编辑框, item.name},
                                                        {ui.型号编辑框, item.model},
                                                        {ui.单价编辑框, item.price},
                                                        {ui.数量编辑框, item.quantity}};
        // Clearing first matters because a save leaves the texts in the boxes. The new text is
        // typed, not set, so it passes the box's key filter; an empty text leaves the box empty.
        for (const auto& [box, text] : boxes) {
            box->clear();
            Type(box, text);
        }
        ui.日期框1->setDateTime(QDateTime(QDate(2012, 12, 28), QTime(15, 30)));
    }
    // Records start at row 1 of the grid and a page holds 20 of them.
    QString stockCell(int row, int column) {
        return window->StockGrid().GridGetCellData(row, column);
    }
    QStringList stockNumbers() {
        QStringList numbers;
        // Reads the number column of the page on show and skips empty cells, so the result has one
        // entry per listed record that has a number.
        for (int row = 1; row <= 20; ++row)
            if (!stockCell(row, 0).isEmpty()) numbers << stockCell(row, 0);
        return numbers;
    }
    Ui::MainWindow& mainUi() { return window->controls(); }
};

TEST_F(AddItemWindowTest, ToolbarShowsTheStockPageThenOpensTheWindowWithTheFocusOnTheNumber) {
    open();
    // Puts another page in front, so that finding page 0 inside the action shows that the toolbar
    // entry switched to it.
    window->SetCurrentPage(1);
    enterItems([&](AddItemWindow& entry, Ui::AddItemWindow& ui) {
        EXPECT_EQ(window->CurrentPage(), 0);
        EXPECT_TRUE(entry.isModal());
        EXPECT_EQ(entry.size(), QSize(232, 285));
        EXPECT_EQ(entry.focusWidget(), ui.货号编辑框);
        EXPECT_EQ(ui.日期框1->date(), QDate::currentDate());
        // Esc closes it and writes nothing.
        fill(ui, {"A1", "茶杯", "", "1", "1"});
        // The required boxes are filled, so a save would succeed here; the count of 0 below shows
        // that Esc discards the item.
        QTest::keyClick(ui.货号编辑框, Qt::Key_Escape);
        EXPECT_FALSE(entry.isVisible());
    });
    EXPECT_EQ(windows.opened(), std::vector<QString>{QStringLiteral("产品入库")});
    EXPECT_EQ(file->count(ShopSchema::StockTable), 0);
    EXPECT_TRUE(boxes->asked().empty());
}

TEST_F(AddItemWindowTest, TheFirstEmptyRequiredBoxIsReportedAndNothingIsWritten) {
    // The boxes are checked in the order number, name, price, quantity, and the first empty one is
    // named. The model is never asked for: with only number and name filled in, the message is
    // about the price.
    const struct {
        Item item;
        const char* message;
    } cases[] = {
        {{"", "", "", "", ""}, "请输入商品货号"},
        {{"", "茶杯", "大", "1", "2"}, "请输入商品货号"},
        {{"A1", "", "", "", ""}, "请输入商品名称"},
        {{"A1", "", "大", "1", "2"}, "请输入商品名称"},
        {{"A1", "茶杯", "", "", ""}, "请输入商品单价"},
        {{"A1", "茶杯", "大", "", "2"}, "请输入商品单价"},
        {{"A1", "茶杯", "大", "1", ""}, "请输入商品数量"},
    };
    open();
    enterItems([&](AddItemWindow& entry, Ui::AddItemWindow& ui) {
        for (const auto& c : cases) {
            // Drops the message of the previous case, so that exactly one per press can be
            // expected.
            boxes->clear();
            fill(ui, c.item);
            QTest::mouseClick(ui.添加按钮, Qt::LeftButton);
            ASSERT_EQ(boxes->asked().size(), 1u) << c.message;
            EXPECT_EQ(boxes->asked()[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(boxes->asked()[0].flags, 64);
            EXPECT_EQ(boxes->asked()[0].title, QStringLiteral("提示信息"));
            // The focus stays on the button and does not jump to the box that was reported.
            EXPECT_EQ(entry.focusWidget(), ui.添加按钮) << c.message;
            EXPECT_EQ(ui.名称编辑框->text(), c.item.name);
            EXPECT_EQ(ui.型号编辑框->text(), c.item.model);
        }
    });
    EXPECT_EQ(file->count(ShopSchema::StockTable), 0);
}

TEST_F(AddItemWindowTest, EachSaveStoresTheRecordFieldByField) {
    // Spaces, the full-width one included, are taken out of the name; a name of spaces alone
    // passes the check for an empty box and is then stored as Null. The total is price times
    // quantity, 12.5 x 3 = 37.5, and 0.1 x 3 must give "0.3" without the rounding tail of binary
    // fractions. A price of "abc" is kept as text but counts as 0 in the total. Names without
    // Chinese characters, such as "cup2", get no initials.
    const struct {
        Item item;
        Row stored;
    } cases[] = {
        {{"A1", "中 国", "大号", "12.5", "3"},
         {"A1", "中国", "12.5", "3", "37.5", DateText, "zhg", "大号"}},
        {{"A2", "茶　杯 ", "", "0.1", "3"},
         {"A2", "茶杯", "0.1", "3", "0.3", DateText, "chb", "<null>"}},
        {{"A3", "  ", "", "2", "-3"},
         {"A3", "<null>", "2", "-3", "-6", DateText, "<null>", "<null>"}},
        {{"A4", "cup 2", "x", "abc", "3"},
         {"A4", "cup2", "abc", "3", "0", DateText, "<null>", "x"}},
    };
    open();
    enterItems([&](AddItemWindow& entry, Ui::AddItemWindow& ui) {
        for (const auto& c : cases) {
            fill(ui, c.item);
            QTest::mouseClick(ui.添加按钮, Qt::LeftButton);
            EXPECT_EQ(entry.focusWidget(), ui.货号编辑框) << c.item.number.toStdString();
            EXPECT_EQ(ui.货号编辑框->text(), c.item.number);
            // The box keeps the name as typed, spaces included; only the stored name has them
            // removed.
            EXPECT_EQ(ui.名称编辑框->text(), c.item.name);
            EXPECT_EQ(ui.日期框1->dateTime(), QDateTime(QDate(2012, 12, 28), QTime(15, 30)));
            EXPECT_TRUE(entry.isVisible());
        }
    });
    std::vector<Row> stored;
    // The whole table is compared in order, so a save that wrote twice or not at all would show
    // up.
    for (const auto& c : cases) stored.push_back(c.stored);
    EXPECT_EQ(file->rows(ShopSchema::StockTable), stored);
    EXPECT_TRUE(boxes->asked().empty());
    EXPECT_EQ(stockNumbers(), QStringList({"A1", "A2", "A3", "A4"}));
}

TEST_F(AddItemWindowTest, EnterMovesNumberNamePriceQuantityAndSavesOnceOnTheButton) {
    open();
    enterItems([&](AddItemWindow& entry, Ui::AddItemWindow& ui) {
        const auto focused = [&] { return entry.focusWidget(); };
        ui.日期框1->setDateTime(QDateTime(QDate(2012, 12, 28), QTime(15, 30)));
        Type(ui.货号编辑框, "B7");
        EXPECT_EQ(focused(), ui.货号编辑框);
        // Return with Shift, Enter on the keypad and Return with Ctrl all move on in the same way.
        // The path leads from number to name, price and quantity and passes over the model.
        QTest::keyClick(ui.货号编辑框, Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(focused(), ui.名称编辑框);
        Type(ui.名称编辑框, "茶杯");
        QTest::keyClick(ui.名称编辑框, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(focused(), ui.单价编辑框);
        Type(ui.单价编辑框, "4");
        QTest::keyClick(ui.单价编辑框, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(focused(), ui.数量编辑框);
        Type(ui.数量编辑框, "5x");
        // Quantity is the end of that path: Enter neither moves to the button nor saves. The x
        // typed before it was refused, which leaves "5".
        QTest::keyClick(ui.数量编辑框, Qt::Key_Return);
        EXPECT_EQ(focused(), ui.数量编辑框);
        EXPECT_EQ(ui.数量编辑框->text(), "5");
        // Enter in the model box does nothing either.
        QTest::mouseClick(ui.型号编辑框, Qt::LeftButton);
        QTest::keyClick(ui.型号编辑框, Qt::Key_Return);
        EXPECT_EQ(focused(), ui.型号编辑框);
        // Confirms that none of the Enter presses up to here has saved anything.
        EXPECT_EQ(file->count(ShopSchema::StockTable), 0);

        QTest::mouseClick(ui.数量编辑框, Qt::LeftButton);
        // Tab, unlike Enter, does lead from the quantity to the button, where Return saves exactly
        // once. The stored total is 4 x 5 = 20.
        QTest::keyClick(ui.数量编辑框, Qt::Key_Tab);
        ASSERT_EQ(focused(), ui.添加按钮);
        QTest::keyClick(ui.添加按钮, Qt::Key_Return);
        EXPECT_EQ(file->count(ShopSchema::StockTable), 1);
        EXPECT_EQ(focused(), ui.货号编辑框);
        EXPECT_TRUE(entry.isVisible());
    });
    EXPECT_EQ(file->rows(ShopSchema::StockTable),
              std::vector<Row>({{"B7", "茶杯", "4", "5", "20", DateText, "chb", "<null>"}}));
    EXPECT_TRUE(boxes->asked().empty());
}

TEST_F(AddItemWindowTest, TheQuantityTakesNoLetterTypedWithAltCtrlAltOrAltGr) {
    open();
    enterItems([&](AddItemWindow&, Ui::AddItemWindow& ui) {
        // Leaves the quantity empty, so that its final text comes from the keys sent below alone.
        fill(ui, {"A1", "茶杯", "", "2", ""});
        QLineEdit* quantity = ui.数量编辑框;
        quantity->setFocus();
        QTest::keyClicks(quantity, "12");
        QTest::keyClick(quantity, Qt::Key_B, Qt::AltModifier);
        QTest::keyClick(quantity, Qt::Key_X, Qt::AltModifier);
        QTest::keyClick(quantity, Qt::Key_X, Qt::ControlModifier | Qt::AltModifier);
        // Stands for a character typed with AltGr, which arrives as Ctrl and Alt together with a
        // text. The text is passed explicitly because keyClick would work it out from the key.
        QTest::sendKeyEvent(QTest::Click, quantity, Qt::Key_Q, QStringLiteral("@"),
                            Qt::ControlModifier | Qt::AltModifier);
        // The last digit shows that the refused keys did not disturb the box: it still takes input
        // at the end, giving "123".
        QTest::keyClicks(quantity, "3");
        EXPECT_EQ(quantity->text(), "123");
        QTest::mouseClick(ui.添加按钮, Qt::LeftButton);
    });
    ASSERT_EQ(file->count(ShopSchema::StockTable), 1);
    EXPECT_EQ(file->rows(ShopSchema::StockTable)[0][3], "123");
}

TEST_F(AddItemWindowTest, TabFollowsTheTabOrderBothWaysAndWraps) {
    open();
    enterItems([&](AddItemWindow& entry, Ui::AddItemWindow& ui) {
        // Tab visits the model and ends on the date box, while Enter skips both, so the two orders
        // have to be kept apart.
        const std::vector<QWidget*> order = {ui.货号编辑框, ui.名称编辑框, ui.型号编辑框,
                                             ui.单价编辑框, ui.数量编辑框, ui.添加按钮,
                                             ui.日期框1};
        // Sends the key to whatever has the focus, so each step starts where the last one ended
        // and a wrong stop also upsets the steps after it.
        const auto press = [&](Qt::Key key, QWidget* expected) {
            QTest::keyClick(entry.focusWidget(), key);
            EXPECT_EQ(entry.focusWidget(), expected) << expected->objectName().toStdString();
        };
        // The focus starts on the number, the first entry, so the first expected stop is the
        // second one. The way back likewise starts on the last entry.
        for (auto it = order.begin() + 1; it != order.end(); ++it) press(Qt::Key_Tab, *it);
        for (auto it = order.rbegin() + 1; it != order.rend(); ++it) press(Qt::Key_Backtab, *it);
        // The focus is back on the number here; one more step backwards wraps to the date box, the
        // last stop.
        press(Qt::Key_Backtab, ui.日期框1);
    });
}

// Fails while Tab in a date box steps through its year, month and day instead of leaving it.
TEST_F(AddItemWindowTest, TabAndShiftTabLeaveTheDateBoxAtOnce) {
    open();
    enterItems([&](AddItemWindow& entry, Ui::AddItemWindow& ui) {
        // The date box is entered backwards by wrapping from the number, then forwards from the
        // button, and each time a single key press has to leave it.
        QTest::keyClick(ui.货号编辑框, Qt::Key_Backtab);
        ASSERT_EQ(entry.focusWidget(), ui.日期框1);
        QTest::keyClick(ui.日期框1, Qt::Key_Backtab);
        ASSERT_EQ(entry.focusWidget(), ui.添加按钮);
        QTest::keyClick(ui.添加按钮, Qt::Key_Tab);
        ASSERT_EQ(entry.focusWidget(), ui.日期框1);
        QTest::keyClick(ui.日期框1, Qt::Key_Tab);
        EXPECT_EQ(entry.focusWidget(), ui.货号编辑框);
    });
}

TEST_F(AddItemWindowTest, TwoPressesStoreTwoIdenticalRecords) {
    // An older record with the same number and name is already there. The saves must neither merge
    // with it nor change it.
    file->addStock({"A1", "茶杯", "1", "1", "1", "2013年1月1日", "chb", ""});
    open();
    enterItems([&](AddItemWindow&, Ui::AddItemWindow& ui) {
        fill(ui, {"A1", "茶杯", "大", "30", "2"});
        QTest::mouseClick(ui.添加按钮, Qt::LeftButton);
        // The boxes still hold the texts after the first save, so the second press stores the same
        // item again, with the total 30 x 2 = 60.
        QTest::keyClick(ui.添加按钮, Qt::Key_Return);
    });
    const Row added = {"A1", "茶杯", "30", "2", "60", DateText, "chb", "大"};
    EXPECT_EQ(file->rows(ShopSchema::StockTable),
              std::vector<Row>(
                  {{"A1", "茶杯", "1", "1", "1", "2013年1月1日", "chb", "<null>"}, added, added}));
}

TEST_F(AddItemWindowTest, TheStockListShowsItsLastPageWithTheNewRecord) {
    // With 20 records to a page, 19 + 1 fill the last row of page 1, 20 + 1 open page 2 at row 1,
    // and 25 + 1 put the new record in row 6 of page 2.
    const struct {
        int stored;
        const char* pages;
        int row;
    } cases[] = {{0, "1", 1}, {19, "1", 20}, {20, "2", 1}, {25, "2", 6}};
    for (const auto& c : cases) {
        // Gives each case its own file, so the number of stored records starts from zero.
        useNewFile();
        file->addNumberedStock(c.stored);
        open();
        // Starts from the first page, so that seeing the last page afterwards is the work of the
        // save.
        mainUi().按钮首页1->click();
        enterItems([&](AddItemWindow&, Ui::AddItemWindow& ui) {
            fill(ui, {"NEW", "茶杯", "", "1", "1"});
            QTest::mouseClick(ui.添加按钮, Qt::LeftButton);
            EXPECT_EQ(mainUi().编辑框共页1->text(), c.pages) << c.stored;
            EXPECT_EQ(mainUi().编辑框第页1->text(), c.pages) << c.stored;
            EXPECT_EQ(stockCell(c.row, 0), "NEW") << c.stored;
            EXPECT_EQ(stockCell(c.row, 1), QStringLiteral("茶杯")) << c.stored;
            // Nothing may follow the new record. In the case with 19 stored this asks for row 21,
            // beyond the page, which also reads as empty.
            EXPECT_EQ(stockCell(c.row + 1, 0), "") << c.stored;
        });
        EXPECT_EQ(file->count(ShopSchema::StockTable), c.stored + 1);
        EXPECT_EQ(file->rows(ShopSchema::StockTable).back()[0], "NEW");
    }
}

TEST_F(AddItemWindowTest, ASaveOnASelectionAppendsToTheTableAndToThatSet) {
    file->addStock({"A1", "茶杯", "1", "1", "1", "2013年1月1日", "chb", ""});
    file->addStock({"B1", "茶壶", "1", "1", "1", "2013年1月1日", "ch", ""});
    file->addStock({"A1", "茶碗", "1", "1", "1", "2013年1月1日", "chw", ""});
    open();
    // Opens the main window's own set on a part of the table. The page count and the grid do not
    // follow by themselves, so the pages are recounted and the page is filled again before the
    // list is checked.
    RecordSetOpen(window->StockRecords(), StockNumberSelection("A1"));
    window->RecountStockPages();
    window->FillStockPage();
    ASSERT_EQ(stockNumbers(), QStringList({"A1", "A1"}));
    enterItems([&](AddItemWindow&, Ui::AddItemWindow& ui) {
        // C9 does not meet the selection on A1, so it appears in the list only because the save
        // adds it to the open set.
        fill(ui, {"C9", "盘子", "", "1", "1"});
        QTest::mouseClick(ui.添加按钮, Qt::LeftButton);
    });
    EXPECT_EQ(file->count(ShopSchema::StockTable), 4);
    EXPECT_EQ(file->rows(ShopSchema::StockTable).back()[0], "C9");
    // Neither reopened on the selection (2 records) nor on the table (4).
    EXPECT_EQ(RecordSetRecordCount(window->StockRecords()), 3);
    EXPECT_EQ(stockNumbers(), QStringList({"A1", "A1", "C9"}));
    EXPECT_EQ(stockCell(3, 1), QStringLiteral("盘子"));
}

TEST_F(AddItemWindowTest, AStoreThatFailsIsReportedOnceAndTheListShowsWhatTheFileHolds) {
    file->addStock({"A1", "茶杯", "1", "1", "1", "2013年1月1日", "chb", ""});
    open();
    enterItems([&](AddItemWindow& entry, Ui::AddItemWindow& ui) {
        fill(ui, {"B2", "茶壶", "", "1", "1"});
        {
            // Another program holds the write lock: readers go on, writers wait and then fail.
            SQLite::Database other = file->open();
            // Takes the write lock at once, without writing anything. The click has to come before
            // the rollback, so that the save runs into the lock and gives up while it is held.
            other.exec("BEGIN IMMEDIATE");
            QTest::mouseClick(ui.添加按钮, Qt::LeftButton);
            other.exec("ROLLBACK");
        }
        ASSERT_EQ(boxes->asked().size(), 1u);
        EXPECT_TRUE(boxes->asked()[0].text.contains(file->path()))
            << boxes->asked()[0].text.toStdString();
        EXPECT_EQ(boxes->asked()[0].flags, 64);
        EXPECT_EQ(boxes->asked()[0].title, QStringLiteral("提示信息"));
        EXPECT_EQ(file->count(ShopSchema::StockTable), 1);
        // The failed record is in neither the file, the list nor the set, so no leftover of it can
        // be stored by a later move.
        EXPECT_EQ(stockNumbers(), QStringList({"A1"}));
        EXPECT_EQ(stockCell(1, 1), QStringLiteral("茶杯"));
        EXPECT_EQ(RecordSetRecordCount(window->StockRecords()), 1);
        // The focus goes to the number, just as after a successful save, and the texts stay in the
        // boxes for another try.
        EXPECT_EQ(entry.focusWidget(), ui.货号编辑框);

        // Once the lock is gone the same texts are stored.
        QTest::mouseClick(ui.添加按钮, Qt::LeftButton);
    });
    // Still the one message from the failed try: the second save reported nothing and stored B2
    // once.
    EXPECT_EQ(boxes->asked().size(), 1u);
    EXPECT_EQ(file->count(ShopSchema::StockTable), 2);
    EXPECT_EQ(stockNumbers(), QStringList({"A1", "B2"}));
}

}  // namespace
