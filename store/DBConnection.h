#pragma once

#include <QString>
#include <map>
#include <memory>
#include <vector>

namespace SQLite {
class Database;
class Exception;
}  // namespace SQLite

// A column as a table declares it.
struct DeclaredColumn {
    QString name;
    QString type;  // in capitals
    bool isPrimaryKey;
};

// The connection to the shop's database file: an existing SQLite 3 file, opened read-write and
// never created. A failed connection remembers why, so that the record sets bound to it can say.
class DBConnection {
public:
    DBConnection();
    ~DBConnection();
    DBConnection(const DBConnection&) = delete;
    DBConnection& operator=(const DBConnection&) = delete;

    bool connect(const QString& path);
    bool isOpen() const { return db_ != nullptr; }
    const QString& path() const { return path_; }
    // Why the connection failed; empty while it is open.
    const QString& failure() const { return failure_; }
    SQLite::Database& database() { return *db_; }
    // The columns of a table in their order, none for a table the file lacks: read from the
    // file once per connection, since every open of a record set asks for them. Throws what the
    // engine throws.
    const std::vector<DeclaredColumn>& declaredColumns(const QString& table);

    // Runs `work` inside one transaction; on any failure nothing of it is stored and the reason
    // is returned. Returns an empty text on success.
    template <typename Work>
    QString inTransaction(Work&& work);

    // A clear description of a failed database operation: what failed, the file, and why.
    QString describe(const QString& what, const SQLite::Exception& e) const;
    QString describe(const QString& what, const std::exception& e) const;

private:
    bool begin(QString& error);
    bool commit(QString& error);
    void rollback();

    QString path_;
    QString failure_;
    std::unique_ptr<SQLite::Database> db_;
    std::map<QString, std::vector<DeclaredColumn>> declaredColumns_;
};

bool DBConnectionConnect(DBConnection& connection, const QString& path);

template <typename Work>
QString DBConnection::inTransaction(Work&& work) {
    QString error;
    if (!begin(error)) return error;
    error = work();
    if (error.isEmpty() && commit(error)) return {};
    rollback();
    return error;
}
