/*
 * Drives a record set against a temporary database file and checks it from two sides. Tests
 * usually put rows into the file, open the stock table through a connection, then move, write or
 * delete through the set. The set's own view, read back as text, includes changes that are still
 * pending, while file.rows shows what has reached the file; comparing the two pins down when a
 * change is stored. The later tests cover failed opens, column lookup per connection, a read-only
 * file and the layout of a newly created database.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <string>

#include "DecimalCommaLocale.h"
#include "FieldText.h"
#include "RecordSet.h"
#include "ShopSchema.h"
#include "TestDatabase.h"

namespace {

// Members are destroyed in reverse order: the set goes first, then the connection it uses, then
// the file. Keep the declarations in this order.
class RecordSetTest : public ::testing::Test {
protected:
    // A failed ASSERT leaves only this helper, not the test that called it, so the test body then
    // runs on with a set that may not be open.
    void openStock() {
        ASSERT_TRUE(DBConnectionConnect(connection, file.path()));
        RecordSetSetConnection(set, connection);
        ASSERT_TRUE(set.openTable(ShopSchema::StockTable));
    }
    // Gives "" for a Null field and also when there is no current record. A test that must tell
    // Null from an empty text looks at file.rows, which spells Null as "<null>".
    QString read(int field) { return FieldText(set, field); }

    TestDatabase file;
    DBConnection connection;
    RecordSet set;
};

TEST_F(RecordSetTest, EmptyTextsStoreNullAndTheIntegerColumnReadsAsDigits) {
    openStock();
    RecordSetAddNew(set);
    RecordSetWriteText(set, 0, "");
    RecordSetWriteText(set, 1, "茶杯");
    RecordSetWriteText(set, 3, "12");
    ASSERT_TRUE(RecordSetUpdate(set));
    const auto rows = file.rows(ShopSchema::StockTable);
    ASSERT_EQ(rows.size(), 1u);
    // The empty text written to field 0 is Null in the file, yet read(0) below gives "" for it.
    EXPECT_EQ(rows[0][0], "<null>");
    EXPECT_EQ(rows[0][3], "12");
    RecordSetMoveFirst(set);
    EXPECT_EQ(read(0), "");
    EXPECT_EQ(read(3), "12");
    // Starts at a value that is neither 0 nor 12, so the check proves that the read filled it in.
    std::int32_t quantity = -1;
    EXPECT_TRUE(RecordSetReadInteger(set, 3, quantity));
    EXPECT_EQ(quantity, 12);
}

TEST_F(RecordSetTest, MovesOutsideTheSetLeaveNoCurrentRecord) {
    file.addNumberedStock(3);
    openStock();
    EXPECT_EQ(read(0), "N0");  // the first record is current after opening
    // Three records have positions 0 to 2, so 3 is the first position past the end. A move outside
    // does not stop at the nearest record: the position becomes -1 and fields read as "".
    for (int position : {-20, 3, 100}) {
        RecordSetMoveTo(set, position);
        EXPECT_EQ(set.currentPosition(), -1) << position;
        EXPECT_EQ(read(0), "") << position;
    }
    RecordSetMoveLast(set);
    EXPECT_EQ(read(0), "N2");
    // Stepping on from the last record, position 2, also leaves no current record instead of
    // staying on N2.
    RecordSetMoveNext(set);
    EXPECT_EQ(read(0), "");
    RecordSetMoveNext(set);  // nothing changes without a current record
    EXPECT_EQ(set.currentPosition(), -1);
    EXPECT_EQ(read(99), "");
}

TEST_F(RecordSetTest, IntegerReadsAndWritesWorkOnlyOnTheIntegerColumn) {
    // The fourth text is the quantity; given as "", it is stored as Null.
    file.addStock({"A1", "茶杯", "30", "", "0"});
    openStock();
    std::int32_t value = 77;
    // Field 2 holds "30", which spells an integer, but the column is text. The column type
    // decides, and this refusal leaves the caller's value untouched, unlike the failures in the
    // next test, which set it to 0.
    EXPECT_FALSE(RecordSetReadInteger(set, 2, value));
    EXPECT_EQ(value, 77);
    EXPECT_TRUE(RecordSetReadInteger(set, 3, value));  // Null reads 0
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(RecordSetWriteInteger(set, 2, 5));
    // The table has one record, so position 5 leaves none current. Reading the integer column then
    // still succeeds and gives 0, so a true result does not prove that a record was there.
    RecordSetMoveTo(set, 5);
    value = 77;
    EXPECT_TRUE(RecordSetReadInteger(set, 3, value));  // no current record reads 0
    EXPECT_EQ(value, 0);
    RecordSetMoveFirst(set);
    EXPECT_TRUE(RecordSetWriteInteger(set, 3, 9));
    EXPECT_EQ(read(3), "9");
    EXPECT_TRUE(RecordSetWriteText(set, 3, "abc"));  // a text that spells no integer stores 0
    // The move stores the pending change, so that the file can be checked. The text "abc" had
    // already replaced the pending 9 with 0.
    RecordSetMoveFirst(set);
    EXPECT_EQ(file.rows(ShopSchema::StockTable)[0][3], "0");
}

TEST_F(RecordSetTest, AFailedIntegerReadGivesZero) {
    file.addStock({"A1", "茶杯", "30", "5", "150"});
    std::int32_t value = 77;
    EXPECT_FALSE(RecordSetReadInteger(set, 3, value));  // never opened
    EXPECT_EQ(value, 0);
    openStock();
    // The stock table has fields 0 to 7, so 8 is the first one past the end. The value is reset to
    // 77 before each read, because a 0 left by the previous round would hide a read that writes
    // nothing.
    for (int field : {-1, 8, 99}) {
        value = 77;
        EXPECT_FALSE(RecordSetReadInteger(set, field, value)) << field;
        EXPECT_EQ(value, 0) << field;
    }
    RecordSetClose(set);
    value = 77;
    EXPECT_FALSE(RecordSetReadInteger(set, 3, value));
    EXPECT_EQ(value, 0);
    // A set whose open failed is not open either.
    EXPECT_FALSE(set.openTable(QStringLiteral("无此表")));
    value = 77;
    EXPECT_FALSE(RecordSetReadInteger(set, 3, value));
    EXPECT_EQ(value, 0);
}

TEST_F(RecordSetTest, PendingChangesReadBackAtOnceAndAreStoredByTheNextMove) {
    file.addNumberedStock(2);
    openStock();
    RecordSetWriteText(set, 1, "新名");
    EXPECT_EQ(read(1), "新名");
    // The set already shows the new name while the file still holds the old one. Code that reads
    // the file by another connection sees the change only after a move or an update.
    EXPECT_EQ(file.rows(ShopSchema::StockTable)[0][1], "货物0");
    RecordSetMoveTo(set, 1);
    EXPECT_EQ(file.rows(ShopSchema::StockTable)[0][1], "新名");
}

TEST_F(RecordSetTest, AddNewThenMoveLastStoresAnAllNullRecordThatLaterWritesChange) {
    file.addNumberedStock(1);
    openStock();
    // No field is written before the move, and the new record is still stored, with Null in its
    // fields. Adding a record and moving away is therefore not a way to cancel it.
    RecordSetAddNew(set);
    RecordSetMoveLast(set);
    EXPECT_EQ(RecordSetRecordCount(set), 2);
    EXPECT_EQ(set.currentPosition(), 1);
    auto rows = file.rows(ShopSchema::StockTable);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][0], "<null>");
    // The record added above is now an ordinary stored one, so this write changes that row, at
    // index 1, and the next move stores it.
    RecordSetWriteText(set, 0, "B2");
    RecordSetMoveFirst(set);
    EXPECT_EQ(file.rows(ShopSchema::StockTable)[1][0], "B2");
}

TEST_F(RecordSetTest, DeletingShiftsLaterRecordsDown) {
    // Traced by position: N0 N1 N2 N3 loses N1 at position 1, so N2 moves there; deleting position
    // 1 again brings N3 there. N0 and N3 remain, hence the count of 2.
    file.addNumberedStock(4);
    openStock();
    RecordSetMoveTo(set, 1);
    ASSERT_TRUE(RecordSetDelete(set));
    // An update straight after a delete must not store anything or bring the record back: the
    // count stays 3.
    RecordSetUpdate(set);
    EXPECT_EQ(RecordSetRecordCount(set), 3);
    EXPECT_EQ(read(0), "");  // no record is current after a delete
    RecordSetMoveTo(set, 1);
    EXPECT_EQ(read(0), "N2");
    RecordSetDelete(set);
    RecordSetMoveTo(set, 1);
    EXPECT_EQ(read(0), "N3");
    EXPECT_EQ(file.count(ShopSchema::StockTable), 2);
    // Two records are left, so position 9 has no current record and the delete reports false.
    RecordSetMoveTo(set, 9);
    EXPECT_FALSE(RecordSetDelete(set));
}

// Another copy of the program on the file may still hold the key of a deleted record.
TEST_F(RecordSetTest, TheKeyOfADeletedRecordIsNotGivenToANewOne) {
    // The three records get the keys 1 to 3. SQLite by itself gives a plain integer primary key
    // the highest existing key plus one, which would be 3 again once the last record is deleted;
    // the test wants 4.
    file.addNumberedStock(3);
    openStock();
    // Looks the key up through a connection of its own, so the answer comes from the file and not
    // from the set. Gives -1 when no row has that number.
    const auto keyOf = [this](const char* number) {
        SQLite::Database db = file.open();
        SQLite::Statement query(db, "SELECT 序号 FROM 存货记录 WHERE 货号 = ?");
        query.bind(1, number);
        return query.executeStep() ? query.getColumn(0).getInt64() : -1;
    };
    // Deleted by this set.
    RecordSetMoveLast(set);
    ASSERT_TRUE(RecordSetDelete(set));
    RecordSetAddNew(set);
    RecordSetWriteText(set, 0, "甲");
    ASSERT_TRUE(RecordSetUpdate(set));
    EXPECT_EQ(keyOf("甲"), 4);
    // Deleted by another program, with the set reopened since.
    file.open().exec("DELETE FROM 存货记录 WHERE 货号 = '甲'");
    // The row with key 4 was removed behind the set's back, so after the reopen the highest key in
    // the file is 2. The next key must still be 5, which means that neither 3 nor 4 is handed out
    // again.
    ASSERT_TRUE(set.reopen());
    RecordSetAddNew(set);
    RecordSetWriteText(set, 0, "乙");
    ASSERT_TRUE(RecordSetUpdate(set));
    EXPECT_EQ(keyOf("乙"), 5);
    EXPECT_EQ(RecordSetRecordCount(set), 3);
    // The record just added is the current one after the update, without any move.
    EXPECT_EQ(read(0), "乙");
}

TEST_F(RecordSetTest, ASelectionKeepsWhatItAddsAndBindsItsParameters) {
    file.addStock({"A1", "茶杯"});
    file.addStock({"B1", "碗"});
    file.addStock({"A1", "茶壶"});
    ASSERT_TRUE(DBConnectionConnect(connection, file.path()));
    RecordSetSetConnection(set, connection);
    // Two of the three rows match. The Z9 added below does not meet the condition and still joins
    // the open set, which grows from 2 to 3 without being queried again.
    ASSERT_TRUE(set.openSelection(Selection{ShopSchema::StockTable, "货号 = ?", {"A1"}}));
    EXPECT_EQ(RecordSetRecordCount(set), 2);
    EXPECT_EQ(read(1), "茶杯");
    RecordSetAddNew(set);
    RecordSetWriteText(set, 0, "Z9");
    RecordSetUpdate(set);
    EXPECT_EQ(RecordSetRecordCount(set), 3);
    RecordSetMoveLast(set);
    EXPECT_EQ(read(0), "Z9");
    // A parameter is a value, never SQL.
    ASSERT_TRUE(set.openSelection(Selection{ShopSchema::StockTable, "货号 = ?", {"' OR 1=1 --"}}));
    // The whole text is compared with the number and matches no row. Had it been pasted into the
    // SQL, its OR 1=1 would have matched the whole table.
    EXPECT_EQ(RecordSetRecordCount(set), 0);
    EXPECT_EQ(file.count(ShopSchema::StockTable), 4);
}

TEST_F(RecordSetTest, RendersStoredValuesByTheirType) {
    {
        // The block closes this connection before the set opens the file.
        SQLite::Database db = file.open();
        // SQLite converts by column type here: the text column turns 7 into the text "7" but keeps
        // a blob as a blob, and the integer column keeps 2.5 as a real because it has no exact
        // integer form.
        db.exec("INSERT INTO 存货记录 (货号, 货名, 数量) VALUES (x'0102', 7, 2.5)");
        // 4294967301 is 2^32 + 5, so its low 32 bits are 5.
        db.exec("INSERT INTO 存货记录 (数量) VALUES (4294967301)");
    }
    openStock();
    EXPECT_EQ(read(0), "[BLOB]");
    EXPECT_EQ(read(1), "7");
    EXPECT_EQ(read(3), "2.50000000");
    RecordSetMoveNext(set);
    EXPECT_EQ(read(3), "5");  // a 64-bit value reads by its low 32 bits
}

TEST_F(RecordSetTest, RendersStoredRealsWithADecimalPointUnderADecimalCommaLocale) {
    // Must stay in scope for the whole test, since the reads below are meant to run under this
    // locale. A machine where it cannot be set skips the test instead of failing it.
    const DecimalCommaLocale locale;
    if (!locale.failure().isEmpty()) GTEST_SKIP() << locale.failure().toStdString();
    // Only the integer column keeps a real number as a real; text columns hold its text.
    file.open().exec("INSERT INTO 存货记录 (数量) VALUES (2.5), (-0.125)");
    openStock();
    EXPECT_EQ(read(3), "2.50000000");
    RecordSetMoveNext(set);
    EXPECT_EQ(read(3), "-0.12500000");
}

struct OpenFailureCase {
    const char* name;
    QByteArray content;  // empty: no file at all
    const char* expected;
};

TEST_F(RecordSetTest, AFailedOpenSaysWhatFailedAndCountsMinusOne) {
    // The access content is given with its length, 20 bytes, because it contains zero bytes;
    // without the length the array would end before the first of them.
    const OpenFailureCase cases[] = {
        {"missing", {}, "文件不存在"},
        {"text", "hello, this is not a database", "不是 SQLite 3 数据库文件"},
        {"access", QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(200, 'x'),
         "本程序不读取 Access 文件"},
        {"empty", QByteArray(), "文件是空的"},
    };
    for (const auto& c : cases) {
        const QString path = file.path() + QStringLiteral(".%1").arg(c.name);
        // The name of the case decides whether a file is made, not its content: "missing" gets
        // none, while "empty" gets a file of zero bytes and expects a different message.
        if (std::string(c.name) != "missing") {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        // Neither the failed connect nor the sets built on it throw. The reason travels from the
        // connection to each set's lastError when the set tries to open.
        DBConnection unusable;
        EXPECT_FALSE(DBConnectionConnect(unusable, path)) << c.name;
        RecordSet stock;
        RecordSet sales;
        RecordSetSetConnection(stock, unusable);
        RecordSetSetConnection(sales, unusable);
        EXPECT_FALSE(stock.openTable(ShopSchema::StockTable)) << c.name;
        EXPECT_FALSE(sales.openTable(ShopSchema::SalesTable)) << c.name;
        // Two sets share the failed connection, and both must give the full reason with the path,
        // so reporting it once must not use it up.
        for (const RecordSet* records : {&stock, &sales}) {
            EXPECT_EQ(RecordSetRecordCount(*records), -1) << c.name;
            const QString& error = records->lastError();
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.expected))) << error.toStdString();
            EXPECT_TRUE(error.contains(path)) << error.toStdString();
        }
        EXPECT_EQ(FieldText(stock, 0), "");
        EXPECT_FALSE(RecordSetAddNew(stock));
    }
}

TEST_F(RecordSetTest, AMissingTableIsNamedInTheMessage) {
    ASSERT_TRUE(DBConnectionConnect(connection, file.path()));
    RecordSetSetConnection(set, connection);
    EXPECT_FALSE(set.openTable(QStringLiteral("没有这张表")));
    EXPECT_TRUE(set.lastError().contains(QStringLiteral("没有表“没有这张表”")));
    // -1 means that the set is not open; an open set without matching records counts 0.
    EXPECT_EQ(RecordSetRecordCount(set), -1);
    // A save through the set that did not open gives the same reason.
    EXPECT_FALSE(RecordSetUpdate(set));
    EXPECT_TRUE(set.lastError().contains(QStringLiteral("没有表“没有这张表”")));
}

// A table's columns are read once per connection: a new connection reads them again, and a
// table that was missing is looked for again.
TEST_F(RecordSetTest, TableColumnsLastAsLongAsTheConnection) {
    file.addNumberedStock(1);
    openStock();
    EXPECT_EQ(read(0), "N0");
    const QString laterTable = QStringLiteral("后来的表");
    // This failed lookup must not be remembered: the table is created by another connection right
    // afterwards, and the same set then has to find it.
    EXPECT_FALSE(set.openTable(laterTable));
    file.open().exec(
        "CREATE TABLE 后来的表 (序号 INTEGER PRIMARY KEY, 名称 TEXT);"
        "INSERT INTO 后来的表 (名称) VALUES ('有了')");
    ASSERT_TRUE(set.openTable(laterTable));
    EXPECT_EQ(read(0), "有了");

    // The second file has a table of the same name with other columns. Its field 1 is an integer
    // column, whereas field 1 of the usual stock table is text, so columns kept from the first
    // file would make the integer read below fail.
    TestDatabase other;
    other.open().exec(
        "DROP TABLE 存货记录; CREATE TABLE 存货记录 (序号 INTEGER PRIMARY KEY, 甲 TEXT,"
        " 乙 INTEGER); INSERT INTO 存货记录 (甲, 乙) VALUES ('另一个', 7)");
    RecordSetClose(set);
    // The same connection object is connected to the other file. The set is not given the
    // connection again and still follows it there.
    ASSERT_TRUE(DBConnectionConnect(connection, other.path()));
    ASSERT_TRUE(set.openTable(ShopSchema::StockTable));
    EXPECT_EQ(read(0), "另一个");
    std::int32_t value = 0;
    EXPECT_TRUE(RecordSetReadInteger(set, 1, value));
    EXPECT_EQ(value, 7);
    // The key column is not counted as a field, so the new table has fields 0 and 1, and field 2
    // is past the end.
    EXPECT_EQ(read(2), "");
}

TEST_F(RecordSetTest, AReadOnlyFileRefusesWritesWithAClearError) {
    file.addNumberedStock(1);
    // The record has to be in the file before the write permission is taken away.
    QFile::setPermissions(file.path(), QFile::ReadOwner | QFile::ReadUser);
    if (QFileInfo(file.path()).isWritable()) GTEST_SKIP() << "running as root: files stay writable";
    openStock();
    RecordSetWriteText(set, 1, "改");
    // The write itself is made on the pending record; the refusal appears when the update tries to
    // store it.
    EXPECT_FALSE(RecordSetUpdate(set));
    EXPECT_TRUE(set.lastError().contains(QStringLiteral("只读"))) << set.lastError().toStdString();
    EXPECT_EQ(read(1), "货物0");  // the change is dropped
}

TEST(CreateShopDatabase, RefusesAnExistingPathAndMakesParentFolders) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/a/b/销售统计.mdb");
    // An empty result means success, and any other text is the error message. The second call
    // therefore has to return a text, as the file now exists; the folders a and b did not exist
    // before the first call.
    EXPECT_EQ(CreateShopDatabase(path), QString());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(CreateShopDatabase(path).isEmpty());
    SQLite::Database db(path.toStdString());
    for (const char* table : {"存货记录", "销售记录"}) {
        SQLite::Statement info(db,
                               "SELECT type FROM pragma_table_info(?) WHERE pk = 0 ORDER BY cid");
        info.bind(1, table);
        std::vector<std::string> types;
        while (info.executeStep()) types.push_back(info.getColumn(0).getString());
        ASSERT_GE(types.size(), 8u) << table;
        for (std::size_t i = 0; i < types.size(); ++i)
            EXPECT_EQ(types[i], i == 3 ? "INTEGER" : "TEXT") << table << " field " << i;
    }
}

}  // namespace
