#include "FieldBlockCache.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>
#include <algorithm>

#include "DBConnection.h"
#include "RecordKeys.h"

namespace {

// A block read at a position that does not follow on from the block before holds this many
// records, a page of a list; each block that follows on holds twice as many as the one
// before, up to the largest.
constexpr int FirstBlockRows = 20;
constexpr int LargestBlockRows = 512;
// Keys spread wider than this many times the records of a block are read one record at a time,
// so that a range query does not pass over many records of the table that the set does not hold.
constexpr std::int64_t SparseFactor = 8;
constexpr std::uint64_t AllFields = ~std::uint64_t(0);

std::uint64_t FieldBit(int field) {
    return field < 64 ? std::uint64_t(1) << field : 0;
}
bool HoldsField(std::uint64_t fields, int field) {
    return fields == AllFields || (fields & FieldBit(field)) != 0;
}

FieldValue ValueOf(const SQLite::Column& column) {
    switch (column.getType()) {
        case SQLITE_INTEGER:
            return std::int64_t(column.getInt64());
        case SQLITE_FLOAT:
            return column.getDouble();
        case SQLITE_TEXT:
            return QString::fromUtf8(column.getText(), column.getBytes());
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(column.getBlob()), column.getBytes());
        default:
            return std::monostate{};
    }
}

// Whether the engine gave up waiting for another program's lock on the file.
bool IsLockedByOthers(const std::exception& e) {
    const auto* error = dynamic_cast<const SQLite::Exception*>(&e);
    const int code = error ? error->getErrorCode() & 0xff : SQLITE_OK;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

}  // namespace

FieldBlockCache::FieldBlockCache(const RecordKeys& keys,
                                 std::function<void(int first, int last)> readKeys)
    : keys_(keys), readKeys_(std::move(readKeys)) {}

FieldBlockCache::~FieldBlockCache() = default;

void FieldBlockCache::open(DBConnection& connection, const QString& table, const QString& key,
                           const QStringList& fields) {
    close();
    connection_ = &connection;
    table_ = table;
    key_ = key;
    fields_ = fields;
}

void FieldBlockCache::close() {
    drop();
    readBlocked_ = false;
    rangeQueries_.clear();
}

void FieldBlockCache::drop() {
    if (block_.used != 0) recentFields_ = block_.used;
    block_.count = 0;
    block_.fields = 0;
    block_.used = 0;
}

bool FieldBlockCache::isFresh() const {
    sqlite3* db = connection_->database().getHandle();
    return block_.changes == sqlite3_total_changes64(db) &&
           block_.inTransaction == (sqlite3_get_autocommit(db) == 0);
}

bool FieldBlockCache::holds(int position, int field) const {
    if (block_.count == 0 || position < block_.first || position >= block_.first + block_.count)
        return false;
    return HoldsField(block_.fields, field) && isFresh();
}

const FieldValue* FieldBlockCache::value(int position, int field, QString& error) {
    if (!holds(position, field) && (readBlocked_ || !read(position, field, error))) return nullptr;
    block_.used |= FieldBit(field);
    return &block_.values[std::size_t(position - block_.first) * fields_.size() + field];
}

bool FieldBlockCache::read(int position, int field, QString& error) {
    const bool current = block_.count > 0 && isFresh();
    const int end = block_.first + block_.count;
    int rows = FirstBlockRows;
    // Until the set has read from a block, which fields it reads is not known: all of them.
    std::uint64_t fields = recentFields_ == 0 ? AllFields : recentFields_ | FieldBit(field);
    std::uint64_t used = 0;
    if (current && position >= block_.first && position < end) {
        // The block lacks the field: its rest is read again with the field added.
        rows = end - position;
        fields = block_.fields | FieldBit(field);
        used = block_.used;
    } else if (current && position == end) {
        // Read record after record: a larger block, of the fields read from this one.
        rows = std::min(2 * block_.count, LargestBlockRows);
        fields = block_.used | FieldBit(field);
    }
    drop();
    const int last = std::min(position + rows, int(keys_.size())) - 1;
    try {
        readKeys_(position, last);
        const bool ranged = last > position && fields_.size() <= 64 &&
                            keys_.ascending(std::size_t(position), std::size_t(last)) &&
                            keys_[last] - keys_[position] < SparseFactor * (last - position + 1);
        if (ranged)
            readRange(position, last, fields);
        else
            readRange(position, position, AllFields);
    } catch (const std::exception& e) {
        drop();
        readBlocked_ = IsLockedByOthers(e);
        error = connection_->describe(QStringLiteral("无法读取数据库文件"), e);
        return false;
    }
    block_.used = used;
    stamp();
    return true;
}

bool FieldBlockCache::reread(int position) {
    drop();
    readBlocked_ = false;
    const int held = readRange(position, position, AllFields);
    stamp();
    return held > 0;
}

void FieldBlockCache::stamp() {
    sqlite3* db = connection_->database().getHandle();
    block_.changes = sqlite3_total_changes64(db);
    block_.inTransaction = sqlite3_get_autocommit(db) == 0;
}

int FieldBlockCache::readRange(int first, int last, std::uint64_t fields) {
    const std::size_t width = fields_.size();
    std::vector<int> chosen;
    for (int f = 0; f < int(width); ++f)
        if (HoldsField(fields, f)) chosen.push_back(f);
    block_.values.assign(std::size_t(last - first + 1) * width, std::monostate{});
    SQLite::Statement& query = rangeQuery(fields);
    query.reset();
    query.bind(1, static_cast<int64_t>(keys_[first]));
    query.bind(2, static_cast<int64_t>(keys_[last]));
    int held = 0;
    try {
        // Rows of the table that the set does not hold are passed over; records of the set
        // that the table no longer holds read as Null.
        int position = first;
        while (position <= last && query.executeStep()) {
            const std::int64_t key = query.getColumn(0).getInt64();
            while (position <= last && keys_[position] < key) ++position;
            for (; position <= last && keys_[position] == key; ++position) {
                FieldValue* record = &block_.values[std::size_t(position - first) * width];
                for (std::size_t i = 0; i < chosen.size(); ++i)
                    record[chosen[i]] = ValueOf(query.getColumn(int(i + 1)));
                ++held;
            }
        }
    } catch (...) {
        query.tryReset();
        throw;
    }
    query.reset();
    block_.first = first;
    block_.count = last - first + 1;
    block_.fields = fields;
    return held;
}

SQLite::Statement& FieldBlockCache::rangeQuery(std::uint64_t fields) {
    std::unique_ptr<SQLite::Statement>& query = rangeQueries_[fields];
    if (!query) {
        QStringList names{key_};
        for (int f = 0; f < int(fields_.size()); ++f)
            if (HoldsField(fields, f)) names << fields_[f];
        query = std::make_unique<SQLite::Statement>(
            connection_->database(),
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 BETWEEN ? AND ? ORDER BY %3")
                .arg(names.join(u','), table_, key_)
                .toStdString());
    }
    return *query;
}
