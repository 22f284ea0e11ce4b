#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <variant>
#include <vector>

class DBConnection;
class RecordKeys;
namespace SQLite {
class Statement;
}  // namespace SQLite

// A field value as the file stores it.
using FieldValue = std::variant<std::monostate, std::int64_t, double, QString, QByteArray>;

// The fields of a record set's records as read from the file, held for a block of records at
// consecutive positions: one whole record where the keys around it are sparse, else the fields
// in use of up to a few hundred records, read by one range query; the blocks grow while the set
// is read record after record. A block is not used once anything has been written through the
// connection, nor inside a transaction when it was read outside one or the other way round.
// Another program's changes are not seen by a block: reread reads past it.
class FieldBlockCache {
public:
    // The positions' keys come from `keys`; `readKeys(first, last)` reads those of the positions
    // from first to last that have none yet, before their fields are read.
    FieldBlockCache(const RecordKeys& keys, std::function<void(int first, int last)> readKeys);
    ~FieldBlockCache();
    FieldBlockCache(const FieldBlockCache&) = delete;
    FieldBlockCache& operator=(const FieldBlockCache&) = delete;

    // Reads from a table of the connection: its key column and its fields in their order, each
    // name quoted for SQL.
    void open(DBConnection& connection, const QString& table, const QString& key,
              const QStringList& fields);
    // Forgets the block, the lock wait and the prepared queries.
    void close();

    // The value of a field of the record at a position, read from the file with a block around
    // it when the block does not hold it. Null when the read fails (`error` then says why, and
    // is left as it was otherwise), and at once, without a read, after a read that gave up
    // waiting for another program's lock, until resumeReads (a page fill thus waits once, not
    // once for every field).
    const FieldValue* value(int position, int field, QString& error);
    // Reads every field of the record at a position again from the file, past whatever is held,
    // into a block of its own; whether the file holds the record. Throws what the engine throws.
    bool reread(int position);

    // Forgets the block: before the set writes, or where what it held may no longer be true.
    void drop();
    // Reads wait for another program's lock again.
    void resumeReads() { readBlocked_ = false; }

private:
    struct Block {
        int first = 0;
        int count = 0;             // 0: no block
        std::uint64_t fields = 0;  // bit f set: field f is held
        std::uint64_t used = 0;    // bit f set: field f has been read from the block
        std::int64_t changes = 0;  // the connection's count of changed rows when read
        bool inTransaction = false;
        std::vector<FieldValue> values;  // `count` records of fields_.size() fields
    };

    bool holds(int position, int field) const;
    // Whether the connection is as it was when the block was read.
    bool isFresh() const;
    bool read(int position, int field, QString& error);
    // Gives how many of the records from `first` to `last` the file holds.
    int readRange(int first, int last, std::uint64_t fields);
    // Marks the block just read with the connection's state, which isFresh compares.
    void stamp();
    SQLite::Statement& rangeQuery(std::uint64_t fields);

    const RecordKeys& keys_;
    std::function<void(int, int)> readKeys_;
    DBConnection* connection_ = nullptr;
    QString table_;
    QString key_;
    QStringList fields_;

    Block block_;
    // The fields read from the block before the current one, which a new block starts with.
    std::uint64_t recentFields_ = 0;
    std::map<std::uint64_t, std::unique_ptr<SQLite::Statement>> rangeQueries_;
    // Set when a read gave up waiting for another program's lock.
    bool readBlocked_ = false;
};
