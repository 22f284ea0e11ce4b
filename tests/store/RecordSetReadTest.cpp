// How a record set reads its records: keys held as a run or a list, fields read a block of
// records at a time. Every read must give what the file holds, in any order of reading.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "FieldText.h"
#include "RecordKeys.h"
#include "RecordSet.h"
#include "ShopSchema.h"
#include "TestDatabase.h"

namespace {

TEST(RecordKeys, BehavesAsTheListOfItsKeys) {
    std::mt19937 random(7);
    RecordKeys keys;
    std::vector<std::int64_t> model;
    for (int step = 0; step < 4000; ++step) {
        const int action = int(random() % 10);
        if (action < 6) {
            // Mostly the next key, as a table hands them out; now and then one further on.
            const std::int64_t key =
                (model.empty() ? 1 : model.back() + 1) + (action == 5 ? random() % 5 : 0);
            keys.push_back(key);
            model.push_back(key);
        } else if (action < 9 && !model.empty()) {
            // The first, the last or any record.
            const std::size_t size = model.size();
            const std::size_t position = action == 6 ? 0 : action == 7 ? size - 1 : random() % size;
            keys.erase(position);
            model.erase(model.begin() + std::ptrdiff_t(position));
        } else if (step % 500 == 0) {
            const std::int64_t first = random() % 100;
            keys.assignRun(first, 300);
            model.clear();
            for (std::int64_t k = first; k < first + 300; ++k) model.push_back(k);
        }
        ASSERT_EQ(keys.size(), model.size()) << "step " << step;
        for (std::size_t p = 0; p < model.size(); ++p)
            ASSERT_EQ(keys[p], model[p]) << "step " << step << " position " << p;
    }
    keys.clear();
    EXPECT_TRUE(keys.empty());
}

TEST(RecordKeys, UnreadKeysAreReadFromTheLastOneDown) {
    RecordKeys keys;
    keys.assignUnread(6);
    keys.push_back(50);
    keys.prependRead({20, 30});
    keys.prependRead({2, 3, 5, 8, 10});  // one more than unread: the first is not taken
    ASSERT_EQ(keys.size(), 7u);
    EXPECT_EQ(keys.unread(), 0u);
    const std::int64_t expected[] = {3, 5, 8, 10, 20, 30, 50};
    for (std::size_t p = 0; p < 7; ++p) EXPECT_EQ(keys[p], expected[p]) << p;
    keys.erase(6);
    keys.erase(0);
    EXPECT_EQ(keys.size(), 5u);
    EXPECT_EQ(keys[0], 5);
    EXPECT_EQ(keys[4], 30);
}

TEST(RecordKeys, UnreadKeysAreReadFromEitherEnd) {
    RecordKeys keys;
    keys.assignUnread(8);
    keys.appendRead({1, 2});
    keys.prependRead({40, 50});
    EXPECT_EQ(keys.firstUnread(), 2u);
    EXPECT_EQ(keys.unread(), 4u);
    EXPECT_FALSE(keys.isRead(2));
    EXPECT_TRUE(keys.isRead(6));
    EXPECT_EQ(keys.lastReadFromStart(), 2);
    keys.appendRead({4, 8, 16, 32, 64});  // one more than unread: the last is not taken
    ASSERT_EQ(keys.size(), 8u);
    EXPECT_EQ(keys.unread(), 0u);
    const std::int64_t expected[] = {1, 2, 4, 8, 16, 32, 40, 50};
    for (std::size_t p = 0; p < 8; ++p) EXPECT_EQ(keys[p], expected[p]) << p;
    keys.erase(1);
    keys.push_back(60);
    EXPECT_EQ(keys.size(), 8u);
    EXPECT_EQ(keys[1], 4);
    EXPECT_EQ(keys[7], 60);
    EXPECT_TRUE(keys.readsFromStart());
    keys.forgetReadFromStart();
    EXPECT_FALSE(keys.readsFromStart());
    EXPECT_EQ(keys.unread(), 5u);
    EXPECT_EQ(keys[5], 40);
}

constexpr int Records = 1500;

class RecordSetReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        SQLite::Database db = file.open();
        db.exec(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1499) "
            "INSERT INTO 存货记录 (货号, 货名, 数量, 型号) SELECT 'N' || i, '货物' || i, i, "
            "CASE WHEN i % 3 = 0 THEN NULL ELSE 'M' || i END FROM n");
        ASSERT_TRUE(DBConnectionConnect(connection, file.path()));
        RecordSetSetConnection(set, connection);
    }

    TestDatabase file;
    DBConnection connection;
    RecordSet set;
};

struct ReadCase {
    const char* name;
    const char* removed;    // records deleted from the table before the set opens
    const char* condition;  // empty: the whole table
    bool (*holds)(int i);   // the numbers of the records that the set holds
};

TEST_F(RecordSetReadTest, EveryOrderOfReadingGivesWhatTheFileHolds) {
    const ReadCase cases[] = {
        {"whole table", "", "", [](int) { return true; }},
        {"table with gaps", "数量 % 7 = 3", "", [](int i) { return i % 7 != 3; }},
        {"every other record", "", "数量 % 2 = 0", [](int i) { return i % 2 == 0; }},
        {"sparse selection", "", "数量 % 40 = 1", [](int i) { return i % 40 == 1; }},
        {"records far apart", "数量 BETWEEN 100 AND 1399", "",
         [](int i) { return i < 100 || i >= 1400; }},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.removed) {
            SQLite::Database db = file.open();
            db.exec(std::string("DELETE FROM 存货记录 WHERE ") + c.removed);
        }
        if (*c.condition)
            ASSERT_TRUE(set.openSelection(Selection{ShopSchema::StockTable, c.condition, {}}));
        else
            ASSERT_TRUE(set.openTable(ShopSchema::StockTable));
        std::vector<int> expected;
        for (int i = 0; i < Records; ++i)
            if (c.holds(i)) expected.push_back(i);
        ASSERT_EQ(RecordSetRecordCount(set), int(expected.size()));

        const auto check = [&](int position, int field) {
            const int i = expected[std::size_t(position)];
            const QString want = field == 0   ? QStringLiteral("N%1").arg(i)
                                 : field == 1 ? QStringLiteral("货物%1").arg(i)
                                 : field == 3 ? QString::number(i)
                                 : i % 3 == 0 ? QString()
                                              : QStringLiteral("M%1").arg(i);
            ASSERT_EQ(FieldText(set, field), want) << "position " << position << " field " << field;
        };
        // Page by page from the last, as a list is turned back, then forwards one field, as an
        // adding-up reads, then forwards the four fields of a list, then by jumps.
        const int count = int(expected.size());
        for (int page = (count - 1) / 20; page >= 0; --page) {
            RecordSetMoveTo(set, page * 20);
            for (int p = page * 20; p < std::min(count, page * 20 + 20);
                 ++p, RecordSetMoveNext(set))
                for (int field : {0, 1, 7, 3}) check(p, field);
        }
        RecordSetMoveFirst(set);
        for (int p = 0; p < count; ++p, RecordSetMoveNext(set)) check(p, 1);
        EXPECT_EQ(FieldText(set, 1), QString());
        RecordSetMoveFirst(set);
        for (int p = 0; p < count; ++p, RecordSetMoveNext(set))
            for (int field : {0, 1, 7, 3}) check(p, field);
        std::mt19937 random(3);
        for (int jump = 0; jump < 200; ++jump) {
            const int p = int(random() % expected.size());
            RecordSetMoveTo(set, p);
            check(p, int(random() % 2) * 7);
        }
        // Back to the full table for the next case.
        SQLite::Database db = file.open();
        db.exec("DELETE FROM 存货记录");
        db.exec(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1499) "
            "INSERT INTO 存货记录 (货号, 货名, 数量, 型号) SELECT 'N' || i, '货物' || i, i, "
            "CASE WHEN i % 3 = 0 THEN NULL ELSE 'M' || i END FROM n");
    }
}

TEST_F(RecordSetReadTest, AReadAfterAnyChangeThroughTheConnectionGivesWhatTheFileHolds) {
    ASSERT_TRUE(set.openTable(ShopSchema::StockTable));
    RecordSetMoveTo(set, 3);
    ASSERT_EQ(FieldText(set, 1), "货物3");

    // Another record set on the same connection stores a change.
    RecordSet other;
    RecordSetSetConnection(other, connection);
    ASSERT_TRUE(other.openTable(ShopSchema::StockTable));
    RecordSetMoveTo(other, 3);
    RecordSetWriteText(other, 1, "乙");
    ASSERT_TRUE(RecordSetUpdate(other));
    EXPECT_EQ(FieldText(set, 1), "乙");

    // A statement of its own on the connection.
    connection.database().exec("UPDATE 存货记录 SET 货名 = '丙' WHERE 货号 = 'N4'");
    RecordSetMoveTo(set, 4);
    EXPECT_EQ(FieldText(set, 1), "丙");

    // A change read back inside a transaction that is then rolled back.
    const QString error = connection.inTransaction([&]() -> QString {
        RecordSetMoveTo(set, 5);
        RecordSetWriteText(set, 1, "丁");
        RecordSetUpdate(set);
        EXPECT_EQ(FieldText(set, 1), "丁");
        return QStringLiteral("不保存");
    });
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(FieldText(set, 1), "货物5");
    EXPECT_EQ(file.rows(ShopSchema::StockTable)[5][1], "货物5");
}

TEST_F(RecordSetReadTest, ARereadGivesWhatAnotherProgramLeftInTheFile) {
    ASSERT_TRUE(set.openTable(ShopSchema::StockTable));
    RecordSetMoveTo(set, 3);
    ASSERT_EQ(FieldText(set, 1), "货物3");
    ASSERT_EQ(FieldText(set, 3), "3");
    {
        SQLite::Database other = file.open();
        other.exec("UPDATE 存货记录 SET 货名 = '乙', 数量 = 30 WHERE 货号 = 'N3'");
        other.exec("DELETE FROM 存货记录 WHERE 货号 = 'N4'");
    }
    // Reads past what the set read before, inside a transaction or not.
    const QString error = connection.inTransaction([&]() -> QString {
        EXPECT_EQ(set.rereadCurrent(), RecordSet::FileState::Held);
        EXPECT_EQ(FieldText(set, 1), "乙");
        std::int32_t quantity = -1;
        EXPECT_TRUE(RecordSetReadInteger(set, 3, quantity));
        EXPECT_EQ(quantity, 30);
        return {};
    });
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    RecordSetMoveTo(set, 4);
    EXPECT_EQ(set.rereadCurrent(), RecordSet::FileState::Gone);
    EXPECT_EQ(FieldText(set, 0), "");
    // A pending write still reads as written.
    RecordSetMoveTo(set, 5);
    RecordSetWriteText(set, 1, "丙");
    EXPECT_EQ(set.rereadCurrent(), RecordSet::FileState::Held);
    EXPECT_EQ(FieldText(set, 1), "丙");
    EXPECT_EQ(FieldText(set, 0), "N5");
    RecordSetMoveTo(set, Records);
    EXPECT_EQ(set.rereadCurrent(), RecordSet::FileState::Gone);
    EXPECT_EQ(file.rows(ShopSchema::StockTable)[4][1], "丙");
}

TEST_F(RecordSetReadTest, ATransactionHoldsTheWriteLockFromItsStart) {
    // Another program can neither write between what the transaction reads and what it writes,
    // nor make its write fail: it waits until the transaction has ended.
    SQLite::Database other = file.open();
    const QString error = connection.inTransaction([&]() -> QString {
        EXPECT_THROW(other.exec("UPDATE 存货记录 SET 数量 = 0"), SQLite::Exception);
        return {};
    });
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(other.exec("UPDATE 存货记录 SET 数量 = 0"), Records);
}

// A list that jumps to its first page reads the keys from the first record up, and those from
// the last down where that reads fewer; the two meet in the middle.
TEST_F(RecordSetReadTest, KeysReadFromBothEndsMeetInTheirPlaces) {
    {
        SQLite::Database db = file.open();
        db.exec("DELETE FROM 存货记录 WHERE 数量 % 10 = 5");
    }
    std::vector<int> expected;
    for (int i = 0; i < Records; ++i)
        if (i % 10 != 5) expected.push_back(i);
    const int count = int(expected.size());
    ASSERT_TRUE(set.openTable(ShopSchema::StockTable));
    ASSERT_EQ(RecordSetRecordCount(set), count);
    const auto check = [&](int position) {
        RecordSetMoveTo(set, position);
        ASSERT_EQ(FieldText(set, 0), QStringLiteral("N%1").arg(expected[std::size_t(position)]))
            << "position " << position;
    };
    // The last page, the first, then pages nearer one end or the other, inwards.
    check(count - 1);
    check(0);
    for (int step = 1; step < count / 40 + 2; ++step) {
        check(std::min(count - 1, step * 20));
        check(std::max(0, count - 1 - step * 20));
    }
    // The set's own deletion and addition among keys read from the start.
    RecordSetMoveTo(set, 1);
    ASSERT_TRUE(RecordSetDelete(set));
    expected.erase(expected.begin() + 1);
    RecordSetAddNew(set);
    RecordSetWriteText(set, 0, "N9999");
    ASSERT_TRUE(RecordSetUpdate(set));
    expected.push_back(9999);
    for (int position = 0; position < int(expected.size()); ++position) check(position);
}

// Another program deletes records between those that the set read from either end: their
// positions are then counted from the end, as when the keys are read from the end alone.
TEST_F(RecordSetReadTest, RecordsGoneBetweenBothEndsKeepThePositionsFromTheEnd) {
    {
        SQLite::Database db = file.open();
        db.exec("DELETE FROM 存货记录 WHERE 数量 % 10 = 5");
    }
    ASSERT_TRUE(set.openTable(ShopSchema::StockTable));
    const int count = RecordSetRecordCount(set);
    RecordSetMoveTo(set, count - 1);
    ASSERT_EQ(FieldText(set, 0), "N1499");
    RecordSetMoveTo(set, 0);
    ASSERT_EQ(FieldText(set, 0), "N0");
    {
        SQLite::Database db = file.open();
        db.exec("DELETE FROM 存货记录 WHERE 数量 BETWEEN 700 AND 702");
    }
    // Every page, from both ends inwards, until the keys read from either end meet.
    for (int step = 0; step < count / 40 + 2; ++step) {
        RecordSetMoveTo(set, std::max(0, count - 1 - step * 20));
        FieldText(set, 0);
        RecordSetMoveTo(set, std::min(count - 1, step * 20));
        FieldText(set, 0);
    }
    RecordSetMoveTo(set, count - 1);
    EXPECT_EQ(FieldText(set, 0), "N1499");
    RecordSetMoveTo(set, 3);
    EXPECT_EQ(FieldText(set, 0), "N0");  // three positions moved down, below them Null
    RecordSetMoveTo(set, 0);
    EXPECT_EQ(FieldText(set, 0), "");
}

TEST_F(RecordSetReadTest, ATableWithGapsKeepsItsRecordsInTheirPlaces) {
    {
        SQLite::Database db = file.open();
        db.exec("DELETE FROM 存货记录 WHERE 数量 % 10 = 5");
    }
    ASSERT_TRUE(set.openTable(ShopSchema::StockTable));
    ASSERT_EQ(RecordSetRecordCount(set), 1350);
    RecordSetMoveLast(set);
    ASSERT_EQ(FieldText(set, 0), "N1499");
    // Another program deletes records that the set has not read yet.
    {
        SQLite::Database db = file.open();
        db.exec("DELETE FROM 存货记录 WHERE 数量 < 3");
    }
    // The set adds a record of its own.
    RecordSetAddNew(set);
    RecordSetWriteText(set, 0, "新");
    ASSERT_TRUE(RecordSetUpdate(set));
    EXPECT_EQ(RecordSetRecordCount(set), 1351);
    RecordSetMoveTo(set, 3);
    EXPECT_EQ(FieldText(set, 0), "N3");
    RecordSetMoveTo(set, 0);
    EXPECT_EQ(FieldText(set, 0), "");  // gone from the file: the record reads as Null
    RecordSetMoveTo(set, 1349);
    EXPECT_EQ(FieldText(set, 0), "N1499");
    RecordSetMoveNext(set);
    EXPECT_EQ(FieldText(set, 0), "新");
    // A change and a deletion at positions read last.
    RecordSetMoveTo(set, 10);
    RecordSetWriteText(set, 1, "改");
    RecordSetMoveTo(set, 11);
    EXPECT_EQ(file.rows(ShopSchema::StockTable)[7][1], "改");  // N11 after N3 to N9 less N5
    ASSERT_TRUE(RecordSetDelete(set));
    RecordSetMoveTo(set, 11);
    EXPECT_EQ(FieldText(set, 0), "N13");
}

}  // namespace
