/*
 * Creates a database file in a temporary folder, then adds records to it and reads them back. The
 * stock and sales helpers end in one insert routine that matches texts to columns by position.
 * Each call that adds or reads opens a connection of its own and closes it on return, so none
 * keeps a lock on the file between calls.
 */
#include "TestDatabase.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <stdexcept>

#include "ShopSchema.h"

// dir_ must stay declared before path_, as the path is made from it.
TestDatabase::TestDatabase() : path_(dir_.path() + QStringLiteral("/data/销售统计.mdb")) {
    const QString failure = CreateShopDatabase(path_);
    if (!failure.isEmpty()) throw std::runtime_error(failure.toStdString());
}

SQLite::Database TestDatabase::open() const {
    return SQLite::Database(path_.toStdString(), SQLite::OPEN_READWRITE);
}

void TestDatabase::add(const QString& table, const std::vector<QString>& fields, int times) const {
    SQLite::Database db = open();
    QStringList names;
    // The key column is left for the database to fill, and cid order makes the fields match the
    // columns by position.
    SQLite::Statement columns(db, "SELECT name FROM pragma_table_info(?) WHERE pk = 0 ORDER BY cid");
    columns.bind(1, table.toStdString());
    while (columns.executeStep()) names << QString::fromUtf8(columns.getColumn(0).getText());
    QStringList marks;
    for (std::size_t i = 0; i < fields.size(); ++i) marks << QStringLiteral("?");
    // Names cannot be bound, so they are put in the text; with fewer fields than columns only the
    // leading columns are named.
    SQLite::Statement insert(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                     .arg(table, names.mid(0, int(fields.size())).join(u','),
                                          marks.join(u','))
                                     .toStdString());
    // If an insert throws, the transaction's destructor rolls back the repeats already made.
    SQLite::Transaction transaction(db);
    for (int t = 0; t < times; ++t) {
        insert.reset();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // Parameters count from 1. A bind without a value stores Null, and field 3, the
            // quantity in both tables, goes in as an integer, so a text that is no number becomes
            // 0.
            if (fields[i].isEmpty())
                insert.bind(int(i + 1));
            else if (i == 3)
                insert.bind(int(i + 1), static_cast<int64_t>(fields[i].toLongLong()));
            else
                insert.bind(int(i + 1), fields[i].toStdString());
        }
        insert.exec();
    }
    transaction.commit();
}

void TestDatabase::addStock(const std::vector<QString>& fields, int times) const {
    add(ShopSchema::StockTable, fields, times);
}

void TestDatabase::addSales(const std::vector<QString>& fields, int times) const {
    add(ShopSchema::SalesTable, fields, times);
}

void TestDatabase::addNumberedStock(int count) const {
    for (int i = 0; i < count; ++i)
        addStock({QStringLiteral("N%1").arg(i), QStringLiteral("货物%1").arg(i), QStringLiteral("10"),
                  QString::number(i), QString::number(10 * i), QStringLiteral("2013年1月1日"),
                  QStringLiteral("hw"), QStringLiteral("M%1").arg(i)});
}

void TestDatabase::addNumberedSales(int count) const {
    for (int i = 0; i < count; ++i)
        addSales({QStringLiteral("S%1").arg(i), QStringLiteral("货物%1").arg(i), QStringLiteral("10"),
                  QString::number(i + 1), QStringLiteral("20"), QStringLiteral("10"),
                  QStringLiteral("2013年1月1日"), QStringLiteral("hw"), QStringLiteral("M%1").arg(i)});
}

int TestDatabase::count(const QString& table) const {
    SQLite::Database db = open();
    return db.execAndGet(QStringLiteral("SELECT count(*) FROM %1").arg(table).toStdString()).getInt();
}

std::vector<std::vector<QString>> TestDatabase::rows(const QString& table) const {
    SQLite::Database db = open();
    SQLite::Statement query(db, QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table).toStdString());
    std::vector<std::vector<QString>> result;
    while (query.executeStep()) {
        std::vector<QString> row;
        // Column 0 only gives the order and is skipped, so index 0 of a row is the item number.
        for (int i = 1; i < query.getColumnCount(); ++i) {
            const SQLite::Column column = query.getColumn(i);
            row.push_back(column.isNull() ? QStringLiteral("<null>")
                                          : QString::fromUtf8(column.getText()));
        }
        result.push_back(row);
    }
    return result;
}
