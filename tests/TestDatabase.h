#pragma once

#include <QString>
#include <QTemporaryDir>
#include <SQLiteCpp/Database.h>
#include <vector>

// A fresh database file built from the schema in a temporary folder of its own.
class TestDatabase {
public:
    TestDatabase();

    const QString& path() const { return path_; }
    // A direct connection for setting up and checking what the file holds.
    SQLite::Database open() const;

    // Appends stock records: number, name, price, quantity, total, date, initials, model.
    // An empty text stores Null.
    void addStock(const std::vector<QString>& fields, int times = 1) const;
    // Appends sales records: number, name, price, quantity, amount, profit, date, initials, model.
    void addSales(const std::vector<QString>& fields, int times = 1) const;
    // Appends `count` numbered stock (or sales) records: item numbers "N0", "N1", ...
    void addNumberedStock(int count) const;
    void addNumberedSales(int count) const;

    int count(const QString& table) const;
    // Every field of every record of a table in insertion order, Null as "<null>".
    std::vector<std::vector<QString>> rows(const QString& table) const;

private:
    void add(const QString& table, const std::vector<QString>& fields, int times) const;

    QTemporaryDir dir_;
    QString path_;
};
