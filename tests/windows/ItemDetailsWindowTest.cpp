/*
 * Drives the item details window with keys and clicks, from opening to saving, and compares what
 * it shows, what the stock table holds and what the main window's list displays. A test adds
 * records to the file, opens the main window on it and gives openDetails a grid row and an action
 * that runs while the details window is open. Edits reach the file only through the save button,
 * so the stored rows are the measure of whether a change was kept, replaced or discarded. Each
 * test depends on adding its records before the main window opens.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "Conversions.h"
#include "ItemDetailsWindow.h"
#include "MainWindowFixture.h"
#include "NameInitials.h"
#include "RecordSetOpen.h"
#include "Selections.h"
#include "ShopGrid.h"
#include "ShopSchema.h"
#include "TestInput.h"
#include "TestView.h"
#include "ui_ItemDetailsWindow.h"
#include "ui_MainWindow.h"

namespace {

using Row = std::vector<QString>;
using Details = Ui::ItemDetailsWindow;

// Stock field positions.
constexpr int NumberField = 0;
// The unit price, at position 2, has no constant: the tests here compare it only as part of a
// whole row.
constexpr int NameField = 1;
constexpr int QuantityField = 3;
constexpr int TotalField = 4;
constexpr int DateField = 5;
constexpr int InitialsField = 6;
constexpr int ModelField = 7;

// The total is not price times quantity (12.5 x 3 = 37.5, not 99) and the initials are not those
// of the name. A field that was recomputed can therefore be told from one that was merely kept.
const Row Teacups = {"A1", "茶杯", "12.5", "3", "99", "2012年12月28日", "old", "大号"};

// Replaces the text by key presses, as a user would, so that the box's own handling of keyboard
// input applies. An empty text leaves the box empty. The focus stays in the box, so the total is
// not recomputed until something else takes the focus.
void Retype(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    Type(box, text);
}

void Click(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

class ItemDetailsWindowTest : public MainWindowFixture {
protected:
    // 25 records, N0 to N24 with the teacups in place of N3, the list on page 1.
    void openWithTeacupsAtIndex3() {
        // Grid row 1 holds the first record of a page, so index 3 is in row 4 of page 1. A page
        // takes 20 records: page 1 shows N0 to N19 and page 2 starts with N20. The tests use this
        // to see whether the list went to its last page.
        for (int i = 0; i < 25; ++i)
            file->addStock(i == 3
                               ? Teacups
                               : Row{QStringLiteral("N%1").arg(i), QStringLiteral("货物%1").arg(i),
                                     "10", QString::number(i), QString::number(10 * i),
                                     QStringLiteral("2013年1月1日"), "hw", "M"});
        open();
        QTest::mouseClick(window->controls().按钮首页1, Qt::LeftButton);
    }
    void open() { openMainWindow(); }
    // Opens the details window on `row` of the shown stock page and runs `action` in it.
    void openDetails(int row, const std::function<void(ItemDetailsWindow&, Details&)>& action) {
        // The cursor row decides which record the window opens on, so it is set first. The action
        // has to be registered before OpenItemDetails, which opens the window it waits for.
        window->StockGrid().GridSetCursorCell(row, 0);
        inNextWindow<ItemDetailsWindow>(
            [&](ItemDetailsWindow& details) { action(details, details.controls()); });
        window->OpenItemDetails();
    }
    // Reads the table from the file again at each call, so it shows what is stored and not what
    // the windows hold. An index past the last record throws.
    Row stockRow(int index) { return file->rows(ShopSchema::StockTable).at(index); }
    // Pending events are handled first, so that a close still waiting in the queue counts. It can
    // also be used the other way round, to show that the window stayed open.
    bool closesAfter(ItemDetailsWindow& details) {
        QCoreApplication::processEvents();
        return !details.isVisible();
    }
};

// The seven controls that show the record's values. The total box is among them although it cannot
// be edited, so a test of the enabled state has to treat it separately. The pointers are good only
// while the window exists.
std::vector<QWidget*> ValueControls(Details& ui) {
    return {ui.货号编辑框, ui.名称编辑框, ui.型号编辑框, ui.进价编辑框,
            ui.数量编辑框, ui.总价编辑框, ui.日期框};
}

TEST_F(ItemDetailsWindowTest, OpensReadOnlyOnTheCursorRecord) {
    openWithTeacupsAtIndex3();
    openDetails(4, [&](ItemDetailsWindow& details, Details& ui) {
        EXPECT_EQ(details.size(), QSize(232, 285));
        EXPECT_EQ(ui.货号编辑框->text(), "A1");
        EXPECT_EQ(ui.名称编辑框->text(), QStringLiteral("茶杯"));
        EXPECT_EQ(ui.型号编辑框->text(), QStringLiteral("大号"));
        EXPECT_EQ(ui.进价编辑框->text(), "12.5");
        EXPECT_EQ(ui.数量编辑框->text(), "3");
        // The stored 99 is shown as it is; opening the window does not compute 12.5 x 3.
        EXPECT_EQ(ui.总价编辑框->text(), "99");
        EXPECT_EQ(ui.日期框->dateTime(), QDateTime(QDate(2012, 12, 28), QTime(0, 0)));
        EXPECT_EQ(ui.日期框->text(), QStringLiteral("2012年12月28日"));
        for (QWidget* control : ValueControls(ui))
            EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
        EXPECT_TRUE(ui.按钮修改->isEnabled());
        EXPECT_TRUE(ui.按钮保存->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), ui.按钮修改);
    });
    ASSERT_EQ(windows.opened().size(), 1u);
    EXPECT_EQ(windows.opened()[0], QStringLiteral("商品详情"));
    // Closing without saving writes nothing and leaves the list as it was.
    EXPECT_EQ(stockRow(3), Teacups);
    EXPECT_EQ(window->StockCurrentPage(), 1);
    EXPECT_TRUE(boxes->asked().empty());
}

TEST_F(ItemDetailsWindowTest, ThePopupMenuItemOpensTheWindowOnTheCursorRow) {
    openWithTeacupsAtIndex3();
    window->StockGrid().GridSetCursorCell(4, 0);
    window->OnStockGridRightButtonDown();
    ASSERT_TRUE(window->popupMenu().isVisible());
    // The menu is closed before its first action is triggered, so the details window does not open
    // beneath a popup that is still showing.
    window->popupMenu().close();
    QString shownNumber;
    // The text is copied out while the window is open, because its controls may be gone by the
    // time of the checks. The cast relies on the next dialog being the details window; the title
    // check below confirms that it was.
    windows.whenOpened([&](QDialog& dialog) {
        shownNumber = static_cast<ItemDetailsWindow&>(dialog).controls().货号编辑框->text();
    });
    window->popupMenu().actions().at(0)->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(windows.opened().size(), 1u);
    EXPECT_EQ(windows.opened()[0], QStringLiteral("商品详情"));
    EXPECT_EQ(shownNumber, "A1");
}

TEST_F(ItemDetailsWindowTest, SaveRightAfterOpeningWritesBackTheSameValues) {
    openWithTeacupsAtIndex3();
    openDetails(4, [&](ItemDetailsWindow& details, Details& ui) {
        Click(ui.按钮保存);
        EXPECT_TRUE(closesAfter(details));
    });
    Row expected = Teacups;
    // Saving derives the initials from the name even when nothing was edited, so "old" is
    // replaced. The total stays 99, because no number box lost the focus.
    expected[InitialsField] = NameInitials(QStringLiteral("茶杯"));
    EXPECT_EQ(stockRow(3), expected);
    ASSERT_EQ(boxes->asked().size(), 1u);
    EXPECT_EQ(boxes->asked()[0].text, QStringLiteral("修改成功"));
    EXPECT_EQ(boxes->asked()[0].flags, 0);
    EXPECT_EQ(boxes->asked()[0].title, QStringLiteral("提示信息"));
    // The list is recounted and shows its last page.
    EXPECT_EQ(window->StockCurrentPage(), 2);
    EXPECT_EQ(window->StockGrid().GridGetCellData(1, 0), "N20");
}

TEST_F(ItemDetailsWindowTest, EditingEnablesSixControlsAndNeverTheTotal) {
    openWithTeacupsAtIndex3();
    openDetails(4, [&](ItemDetailsWindow&, Details& ui) {
        // The second click shows that the button does not toggle: the controls stay enabled, the
        // focus stays on the button and the total is not recomputed.
        for (int click = 0; click < 2; ++click) {
            Click(ui.按钮修改);
            for (QWidget* control : ValueControls(ui))
                EXPECT_EQ(control->isEnabled(), control != ui.总价编辑框)
                    << control->objectName().toStdString();
            EXPECT_EQ(QApplication::focusWidget(), ui.按钮修改);
            EXPECT_EQ(ui.总价编辑框->text(), "99");
        }
        // Tab reaches the enabled controls in the window's order, passing the total box by.
        const std::vector<QWidget*> order = {ui.按钮保存,   ui.名称编辑框, ui.型号编辑框,
                                             ui.进价编辑框, ui.数量编辑框, ui.货号编辑框,
                                             ui.日期框};
        // The focus starts on the edit button, so the first Tab must reach the save button. The
        // order ends with the date box, and the total box is left out because a disabled control
        // takes no focus.
        for (QWidget* next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
        }
        // The quantity box takes only digits and minus signs from the keyboard.
        Retype(ui.数量编辑框, "a1-b2.");
        EXPECT_EQ(ui.数量编辑框->text(), "1-2");
    });
}

TEST_F(ItemDetailsWindowTest, ValuesLongerThanTheirBoxesShowFromTheirStartAndTypingStaysAsIs) {
    file->addStock({"ITEM-NUMBER-0031", "景德镇青花瓷茶杯大号礼盒装", "-98765.4321012", "30",
                    "-2962962.963036", "2013年1月1日", "jdz", "MODEL-XL-2024-GIFTBOX"});
    open();
    openDetails(1, [&](ItemDetailsWindow&, Details& ui) {
        const std::vector<QLineEdit*> longValues = {ui.货号编辑框, ui.名称编辑框, ui.型号编辑框,
                                                    ui.进价编辑框, ui.总价编辑框};
        for (QLineEdit* box : longValues) EXPECT_TRUE(ShowsItsStart(*box));
        // Enabled for editing, the boxes still show their start.
        Click(ui.按钮修改);
        for (QLineEdit* box : longValues) EXPECT_TRUE(ShowsItsStart(*box));

        // What the user types stays before the caret.
        Retype(ui.型号编辑框, "MODEL-XXL-2025-GIFTBOX");
        // Showing long values from their start must not extend to typing. If the caret were sent
        // to the start after each change, it would be at 0 here and again after the "A" typed
        // below, where 1 is expected.
        EXPECT_EQ(ui.型号编辑框->cursorPosition(), ui.型号编辑框->text().size());
        QTest::keyClick(ui.型号编辑框, Qt::Key_Home);
        Type(ui.型号编辑框, "A");
        EXPECT_EQ(ui.型号编辑框->text(), "AMODEL-XXL-2025-GIFTBOX");
        EXPECT_EQ(ui.型号编辑框->cursorPosition(), 1);

        // The total that leaving a number box writes shows from its start.
        Retype(ui.数量编辑框, "31");
        // Moving the focus away writes the new total: -98765.4321012 x 31 = -3061728.3951372,
        // which appears without its seventh decimal.
        ui.名称编辑框->setFocus();
        EXPECT_EQ(ui.总价编辑框->text(), "-3061728.395137");
        EXPECT_TRUE(ShowsItsStart(*ui.总价编辑框));
    });
}

struct TotalCase {
    const char* price;
    const char* quantity;
    const char* total;
};

TEST_F(ItemDetailsWindowTest, TheTotalFollowsWhenEitherNumberBoxLosesTheFocus) {
    // An empty price counts as 0, and a negative quantity gives a negative total: 12.5 x -2 = -25.
    // In doubles 0.1 x 3 is slightly more than 0.3, so the last case holds only if the total is
    // rounded when it is written.
    const TotalCase cases[] = {
        {"12.5", "3", "37.5"}, {"", "3", "0"}, {"12.5", "-2", "-25"}, {"0.1", "3", "0.3"}};
    openWithTeacupsAtIndex3();
    openDetails(4, [&](ItemDetailsWindow&, Details& ui) {
        Click(ui.按钮修改);
        for (const TotalCase& c : cases) {
            for (QLineEdit* left : {ui.进价编辑框, ui.数量编辑框}) {
                const std::string label = std::string(c.price) + " x " + c.quantity + " leaving " +
                                          left->objectName().toStdString();
                // The marker is set anew for each box. Without it the second box would find the
                // right total already there from the first, and a missing recomputation would go
                // unseen.
                ui.总价编辑框->setText("stale");
                ui.进价编辑框->setText(QString::fromUtf8(c.price));
                ui.数量编辑框->setText(QString::fromUtf8(c.quantity));
                left->setFocus();
                EXPECT_EQ(ui.总价编辑框->text(), "stale") << label;
                // The name box takes the focus because it is not a number box: leaving it in the
                // next round does not recompute anything, so the "stale" check there stays
                // meaningful.
                ui.名称编辑框->setFocus();
                EXPECT_EQ(ui.总价编辑框->text(), QString::fromUtf8(c.total)) << label;
            }
        }
    });
    // Nothing reaches the file before "保存".
    EXPECT_EQ(stockRow(3), Teacups);
}

TEST_F(ItemDetailsWindowTest, AContextMenuLeavesTheTotalAndTabThenRecomputesIt) {
    openWithTeacupsAtIndex3();
    openDetails(4, [&](ItemDetailsWindow&, Details& ui) {
        Click(ui.按钮修改);
        // The cases build on each other. The price 2 leaves 99 standing while the menu is used,
        // then Tab gives 2 x 3 = 6. The quantity 4 starts from that 6, and Tab gives 2 x 4 = 8.
        const struct {
            QLineEdit* box;
            const char* typed;
            const char* shown;
            const char* recomputed;
        } cases[] = {{ui.进价编辑框, "2", "99", "6"}, {ui.数量编辑框, "4", "6", "8"}};
        for (const auto& c : cases) {
            const std::string name = c.box->objectName().toStdString();
            Retype(c.box, c.typed);
            EXPECT_TRUE(OpenAndCloseContextMenu(c.box)) << name;
            EXPECT_EQ(QApplication::focusWidget(), c.box) << name;
            EXPECT_EQ(ui.总价编辑框->text(), c.shown) << name;
            QTest::keyClick(c.box, Qt::Key_Tab);
            EXPECT_EQ(ui.总价编辑框->text(), c.recomputed) << name;
        }
    });
}

TEST_F(ItemDetailsWindowTest, ANewQuantityClickedStraightToSaveStoresTheNewTotal) {
    openWithTeacupsAtIndex3();
    openDetails(4, [&](ItemDetailsWindow& details, Details& ui) {
        Click(ui.按钮修改);
        Retype(ui.数量编辑框, "4");
        // No step comes between typing and saving. The mouse press moves the focus from the
        // quantity box to the button, which recomputes 12.5 x 4 = 50 before the release saves;
        // otherwise 99 would be stored.
        QTest::mouseClick(ui.按钮保存, Qt::LeftButton);
        EXPECT_TRUE(closesAfter(details));
    });
    EXPECT_EQ(stockRow(3)[QuantityField], "4");
    EXPECT_EQ(stockRow(3)[TotalField], "50");
}

struct EditCase {
    const char* name;
    // A pointer to a member, not to a box: each case opens a window of its own, and the box is
    // looked up in that window's controls with ui.*box.
    QLineEdit* Details::*box;
    const char* typed;
    int field;
    const char* stored;
};

TEST_F(ItemDetailsWindowTest, TypedTextsAreStoredAsTyped) {
    // Spaces at the ends and in the middle are kept. An emptied box is expected back from the file
    // as the text <null>, not as an empty text.
    const EditCase cases[] = {
        {"name with spaces", &Details::名称编辑框, " 红 茶杯 ", NameField, " 红 茶杯 "},
        {"new model", &Details::型号编辑框, "特大号", ModelField, "特大号"},
        {"emptied model", &Details::型号编辑框, "", ModelField, "<null>"},
        {"emptied item number", &Details::货号编辑框, "", NumberField, "<null>"},
    };
    for (const EditCase& c : cases) {
        // A new file for each case keeps the case's record at index 0. The main window is dropped
        // at the end of the round, before the next file replaces this one.
        useNewFile();
        file->addStock(Teacups);
        open();
        openDetails(1, [&](ItemDetailsWindow&, Details& ui) {
            Click(ui.按钮修改);
            Retype(ui.*c.box, QString::fromUtf8(c.typed));
            Click(ui.按钮保存);
        });
        const Row row = file->rows(ShopSchema::StockTable).at(0);
        EXPECT_EQ(row[c.field], QString::fromUtf8(c.stored)) << c.name;
        // The expected initials come from the stored name, so they hold for the cases that leave
        // the name alone as well as for the one that changes it.
        const QString initials = NameInitials(row[NameField]);
        EXPECT_EQ(row[InitialsField], initials.isEmpty() ? QStringLiteral("<null>") : initials)
            << c.name;
        window.reset();
    }
}

TEST_F(ItemDetailsWindowTest, AChangedNameGetsTheInitialsOfTheNewName) {
    file->addStock(Teacups);
    open();
    openDetails(1, [&](ItemDetailsWindow&, Details& ui) {
        Click(ui.按钮修改);
        Retype(ui.名称编辑框, QStringLiteral("红茶"));
        Click(ui.按钮保存);
    });
    const Row row = stockRow(0);
    EXPECT_EQ(row[NameField], QStringLiteral("红茶"));
    EXPECT_EQ(row[InitialsField], NameInitials(QStringLiteral("红茶")));
    // Makes sure that the two names have different initials; if they were equal, the check above
    // would pass even with the old ones kept.
    EXPECT_NE(row[InitialsField], NameInitials(QStringLiteral("茶杯")));
    // The initials search looks at the new initials.
    window->controls().编辑框货名存货->setText(NameInitials(QStringLiteral("红茶")));
    EXPECT_EQ(window->StockGrid().GridGetCellData(1, 0), "A1");
}

TEST_F(ItemDetailsWindowTest, AnEmptiedItemNumberMakesTheRowNoRecordRow) {
    file->addStock(Teacups);
    open();
    openDetails(1, [&](ItemDetailsWindow&, Details& ui) {
        Click(ui.按钮修改);
        Retype(ui.货号编辑框, "");
        Click(ui.按钮保存);
    });
    EXPECT_EQ(window->StockGrid().GridGetCellData(1, 1), QStringLiteral("茶杯"));
    // The row keeps its name but has an empty first cell, and a right click on such a row opens no
    // menu. The details window can then no longer be reached from the menu for this record.
    EXPECT_EQ(window->StockGrid().GridGetCellData(1, 0), "");
    window->StockGrid().GridSetCursorCell(1, 0);
    window->OnStockGridRightButtonDown();
    EXPECT_FALSE(window->popupMenu().isVisible());
}

TEST_F(ItemDetailsWindowTest, APickedDateIsStoredWithoutItsTime) {
    file->addStock(Teacups);
    open();
    openDetails(1, [&](ItemDetailsWindow&, Details& ui) {
        Click(ui.按钮修改);
        // The time 15:30:12 must not reach the file. The stored text has the date alone, with
        // month and day not padded to two digits.
        ui.日期框->setDateTime(QDateTime(QDate(2014, 3, 5), QTime(15, 30, 12)));
        Click(ui.按钮保存);
    });
    EXPECT_EQ(stockRow(0)[DateField], QStringLiteral("2014年3月5日"));
}

struct StoredDateCase {
    const char* stored;
    const char* shown;  // ISO 8601; a text that is no date shows the earliest date
    // When true, the test changes the date with a key press, and written stays null because the
    // expected text is read from the date box instead.
    bool pick;
    const char* written;
};

TEST_F(ItemDetailsWindowTest, AStoredDateIsShownAndKeptUnlessADateIsPicked) {
    // A text that is no date, such as 2012年2月30日 or one in another notation, shows as 0100-01-01
    // but must come back unchanged after a save. Writing the shown date back would destroy it.
    // Only an empty text comes back differently, as <null>.
    const StoredDateCase cases[] = {
        {"", "0100-01-01", false, "<null>"},
        {"2012-12-28", "0100-01-01", false, "2012-12-28"},
        {"明天", "0100-01-01", false, "明天"},
        {"2012年2月30日", "0100-01-01", false, "2012年2月30日"},
        {"明天", "0100-01-01", true, nullptr},
        // Dates before 1752-09-14, where Qt's date boxes stop by default, and the last one.
        {"1700年1月1日", "1700-01-01", false, "1700年1月1日"},
        {"1752年9月13日", "1752-09-13", false, "1752年9月13日"},
        {"100年1月1日", "0100-01-01", false, "100年1月1日"},
        {"9999年12月31日", "9999-12-31", false, "9999年12月31日"},
    };
    for (const StoredDateCase& c : cases) {
        useNewFile();
        Row record = Teacups;
        record[DateField] = QString::fromUtf8(c.stored);
        file->addStock(record);
        open();
        QString picked;
        openDetails(1, [&](ItemDetailsWindow&, Details& ui) {
            EXPECT_EQ(ui.日期框->date().toString(Qt::ISODate), c.shown) << c.stored;
            if (c.pick) {
                Click(ui.按钮修改);
                ui.日期框->setFocus();
                QTest::keyClick(ui.日期框, Qt::Key_Up);
                // The text is taken from the box after the key press, so the test does not depend
                // on which part of the date the key changes.
                picked = ToText(DatePart(ui.日期框->dateTime()));
            }
            Click(ui.按钮保存);
        });
        const QString written = c.pick ? picked : QString::fromUtf8(c.written);
        EXPECT_EQ(file->rows(ShopSchema::StockTable).at(0)[DateField], written) << c.stored;
        if (c.pick) {
            // A pick has to replace the stored text, even where that text was no date and the box
            // began at its earliest one.
            EXPECT_NE(written, QString::fromUtf8(c.stored));
        }
        window.reset();
    }
}

TEST_F(ItemDetailsWindowTest, OnANarrowedListItShowsAndSavesTheRecordOfTheSelection) {
    file->addStock({"A1", "茶杯", "1", "1", "1", "2013年1月1日", "cb", "a"});
    file->addStock({"B2", "茶壶", "2", "2", "4", "2013年1月1日", "ch", "b"});
    file->addStock({"C3", "茶盘", "3", "3", "9", "2013年1月1日", "cp", "c"});
    file->addStock({"B2", "茶叶", "4", "4", "16", "2013年1月1日", "cy", "d"});
    open();
    // The selection leaves two records, indexes 1 and 3 of the file, which share the number B2.
    // Grid row 2 is therefore the record at index 3. A save that went by the grid row, or by the
    // item number, would change a wrong record. The pages are recounted before the fill because
    // the number of records has changed.
    RecordSetOpen(window->StockRecords(), StockNumberSelection("B2"));
    window->RecountStockPages();
    window->FillStockPage();
    openDetails(2, [&](ItemDetailsWindow&, Details& ui) {
        EXPECT_EQ(ui.名称编辑框->text(), QStringLiteral("茶叶"));
        Click(ui.按钮修改);
        Retype(ui.货号编辑框, "Z9");
        Click(ui.按钮保存);
    });
    const auto rows = file->rows(ShopSchema::StockTable);
    EXPECT_EQ(rows[3][NumberField], "Z9");
    EXPECT_EQ(rows[1][NumberField], "B2");
    EXPECT_EQ(rows[2][NumberField], "C3");
    // The list keeps its selection, the changed record still in it.
    EXPECT_EQ(RecordSetRecordCount(window->StockRecords()), 2);
    EXPECT_EQ(window->StockGrid().GridGetCellData(1, 1), QStringLiteral("茶壶"));
    EXPECT_EQ(window->StockGrid().GridGetCellData(2, 0), "Z9");
}

TEST_F(ItemDetailsWindowTest, EscDiscardsTheChanges) {
    openWithTeacupsAtIndex3();
    openDetails(4, [&](ItemDetailsWindow& details, Details& ui) {
        Click(ui.按钮修改);
        Retype(ui.名称编辑框, QStringLiteral("红茶"));
        Retype(ui.数量编辑框, "7");
        // The key goes to the quantity box, which has the focus, and passes from there to the
        // dialog, which closes on it. Page 1 and cursor row 4 remain, since without a save the
        // list is not filled again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(closesAfter(details));
    });
    EXPECT_EQ(stockRow(3), Teacups);
    EXPECT_EQ(window->StockCurrentPage(), 1);
    EXPECT_EQ(window->StockGrid().GridGetCursorRow(), 4);
    EXPECT_TRUE(boxes->asked().empty());
}

TEST_F(ItemDetailsWindowTest, AFailedSaveSaysWhyAndKeepsTheWindowOpen) {
    openWithTeacupsAtIndex3();
    openDetails(4, [&](ItemDetailsWindow& details, Details& ui) {
        Click(ui.按钮修改);
        Retype(ui.名称编辑框, QStringLiteral("红茶"));
        Retype(ui.型号编辑框, QStringLiteral("小号"));
        {
            // Another program holds the file's write lock while "保存" is pressed.
            SQLite::Database other = file->open();
            // BEGIN IMMEDIATE takes SQLite's write lock at once, without a change being made, so
            // the window's save fails while this connection holds it. ROLLBACK gives the lock back
            // and leaves the file as it was.
            other.exec("BEGIN IMMEDIATE");
            Click(ui.按钮保存);
            other.exec("ROLLBACK");
        }
        ASSERT_EQ(boxes->asked().size(), 1u);
        EXPECT_TRUE(boxes->asked()[0].text.contains(file->path()));
        EXPECT_EQ(boxes->asked()[0].flags, 64);
        EXPECT_EQ(boxes->asked()[0].title, QStringLiteral("提示信息"));
        EXPECT_FALSE(closesAfter(details));
        EXPECT_EQ(ui.名称编辑框->text(), QStringLiteral("红茶"));
        EXPECT_EQ(ui.型号编辑框->text(), QStringLiteral("小号"));
        EXPECT_EQ(stockRow(3), Teacups);
        // The list shows what the file holds, on its last page.
        EXPECT_EQ(window->StockCurrentPage(), 2);
        EXPECT_EQ(window->StockGrid().GridGetCellData(1, 0), "N20");

        // Once the lock has gone, saving again stores the record shown.
        Click(ui.按钮保存);
        ASSERT_EQ(boxes->asked().size(), 2u);
        EXPECT_EQ(boxes->asked()[1].text, QStringLiteral("修改成功"));
        EXPECT_TRUE(closesAfter(details));
    });
    const auto rows = file->rows(ShopSchema::StockTable);
    EXPECT_EQ(rows[3][NameField], QStringLiteral("红茶"));
    EXPECT_EQ(rows[3][ModelField], QStringLiteral("小号"));
    EXPECT_EQ(rows[3][NumberField], "A1");
    // The list has moved to the page that starts with N20 by the time of the second save. These
    // checks show that the retry went to the record the window was opened on, index 3, and not to
    // the one now in the list's first row.
    EXPECT_EQ(rows[20][NumberField], "N20");
    EXPECT_EQ(rows[20][NameField], QStringLiteral("货物20"));
}

}  // namespace
