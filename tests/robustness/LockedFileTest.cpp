/*
 * Runs three changes to the stock through the program's windows, each of them twice: first while a
 * second connection locks the file, then with that lock released. A table pairs each change with a
 * function that turns the rows read beforehand into the rows expected afterwards. The cases share
 * one file and one main window, so each starts from the stock that the case before it left.
 */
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
#include "ShopGrid.h"
#include "ShopSchema.h"
#include "ui_AddItemWindow.h"
#include "ui_ItemDetailsWindow.h"
#include "ui_MainWindow.h"

namespace {

using Rows = std::vector<std::vector<QString>>;

class LockedFileTest : public MainWindowFixture {
protected:
    void SetUp() override {
        file->addNumberedStock(3);
        openMainWindow();
    }

    void enterItem() {
        // The steps are handed over before the toolbar click, because they are meant for the
        // window which that click opens.
        inNextWindow<AddItemWindow>([](AddItemWindow& entry) {
            Ui::AddItemWindow& ui = entry.controls();
            for (QLineEdit* box : {ui.货号编辑框, ui.名称编辑框, ui.单价编辑框, ui.数量编辑框})
                Paste(box, QStringLiteral("7"));
            ui.日期框1->setDate(QDate(2013, 1, 1));
            QTest::mouseClick(ui.添加按钮, Qt::LeftButton);
        });
        clickToolbarEntry(ToolbarEntry::AddItem);
    }
    void renameFirstItem() {
        QTest::mouseClick(window->controls().按钮首页1, Qt::LeftButton);
        inNextWindow<ItemDetailsWindow>([](ItemDetailsWindow& details) {
            Ui::ItemDetailsWindow& ui = details.controls();
            QTest::mouseClick(ui.按钮修改, Qt::LeftButton);
            Paste(ui.名称编辑框, QStringLiteral("红茶"));
            QTest::mouseClick(ui.按钮保存, Qt::LeftButton);
        });
        window->OpenItemDetails();
    }
    void deleteFirstItem() {
        window->StockGrid().GridSetCursorCell(1, 0);
        // The answer has to be waiting before the deletion asks its question, and each run of this
        // save queues a fresh one.
        boxes->queueAnswer(MessageBoxAnswer::Yes);
        window->DeleteSelectedItems();
    }
};

struct LockCase {
    const char* name;
    // Called twice for each case, under the lock and after it, so it must set up everything it
    // needs itself.
    std::function<void()> save;
    // What the stock table holds once the save has gone through.
    std::function<Rows(Rows)> saved;
};

// Another program holds an exclusive lock, so that this one can neither write nor read: each
// write path waits its short time, says that the file is locked, and stores nothing; once the
// lock has gone the same save goes through. (The sale window's own tests hold the same lock.)
TEST_F(LockedFileTest, EveryWritePathSaysTheFileIsLockedAndWorksOnceTheLockHasGone) {
    const LockCase cases[] = {
        {"添加 in the entry window", [this] { enterItem(); },
         [](Rows rows) {
             // Price 7 times quantity 7 gives the total 49. The model box is left unfilled, so its
             // field is expected to be null.
             rows.push_back(
                 {"7", "7", "7", "7", "49", QStringLiteral("2013年1月1日"), "<null>", "<null>"});
             return rows;
         }},
        {"保存 in the details window", [this] { renameFirstItem(); },
         [](Rows rows) {
             rows[0][1] = QStringLiteral("红茶");
             // A new name also changes the stored initials.
             rows[0][6] = QStringLiteral("hch");
             return rows;
         }},
        {"删除商品", [this] { deleteFirstItem(); },
         [](Rows rows) {
             rows.erase(rows.begin());
             return rows;
         }},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Read before the lock is taken, since an exclusive lock would keep this read out as well.
        const Rows before = file->rows(ShopSchema::StockTable);
        boxes->clear();
        {
            SQLite::Database other = file->open();
            other.exec("BEGIN EXCLUSIVE");
            c.save();
            other.exec("ROLLBACK");
        }
        ASSERT_FALSE(boxes->asked().empty());
        // The last box is the one to check: a deletion puts its question first and reports the
        // refusal after it.
        const MessageBoxSeam::Box& refusal = boxes->asked().back();
        EXPECT_TRUE(refusal.text.contains(QStringLiteral("锁定"))) << refusal.text.toStdString();
        EXPECT_TRUE(refusal.text.contains(file->path())) << refusal.text.toStdString();
        EXPECT_EQ(file->rows(ShopSchema::StockTable), before);
        EXPECT_EQ(IntegrityCheck(file->path()), "ok");

        boxes->clear();
        c.save();
        // Boxes may still appear, such as the question before a deletion; only one that names the
        // file counts as a refusal.
        for (const MessageBoxSeam::Box& box : boxes->asked())
            EXPECT_FALSE(box.text.contains(file->path())) << box.text.toStdString();
        EXPECT_EQ(file->rows(ShopSchema::StockTable), c.saved(before));
    }
}

}  // namespace
