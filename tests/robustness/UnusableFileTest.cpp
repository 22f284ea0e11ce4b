/*
 * Damages a filled shop file in five ways and checks that the main window still opens on it,
 * explains the fault in its boxes, shows empty lists and leaves the file alone. Each round of the
 * one test makes a new file, applies a FileFault, notes the damaged bytes, opens the window,
 * drives its controls and closes it before comparing the bytes again. The box recorder is cleared
 * before the opening and before the controls are used, so each check sees the boxes of its own
 * step.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "AddItemWindow.h"
#include "FaultChecks.h"
#include "MainWindowFixture.h"
#include "ProfitWindow.h"
#include "ShopGrid.h"
#include "ShopSchema.h"
#include "ui_AddItemWindow.h"
#include "ui_MainWindow.h"
#include "ui_ProfitWindow.h"

namespace {

// A failed ASSERT ends this helper alone and marks the test as failed; the caller runs on. The
// QFile closes on return, so the content is written out before anyone reads the file back.
void Rewrite(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Opens without Truncate, so the bytes around the written ones stay, and the file keeps its length
// as long as the written range lies inside it.
void Overwrite(const QString& path, qint64 offset, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(offset));
    file.write(bytes);
}

struct FileFault {
    const char* name;
    // Turns the fixture file, which holds 30 stock and 30 sales records, into the fault.
    std::function<void(const QString& path)> damage;
    // What the error boxes give as the reason.
    QString reason;
};

class UnusableFileTest : public MainWindowFixture {
protected:
    // Follows the window pointer at each call, so it gives the controls of the current round's
    // window. It must not be called between window.reset() and the next openMainWindow().
    Ui::MainWindow& ui() { return window->controls(); }
    // Uses EXPECT throughout, so one run reports every wrong box and row. The file held 30 records
    // of each kind before the damage, so a record that slipped through would show here.
    void expectEmptyListsOnPageOneOfOne() {
        for (QLineEdit* box :
             {ui().编辑框第页1, ui().编辑框共页1, ui().编辑框第页2, ui().编辑框共页2})
            EXPECT_EQ(box->text(), "1") << box->objectName().toStdString();
        for (int row = 1; row <= 20; ++row) {
            EXPECT_EQ(window->StockGrid().GridGetCellData(row, 0), "") << row;
            EXPECT_EQ(window->SalesGrid().GridGetCellData(row, 0), "") << row;
        }
    }
    // Everything a user can reach with no records shown: searches, page buttons and boxes, a
    // double click, a deletion, and every toolbar entry with the buttons of its window.
    void useEveryControl() {
        for (QLineEdit* box :
             {ui().编辑框货号库存, ui().编辑框货号销售, ui().编辑框第页1, ui().编辑框第页2}) {
            Paste(box, QStringLiteral("1"));
            QTest::keyClick(box, Qt::Key_Return);
        }
        // The text grows to "hw" and shrinks to "h", so both typing and erasing reach the search
        // by name.
        for (QLineEdit* box : {ui().编辑框货名存货, ui().编辑框货名已售}) {
            box->setFocus();
            QTest::keyClicks(box, "hw");
            QTest::keyClick(box, Qt::Key_Backspace);
        }
        for (QPushButton* button : {ui().按钮首页1, ui().按钮上页1, ui().按钮下页1, ui().按钮尾页1,
                                    ui().按钮首页2, ui().按钮上页2, ui().按钮下页2, ui().按钮尾页2})
            QTest::mouseClick(button, Qt::LeftButton);
        doubleClickRow(window->StockGrid(), 1);
        // The sales page is brought up before its grid is clicked, and the stock page is current
        // again when the deletion runs.
        window->SetCurrentPage(SalesPage);
        doubleClickRow(window->SalesGrid(), 1);
        window->SetCurrentPage(StockPage);
        // The answer is queued first because the question is asked during DeleteSelectedItems().
        boxes->queueAnswer(MessageBoxAnswer::Yes);
        window->DeleteSelectedItems();

        // The action has to be registered before the toolbar click that opens the window.
        inNextWindow<AddItemWindow>([](AddItemWindow& entry) {
            Ui::AddItemWindow& controls = entry.controls();
            for (QLineEdit* box : {controls.货号编辑框, controls.名称编辑框, controls.单价编辑框,
                                   controls.数量编辑框})
                Paste(box, QStringLiteral("5"));
            QTest::mouseClick(controls.添加按钮, Qt::LeftButton);
        });
        clickToolbarEntry(ToolbarEntry::AddItem);
        clickToolbarEntry(ToolbarEntry::StockList);
        clickToolbarEntry(ToolbarEntry::SalesList);
        inNextWindow<ProfitWindow>([](ProfitWindow& profit) {
            QTest::mouseClick(profit.controls().按钮1, Qt::LeftButton);
            QTest::mouseClick(profit.controls().按钮2, Qt::LeftButton);
        });
        clickToolbarEntry(ToolbarEntry::Profit);
        clickToolbarEntry(ToolbarEntry::About);
    }
};

TEST_F(UnusableFileTest, EachFaultIsNamedTwiceAndTheEmptyProgramStaysUsable) {
    const FileFault faults[] = {
        {"missing", [](const QString& path) { QFile::remove(path); }, QStringLiteral("文件不存在")},
        {"not an SQLite file", [](const QString& path) { Rewrite(path, "货号,货名\nA1,茶杯\n"); },
         QStringLiteral("不是 SQLite 3 数据库文件")},
        {"an Access (Jet) file",
         [](const QString& path) {
             // The length is given because the text begins with a zero byte, where a plain C
             // string would end. 4 bytes, 15 letters and spaces and a closing zero make 20; with
             // 4076 zeros the file has 4096 bytes.
             Rewrite(path, QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) +
                               QByteArray(4076, '\0'));
         },
         QStringLiteral("Access")},
        {"cut to half its size",
         [](const QString& path) { QFile::resize(path, QFileInfo(path).size() / 2); },
         QStringLiteral("已损坏")},
        {"the schema page overwritten in its middle",
         [](const QString& path) {
             // SQLite keeps the text of each CREATE TABLE statement in the file, so a column
             // definition leads to the schema. indexOf gives -1 when the text is absent, which the
             // assertion catches before anything is written.
             const qint64 schema = FileBytes(path).indexOf("序号 INTEGER PRIMARY KEY");
             ASSERT_GT(schema, 0);
             Overwrite(path, schema, QByteArray(16, '\x01'));
         },
         QStringLiteral("已损坏")},
    };
    for (const FileFault& fault : faults) {
        SCOPED_TRACE(fault.name);
        useNewFile();
        file->addNumberedStock(30);
        file->addNumberedSales(30);
        fault.damage(file->path());
        const QByteArray damaged = FileBytes(file->path());
        boxes->clear();

        openMainWindow();
        // A wrong count ends the whole test, so the remaining faults are not tried.
        ASSERT_EQ(boxes->asked().size(), 2u);
        for (const MessageBoxSeam::Box& box : boxes->asked()) {
            EXPECT_TRUE(box.text.contains(file->path())) << box.text.toStdString();
            EXPECT_TRUE(box.text.contains(fault.reason)) << box.text.toStdString();
        }
        expectEmptyListsOnPageOneOfOne();

        boxes->clear();
        useEveryControl();
        // Every box but the deletion's question and the profit sums says what is wrong.
        for (const MessageBoxSeam::Box& box : boxes->asked()) {
            if (box.flags == 35 || box.text.startsWith(QStringLiteral("对应货物利润为"))) continue;
            EXPECT_TRUE(box.text.contains(file->path())) << box.text.toStdString();
            EXPECT_TRUE(box.text.contains(fault.reason)) << box.text.toStdString();
        }
        expectEmptyListsOnPageOneOfOne();
        // The window is closed first, so that anything written while closing would show in the
        // comparison too.
        window.reset();
        // The program never creates, repairs or changes the file.
        EXPECT_EQ(QFile::exists(file->path()), !damaged.isEmpty());
        EXPECT_EQ(FileBytes(file->path()), damaged);
    }
}

}  // namespace
