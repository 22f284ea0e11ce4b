#include "RecordSet.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>
#include <algorithm>
#include <numeric>

#include "Conversions.h"

namespace {

QString Quoted(const QString& name) {
    QString escaped = name;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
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

void Bind(SQLite::Statement& statement, int index, const FieldValue& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value))
        statement.bind(index, static_cast<int64_t>(*i));
    else if (const auto* d = std::get_if<double>(&value))
        statement.bind(index, *d);
    else if (const auto* t = std::get_if<QString>(&value))
        statement.bind(index, t->toStdString());
    else if (const auto* b = std::get_if<QByteArray>(&value))
        statement.bind(index, b->constData(), int(b->size()));
    else
        statement.bind(index);
}

// Whether the engine gave up waiting for another program's lock on the file.
bool IsLockedByOthers(const std::exception& e) {
    const auto* error = dynamic_cast<const SQLite::Exception*>(&e);
    const int code = error ? error->getErrorCode() & 0xff : SQLITE_OK;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

QString Render(const FieldValue& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return QString::number(static_cast<std::int32_t>(static_cast<std::uint32_t>(*i)));
    // Eight decimals with a point, as QString::number always writes, whatever the locale.
    if (const auto* d = std::get_if<double>(&value)) return QString::number(*d, 'f', 8);
    if (const auto* t = std::get_if<QString>(&value)) return *t;
    if (std::holds_alternative<QByteArray>(value)) return QStringLiteral("[BLOB]");
    return {};
}

}  // namespace

QString RecordSet::quotedTable() const {
    return Quoted(source_.table);
}

QString RecordSet::quotedKey() const {
    return keyColumn_.isEmpty() ? QStringLiteral("rowid") : Quoted(keyColumn_);
}

bool RecordSet::openTable(const QString& table) {
    return open(Selection{table, {}, {}});
}

bool RecordSet::openSelection(const Selection& selection) {
    return open(selection);
}

bool RecordSet::reopen() {
    return open(Selection(source_));
}

void RecordSet::close() {
    open_ = false;
    keys_.clear();
    current_ = -1;
    adding_ = false;
    pending_.clear();
    dropBlock();
    readBlocked_ = false;
    rangeQueries_.clear();
}

bool RecordSet::loadColumns(const QString& table) {
    columns_.clear();
    keyColumn_.clear();
    for (const DeclaredColumn& column : connection_->declaredColumns(table)) {
        if (column.isPrimaryKey && column.type == QStringLiteral("INTEGER"))
            keyColumn_ = column.name;
        else
            columns_.push_back({column.name, column.type.contains(QStringLiteral("INT"))});
    }
    return !columns_.empty() || !keyColumn_.isEmpty();
}

bool RecordSet::open(const Selection& source) {
    close();
    if (source.table != source_.table) greatestKeyHeld_ = 0;
    source_ = source;
    QString error;
    if (connection_ == nullptr) {
        error = QStringLiteral("记录集没有连接到数据库。");
    } else if (!connection_->isOpen()) {
        error = connection_->failure();
    } else {
        try {
            if (!loadColumns(source.table)) {
                error = QStringLiteral("数据库文件“%1”中没有表“%2”。")
                            .arg(connection_->path(), source.table);
            } else {
                const QString key = quotedKey();
                if (!source.condition.isEmpty() || !readTableKeys(key)) {
                    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(key, quotedTable());
                    if (!source.condition.isEmpty())
                        sql += QStringLiteral(" WHERE ") + source.condition;
                    sql += QStringLiteral(" ORDER BY ") + key;
                    SQLite::Statement query(connection_->database(), sql.toStdString());
                    for (std::size_t i = 0; i < source.parameters.size(); ++i)
                        query.bind(int(i + 1), source.parameters[i].toStdString());
                    while (query.executeStep()) keys_.push_back(query.getColumn(0).getInt64());
                    if (!keys_.empty())
                        greatestKeyHeld_ = std::max(greatestKeyHeld_, keys_[keys_.size() - 1]);
                }
            }
        } catch (const std::exception& e) {
            error = connection_->describe(QStringLiteral("无法读取数据库文件"), e);
        }
    }
    if (!error.isEmpty()) {
        close();
        fail(error);
        return false;
    }
    open_ = true;
    lastError_.clear();
    current_ = keys_.empty() ? -1 : 0;
    return true;
}

int RecordSet::recordCount() const {
    return open_ ? int(keys_.size()) : -1;
}

bool RecordSet::moveTo(int position) {
    readBlocked_ = false;
    const bool stored = storePending();
    if (!open_ || position < 0 || position >= int(keys_.size())) {
        current_ = -1;
        return false;
    }
    current_ = position;
    return stored;
}

bool RecordSet::moveFirst() {
    return moveTo(0);
}

bool RecordSet::moveLast() {
    readBlocked_ = false;
    const bool stored = storePending();
    if (!open_ || keys_.empty()) {
        current_ = -1;
        return false;
    }
    current_ = int(keys_.size()) - 1;
    return stored;
}

bool RecordSet::moveNext() {
    if (!hasRecord()) return false;
    const bool stored = storePending();
    if (current_ < 0) return false;
    ++current_;
    if (current_ >= int(keys_.size())) {
        current_ = -1;
        return false;
    }
    return stored;
}

bool RecordSet::isIntegerField(int field) const {
    return field >= 0 && field < int(columns_.size()) && columns_[field].isInteger;
}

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
// The fewest keys that a set opened on a table with gaps in its keys reads at a time.
constexpr int FirstKeysRead = 128;

std::uint64_t FieldBit(int field) {
    return field < 64 ? std::uint64_t(1) << field : 0;
}
bool HoldsField(std::uint64_t fields, int field) {
    return fields == AllFields || (fields & FieldBit(field)) != 0;
}

}  // namespace

bool RecordSet::readTableKeys(const QString& key) {
    const QString table = quotedTable();
    SQLite::Statement span(connection_->database(),
                           QStringLiteral("SELECT (SELECT count(*) FROM %1), (SELECT min(%2) FROM "
                                          "%1), (SELECT max(%2) FROM %1)")
                               .arg(table, key)
                               .toStdString());
    if (!span.executeStep()) return false;
    const std::int64_t count = span.getColumn(0).getInt64();
    if (count == 0) return true;
    const std::int64_t first = span.getColumn(1).getInt64();
    const std::int64_t last = span.getColumn(2).getInt64();
    greatestKeyHeld_ = std::max(greatestKeyHeld_, last);
    // Distinct keys as many as the numbers from the least to the greatest: every one of them.
    if (last - first + 1 == count) {
        keys_.assignRun(first, count);
    } else {
        keys_.assignUnread(std::size_t(count));
        keysReadDownTo_ = last + 1;
        firstKeyAtOpen_ = first;
    }
    return true;
}

void RecordSet::readKeys(int first, int last) {
    const std::size_t begin = keys_.firstUnread();
    const std::size_t end = begin + keys_.unread();
    if (first < 0 || last < first || std::size_t(first) >= end || std::size_t(last) < begin) return;
    // From the end whichever reads fewer keys; from the start at least as many as have been
    // read from it so far, as from the end.
    const std::size_t up = std::size_t(last) + 1 - begin;
    const std::size_t down = end - std::max(std::size_t(first), begin);
    if (keys_.readsFromStart() && up < down &&
        readKeysUp(std::min(keys_.unread(), std::max({up, begin, std::size_t(FirstKeysRead)}))))
        return;
    readKeysDownTo(first);
}

bool RecordSet::readKeysUp(std::size_t wanted) {
    const bool fromFirst = keys_.firstUnread() == 0;
    const QString key = quotedKey();
    SQLite::Statement query(
        connection_->database(),
        QStringLiteral("SELECT %1 FROM %2 WHERE %1 < ?%3 ORDER BY %1 LIMIT ?")
            .arg(key, quotedTable(), fromFirst ? QString() : QStringLiteral(" AND %1 > ?").arg(key))
            .toStdString());
    int index = 1;
    query.bind(index++, static_cast<int64_t>(keysReadDownTo_));
    if (!fromFirst) query.bind(index++, static_cast<int64_t>(keys_.lastReadFromStart()));
    query.bind(index, static_cast<int64_t>(wanted));
    std::vector<std::int64_t> keys;
    keys.reserve(wanted);
    while (query.executeStep()) keys.push_back(query.getColumn(0).getInt64());
    // Records gone since the set opened: positions are then known only from the end.
    if (keys.size() < wanted || (fromFirst && keys.front() != firstKeyAtOpen_)) {
        keys_.forgetReadFromStart();
        return false;
    }
    keys_.appendRead(keys);
    return true;
}

void RecordSet::readKeysDownTo(int position) {
    const std::size_t begin = keys_.firstUnread();
    const std::size_t unread = keys_.unread();
    // Positions below `begin` have their keys read from the start.
    const std::size_t lowest = std::max(std::size_t(std::max(position, 0)), begin);
    if (lowest >= begin + unread) return;
    // At least as many as have been read so far: reading down to the first record costs one
    // reading of all keys in all.
    const std::size_t read = keys_.size() - unread;
    const std::size_t wanted =
        std::min(unread, std::max({begin + unread - lowest, read, std::size_t(FirstKeysRead)}));
    const QString key = quotedKey();
    SQLite::Statement query(
        connection_->database(),
        QStringLiteral("SELECT %1 FROM %2 WHERE %1 < ?%3 ORDER BY %1 DESC LIMIT ?")
            .arg(key, quotedTable(),
                 begin == 0 ? QString() : QStringLiteral(" AND %1 > ?").arg(key))
            .toStdString());
    int index = 1;
    query.bind(index++, static_cast<int64_t>(keysReadDownTo_));
    if (begin > 0) query.bind(index++, static_cast<int64_t>(keys_.lastReadFromStart()));
    query.bind(index, static_cast<int64_t>(wanted));
    std::vector<std::int64_t> keys;
    keys.reserve(wanted);
    while (query.executeStep()) keys.push_back(query.getColumn(0).getInt64());
    if (begin > 0 && keys.size() < wanted) {
        // Records gone between those read from either end: positions are then known only from
        // the end.
        keys_.forgetReadFromStart();
        readKeysDownTo(position);
        return;
    }
    std::reverse(keys.begin(), keys.end());
    if (!keys.empty()) keysReadDownTo_ = keys.front();
    if (keys.size() < wanted) {
        // The table holds fewer records below than when the set was opened: the records gone
        // since keep their positions, as keys that no record has, and read as Null.
        const std::size_t gone = unread - keys.size();
        std::vector<std::int64_t> all(gone);
        std::iota(all.begin(), all.end(), keysReadDownTo_ - std::int64_t(gone));
        all.insert(all.end(), keys.begin(), keys.end());
        keys = std::move(all);
        keysReadDownTo_ -= std::int64_t(gone);
    }
    keys_.prependRead(keys);
}

void RecordSet::dropBlock() {
    if (block_.used != 0) recentFields_ = block_.used;
    block_.count = 0;
    block_.fields = 0;
    block_.used = 0;
}

bool RecordSet::blockHolds(int position, int field) const {
    if (block_.count == 0 || position < block_.first || position >= block_.first + block_.count)
        return false;
    if (!HoldsField(block_.fields, field)) return false;
    sqlite3* db = connection_->database().getHandle();
    return block_.changes == sqlite3_total_changes64(db) &&
           block_.inTransaction == (sqlite3_get_autocommit(db) == 0);
}

const FieldValue* RecordSet::fieldValue(int field) {
    static const FieldValue null;
    if (!open_ || field < 0 || field >= int(columns_.size())) return &null;
    if (const auto it = pending_.find(field); it != pending_.end()) return &it->second;
    if (adding_ || current_ < 0 || !connection_->isOpen()) return &null;
    if (!blockHolds(current_, field) && (readBlocked_ || !readBlock(current_, field))) return &null;
    block_.used |= FieldBit(field);
    return &block_.values[std::size_t(current_ - block_.first) * columns_.size() + field];
}

bool RecordSet::readBlock(int position, int field) {
    sqlite3* db = connection_->database().getHandle();
    const bool current = block_.count > 0 && block_.changes == sqlite3_total_changes64(db) &&
                         block_.inTransaction == (sqlite3_get_autocommit(db) == 0);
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
    dropBlock();
    const int last = std::min(position + rows, int(keys_.size())) - 1;
    try {
        readKeys(position, last);
        const bool ranged = last > position && columns_.size() <= 64 &&
                            keys_.ascending(std::size_t(position), std::size_t(last)) &&
                            keys_[last] - keys_[position] < SparseFactor * (last - position + 1);
        if (ranged)
            readRange(position, last, fields);
        else
            readRange(position, position, AllFields);
    } catch (const std::exception& e) {
        dropBlock();
        readBlocked_ = IsLockedByOthers(e);
        fail(connection_->describe(QStringLiteral("无法读取数据库文件"), e));
        return false;
    }
    block_.used = used;
    stampBlock();
    return true;
}

void RecordSet::stampBlock() {
    sqlite3* db = connection_->database().getHandle();
    block_.changes = sqlite3_total_changes64(db);
    block_.inTransaction = sqlite3_get_autocommit(db) == 0;
}

RecordSet::FileState RecordSet::rereadCurrent() {
    if (!open_ || adding_ || current_ < 0 || !connection_->isOpen()) return FileState::Gone;
    dropBlock();
    readBlocked_ = false;
    int held = 0;
    try {
        readKeysDownTo(current_);
        held = readRange(current_, current_, AllFields);
    } catch (const std::exception& e) {
        dropBlock();
        fail(connection_->describe(QStringLiteral("无法读取数据库文件"), e));
        return FileState::Unreadable;
    }
    stampBlock();
    return held > 0 ? FileState::Held : FileState::Gone;
}

int RecordSet::readRange(int first, int last, std::uint64_t fields) {
    const std::size_t width = columns_.size();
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

SQLite::Statement& RecordSet::rangeQuery(std::uint64_t fields) {
    std::unique_ptr<SQLite::Statement>& query = rangeQueries_[fields];
    if (!query) {
        const QString key = quotedKey();
        QStringList names{key};
        for (int f = 0; f < int(columns_.size()); ++f)
            if (HoldsField(fields, f)) names << Quoted(columns_[f].name);
        query = std::make_unique<SQLite::Statement>(
            connection_->database(),
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 BETWEEN ? AND ? ORDER BY %3")
                .arg(names.join(u','), quotedTable(), key)
                .toStdString());
    }
    return *query;
}

QString RecordSet::readText(int field) {
    return Render(*fieldValue(field));
}

bool RecordSet::readInteger(int field, std::int32_t& value) {
    if (!open_ || field < 0 || field >= int(columns_.size())) {
        value = 0;
        return false;
    }
    // A field of another column leaves the variable as it was.
    if (!columns_[field].isInteger) return false;
    const FieldValue& stored = *fieldValue(field);
    if (const auto* i = std::get_if<std::int64_t>(&stored))
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(*i));
    else if (const auto* d = std::get_if<double>(&stored))
        value = ToInteger(ToText(*d));
    else if (const auto* t = std::get_if<QString>(&stored))
        value = ToInteger(*t);
    else
        value = 0;
    return true;
}

bool RecordSet::writeText(int field, const QString& text) {
    if (!open_ || !hasRecord() || field < 0 || field >= int(columns_.size())) return false;
    if (text.isEmpty())
        pending_[field] = std::monostate{};
    else if (isIntegerField(field))
        pending_[field] = std::int64_t(ToInteger(text));
    else
        pending_[field] = text;
    return true;
}

bool RecordSet::writeInteger(int field, std::int32_t value) {
    if (!open_ || !hasRecord() || !isIntegerField(field)) return false;
    pending_[field] = std::int64_t(value);
    return true;
}

bool RecordSet::addNew() {
    if (!open_) return false;
    const bool stored = storePending();
    adding_ = true;
    current_ = -1;
    pending_.clear();
    return stored;
}

bool RecordSet::update() {
    if (!open_) {
        // Nothing can be stored through a set that did not open: say why it did not (a failed
        // open left its reason behind).
        if (connection_ && !connection_->isOpen())
            fail(connection_->failure());
        else if (lastError_.isEmpty())
            fail(QStringLiteral("记录集没有打开，无法保存。"));
        return false;
    }
    return storePending();
}

bool RecordSet::storePending() {
    if (!open_) return true;
    if (!adding_ && (pending_.empty() || current_ < 0)) return true;
    const std::map<int, FieldValue> changes = std::move(pending_);
    pending_.clear();
    const bool inserting = adding_;
    adding_ = false;
    dropBlock();
    try {
        if (inserting) {
            // The new key lies above every key in the table and every key that the set has held.
            const QString key = quotedKey();
            QStringList names{key};
            QStringList marks{QStringLiteral("max(ifnull((SELECT max(%1) FROM %2), 0), ?) + 1")
                                  .arg(key, quotedTable())};
            for (const auto& [field, value] : changes) {
                names << Quoted(columns_[field].name);
                marks << QStringLiteral("?");
            }
            const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(quotedTable(), names.join(u','), marks.join(u','));
            SQLite::Statement insert(connection_->database(), sql.toStdString());
            insert.bind(1, static_cast<int64_t>(greatestKeyHeld_));
            int index = 2;
            for (const auto& [field, value] : changes) Bind(insert, index++, value);
            insert.exec();
            const std::int64_t added = connection_->database().getLastInsertRowid();
            keys_.push_back(added);
            greatestKeyHeld_ = std::max(greatestKeyHeld_, added);
            current_ = int(keys_.size()) - 1;
        } else {
            QStringList assignments;
            for (const auto& [field, value] : changes)
                assignments << Quoted(columns_[field].name) + QStringLiteral(" = ?");
            const QString key = quotedKey();
            SQLite::Statement change(connection_->database(),
                                     QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                         .arg(quotedTable(), assignments.join(u','), key)
                                         .toStdString());
            int index = 1;
            for (const auto& [field, value] : changes) Bind(change, index++, value);
            readKeys(current_, current_);
            change.bind(index, static_cast<int64_t>(keys_[current_]));
            change.exec();
        }
    } catch (const std::exception& e) {
        fail(connection_->describe(QStringLiteral("无法保存到数据库文件"), e));
        return false;
    }
    lastError_.clear();
    return true;
}

bool RecordSet::deleteCurrent() {
    if (!open_ || current_ < 0) return false;
    try {
        const QString key = quotedKey();
        SQLite::Statement remove(
            connection_->database(),
            QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quotedTable(), key).toStdString());
        readKeys(current_, current_);
        remove.bind(1, static_cast<int64_t>(keys_[current_]));
        remove.exec();
    } catch (const std::exception& e) {
        fail(connection_->describe(QStringLiteral("无法从数据库文件删除记录"), e));
        return false;
    }
    keys_.erase(std::size_t(current_));
    current_ = -1;
    pending_.clear();
    dropBlock();
    lastError_.clear();
    return true;
}
