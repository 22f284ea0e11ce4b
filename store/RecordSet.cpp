/*
 * Holds the keys of a table or selection in key order with a current position among them, and
 * reads, changes, adds or deletes the record there by its key. Opening finds columns and keys,
 * then points blocks_ at the table to fetch field values later. Written values wait in pending_,
 * where reads look first, until storePending turns them into an INSERT or UPDATE; moving, adding
 * and updating call it. Exceptions from opening, storing and deleting become an error message and
 * a false result.
 */
#include "RecordSet.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <numeric>

#include "Conversions.h"

namespace {

// The fewest keys that a set opened on a table with gaps in its keys reads at a time.
constexpr int FirstKeysRead = 128;

QString Quoted(const QString& name) {
    QString escaped = name;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

// Binds by the type the value holds, and Null as NULL. The temporary string may end with its line,
// since the library copies bound text.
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

// An integer shows its low 32 bits as a signed number: 4294967297 gives 1, and 2147483648 gives
// -2147483648. The double 2.5 gives 2.50000000, and Null an empty text.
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

bool RecordSetSetConnection(RecordSet& set, DBConnection& connection) {
    set.connection_ = &connection;
    return true;
}

QString RecordSet::quotedTable() const {
    return Quoted(source_.table);
}

// A table without an INTEGER PRIMARY KEY column is keyed by SQLite's own rowid. Both are 64-bit
// integers, which the key arithmetic here relies on.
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

// Discards unsaved changes instead of storing them. source_ and greatestKeyHeld_ stay, so reopen
// can run the same selection again and new keys still go above those held before.
bool RecordSetClose(RecordSet& set) {
    set.open_ = false;
    set.keys_.clear();
    set.current_ = -1;
    set.adding_ = false;
    set.pending_.clear();
    set.blocks_.close();
    return true;
}

// The key column gets no field number: with an INTEGER PRIMARY KEY first and two columns after it,
// those two are fields 0 and 1. A type that contains INT, such as BIGINT, marks an integer field,
// as in SQLite's affinity rule.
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
    RecordSetClose(*this);
    // Kept across a reopen of the same table, so that insertRecord does not give a deleted
    // record's key to a new one.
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
        // An exception may come after some keys were read; closing again leaves no half-filled
        // set.
        RecordSetClose(*this);
        fail(error);
        return false;
    }
    QStringList fields;
    for (const Column& column : columns_) fields << Quoted(column.name);
    blocks_.open(*connection_, quotedTable(), quotedKey(), fields);
    open_ = true;
    lastError_.clear();
    current_ = keys_.empty() ? -1 : 0;
    return true;
}

int RecordSetRecordCount(const RecordSet& set) {
    return set.open_ ? int(set.keys_.size()) : -1;
}

// Storing comes before the range check because it may add a record: with 10 records and an
// addition waiting, position 10 becomes valid once it is stored. A failed store does not stop the
// move, but makes the result false.
bool RecordSetMoveTo(RecordSet& set, int position) {
    set.blocks_.resumeReads();
    const bool stored = set.storePending();
    if (!set.open_ || position < 0 || position >= int(set.keys_.size())) {
        set.current_ = -1;
        return false;
    }
    set.current_ = position;
    return stored;
}

bool RecordSetMoveFirst(RecordSet& set) {
    return RecordSetMoveTo(set, 0);
}

bool RecordSetMoveLast(RecordSet& set) {
    set.blocks_.resumeReads();
    const bool stored = set.storePending();
    if (!set.open_ || set.keys_.empty()) {
        set.current_ = -1;
        return false;
    }
    set.current_ = int(set.keys_.size()) - 1;
    return stored;
}

// Does not resume reads as the other moves do, so a loop over many records does not wait for
// another program's lock again at each one.
bool RecordSetMoveNext(RecordSet& set) {
    if (!set.hasRecord()) return false;
    const bool stored = set.storePending();
    if (set.current_ < 0) return false;
    ++set.current_;
    if (set.current_ >= int(set.keys_.size())) {
        set.current_ = -1;
        return false;
    }
    return stored;
}

bool RecordSet::isIntegerField(int field) const {
    return field >= 0 && field < int(columns_.size()) && columns_[field].isInteger;
}

bool RecordSet::readTableKeys(const QString& key) {
    const QString table = quotedTable();
    // One statement takes the three figures, so they describe the same state of the file. Separate
    // subqueries let SQLite find min and max at the ends of the key order.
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
        // Keys 5, 6, 7 give 7 - 5 + 1 = 3, equal to the count, and become a run; keys 5, 6, 9 give
        // 5 against 3 and start unread.
        keys_.assignRun(first, count);
    } else {
        keys_.assignUnread(std::size_t(count));
        // An exclusive upper bound: the first reading from the end takes keys below it, the
        // greatest included.
        keysReadDownTo_ = last + 1;
        // Lets readKeysUp notice that the first record has gone, which would shift the positions
        // after it.
        firstKeyAtOpen_ = first;
    }
    return true;
}

// Gets the keys of positions first to last, starting from the end of the gap that is nearer. A run
// has no unread positions and returns at once.
void RecordSet::readKeys(int first, int last) {
    const std::size_t begin = keys_.firstUnread();
    const std::size_t end = begin + keys_.unread();
    if (first < 0 || last < first || std::size_t(first) >= end || std::size_t(last) < begin) return;
    // From the end whichever reads fewer keys; from the start at least as many as have been
    // read from it so far, as from the end.
    const std::size_t up = std::size_t(last) + 1 - begin;
    // With 1000 keys unread, position 50 is 51 keys from the start and 950 from the end, so a
    // batch of 128 is read from the start.
    const std::size_t down = end - std::max(std::size_t(first), begin);
    if (keys_.readsFromStart() && up < down &&
        readKeysUp(std::min(keys_.unread(), std::max({up, begin, std::size_t(FirstKeysRead)}))))
        return;
    readKeysDownTo(first);
}

// Appends the next `wanted` keys above those read from the start. The query stays strictly between
// the keys read from both ends, so that none is taken twice.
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
    // With 1000 keys unread, position 990 needs 10 and reads 128; stepping on below those reads
    // another 128, then 256.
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
        // Happens once: with nothing read from the start, the second call skips this branch.
        readKeysDownTo(position);
        return;
    }
    std::reverse(keys.begin(), keys.end());
    if (!keys.empty()) keysReadDownTo_ = keys.front();
    if (keys.size() < wanted) {
        // The table holds fewer records below than when the set was opened: the records gone
        // since keep their positions, as keys that no record has, and read as Null.
        const std::size_t gone = unread - keys.size();
        // With 5 unread and just 7 and 9 found, 3 are gone and the keys become 4, 5, 6, 7, 9.
        // Nothing in the table lies below 7, so 4 to 6 match no record.
        std::vector<std::int64_t> all(gone);
        std::iota(all.begin(), all.end(), keysReadDownTo_ - std::int64_t(gone));
        all.insert(all.end(), keys.begin(), keys.end());
        keys = std::move(all);
        keysReadDownTo_ -= std::int64_t(gone);
    }
    keys_.prependRead(keys);
}

// Never returns a null pointer: what cannot be read points to a shared Null value. A pointer into
// the block or pending_ holds until the next read or store replaces its contents.
const FieldValue* RecordSet::fieldValue(int field) {
    static const FieldValue null;
    if (!open_ || field < 0 || field >= int(columns_.size())) return &null;
    if (const auto it = pending_.find(field); it != pending_.end()) return &it->second;
    if (adding_ || current_ < 0 || !connection_->isOpen()) return &null;
    const FieldValue* value = blocks_.value(current_, field, lastError_);
    return value ? value : &null;
}

RecordSet::FileState RecordSet::rereadCurrent() {
    if (!open_ || adding_ || current_ < 0 || !connection_->isOpen()) return FileState::Gone;
    bool held = false;
    try {
        // reread does not fetch keys itself, so the current one must be known first.
        readKeysDownTo(current_);
        held = blocks_.reread(current_);
    } catch (const std::exception& e) {
        // Nothing held from before is used after a failed reread either.
        blocks_.drop();
        blocks_.resumeReads();
        fail(connection_->describe(QStringLiteral("无法读取数据库文件"), e));
        return FileState::Unreadable;
    }
    return held ? FileState::Held : FileState::Gone;
}

bool RecordSetReadText(RecordSet& set, int field, QString& text) {
    text = Render(*set.fieldValue(field));
    return true;
}

bool RecordSetReadInteger(RecordSet& set, int field, std::int32_t& value) {
    if (!set.open_ || field < 0 || field >= int(set.columns_.size())) {
        value = 0;
        return false;
    }
    // A field of another column leaves the variable as it was.
    if (!set.columns_[field].isInteger) return false;
    // SQLite types values, not columns, so an integer column may still hold a fraction or text;
    // these go through ToInteger.
    const FieldValue& stored = *set.fieldValue(field);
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

bool RecordSetWriteText(RecordSet& set, int field, const QString& text) {
    if (!set.open_ || !set.hasRecord() || field < 0 || field >= int(set.columns_.size()))
        return false;
    // An empty text becomes NULL, in integer fields too, not 0.
    if (text.isEmpty())
        set.pending_[field] = std::monostate{};
    else if (set.isIntegerField(field))
        set.pending_[field] = std::int64_t(ToInteger(text));
    else
        set.pending_[field] = text;
    return true;
}

bool RecordSetWriteInteger(RecordSet& set, int field, std::int32_t value) {
    if (!set.open_ || !set.hasRecord() || !set.isIntegerField(field)) return false;
    set.pending_[field] = std::int64_t(value);
    return true;
}

// Stores earlier changes first, then starts a record without a key or position; insertRecord
// supplies both. The addition starts even if that store failed, which the result then tells.
bool RecordSetAddNew(RecordSet& set) {
    if (!set.open_) return false;
    const bool stored = set.storePending();
    set.adding_ = true;
    set.current_ = -1;
    set.pending_.clear();
    return stored;
}

bool RecordSetUpdate(RecordSet& set) {
    if (!set.open_) {
        // Nothing can be stored through a set that did not open: say why it did not (a failed
        // open left its reason behind).
        if (set.connection_ && !set.connection_->isOpen())
            set.fail(set.connection_->failure());
        else if (set.lastError_.isEmpty())
            set.fail(QStringLiteral("记录集没有打开，无法保存。"));
        return false;
    }
    return set.storePending();
}

bool RecordSet::storePending() {
    if (!open_) return true;
    // An addition is stored even with no field written, as a record of its key and the column
    // defaults.
    if (!adding_ && (pending_.empty() || current_ < 0)) return true;
    // Taken out before the write, so a failed change is given up and the next move does not try it
    // again.
    const FieldChanges changes = std::move(pending_);
    pending_.clear();
    const bool inserting = adding_;
    adding_ = false;
    blocks_.drop();
    try {
        if (inserting)
            insertRecord(changes);
        else
            updateCurrent(changes);
    } catch (const std::exception& e) {
        fail(connection_->describe(QStringLiteral("无法保存到数据库文件"), e));
        return false;
    }
    lastError_.clear();
    return true;
}

void RecordSet::insertRecord(const FieldChanges& fields) {
    // The new key lies above every key in the table and every key that the set has held.
    const QString key = quotedKey();
    QStringList names{key};
    // max with two arguments picks the greater: with 7 in the table and 9 held earlier, the new
    // key is 10. The INSERT works it out itself, so no other program can add a key in between.
    QStringList marks{
        QStringLiteral("max(ifnull((SELECT max(%1) FROM %2), 0), ?) + 1").arg(key, quotedTable())};
    for (const auto& [field, value] : fields) {
        names << Quoted(columns_[field].name);
        marks << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(quotedTable(), names.join(u','), marks.join(u','));
    SQLite::Statement insert(connection_->database(), sql.toStdString());
    insert.bind(1, static_cast<int64_t>(greatestKeyHeld_));
    // Parameter 1 belongs to the key, so the fields start at 2, in the order their names were
    // listed.
    int index = 2;
    for (const auto& [field, value] : fields) Bind(insert, index++, value);
    insert.exec();
    const std::int64_t added = connection_->database().getLastInsertRowid();
    keys_.push_back(added);
    greatestKeyHeld_ = std::max(greatestKeyHeld_, added);
    current_ = int(keys_.size()) - 1;
}

void RecordSet::updateCurrent(const FieldChanges& changes) {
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
    // keys_ may be indexed only where the key has been read.
    readKeys(current_, current_);
    change.bind(index, static_cast<int64_t>(keys_[current_]));
    change.exec();
}

// Drops unsaved changes together with the record and leaves none current. If the engine fails, the
// position and the changes stay as they were.
bool RecordSetDelete(RecordSet& set) {
    if (!set.open_ || set.current_ < 0) return false;
    try {
        const QString key = set.quotedKey();
        SQLite::Statement remove(set.connection_->database(),
                                 QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                     .arg(set.quotedTable(), key)
                                     .toStdString());
        // Needed by erase below as well, which ignores a position whose key is unread.
        set.readKeys(set.current_, set.current_);
        remove.bind(1, static_cast<int64_t>(set.keys_[set.current_]));
        remove.exec();
    } catch (const std::exception& e) {
        set.fail(set.connection_->describe(QStringLiteral("无法从数据库文件删除记录"), e));
        return false;
    }
    // Later records move down one position, so the block, held by position, is dropped as well.
    set.keys_.erase(std::size_t(set.current_));
    set.current_ = -1;
    set.pending_.clear();
    set.blocks_.drop();
    set.lastError_.clear();
    return true;
}
