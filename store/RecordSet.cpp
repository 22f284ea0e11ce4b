#include "RecordSet.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include "Conversions.h"
#include "MessageBox.h"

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

QString Render(const FieldValue& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return QString::number(static_cast<std::int32_t>(static_cast<std::uint32_t>(*i)));
    if (const auto* d = std::get_if<double>(&value)) return QString::asprintf("%.8f", *d);
    if (const auto* t = std::get_if<QString>(&value)) return *t;
    if (std::holds_alternative<QByteArray>(value)) return QStringLiteral("[BLOB]");
    return {};
}

}  // namespace

QString RecordSet::quotedTable() const { return Quoted(source_.table); }

bool RecordSet::openTable(const QString& table) { return open(Selection{table, {}, {}}, true); }

bool RecordSet::openSelection(const Selection& selection) { return open(selection, true); }

bool RecordSet::reopen() { return open(Selection(source_), false); }

void RecordSet::close() {
    open_ = false;
    keys_.clear();
    current_ = -1;
    adding_ = false;
    pending_.clear();
    cacheValid_ = false;
    rowQuery_.reset();
}

bool RecordSet::loadColumns(const QString& table) {
    columns_.clear();
    keyColumn_.clear();
    SQLite::Statement info(connection_->database(),
                           "SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid");
    info.bind(1, table.toStdString());
    while (info.executeStep()) {
        const QString name = QString::fromUtf8(info.getColumn(0).getText());
        const QString type = QString::fromUtf8(info.getColumn(1).getText()).toUpper();
        if (info.getColumn(2).getInt() == 1 && type == QStringLiteral("INTEGER"))
            keyColumn_ = name;
        else
            columns_.push_back({name, type.contains(QStringLiteral("INT"))});
    }
    return !columns_.empty() || !keyColumn_.isEmpty();
}

bool RecordSet::open(const Selection& source, bool showFailure) {
    close();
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
                const QString key = keyColumn_.isEmpty() ? QStringLiteral("rowid") : Quoted(keyColumn_);
                QString sql = QStringLiteral("SELECT %1 FROM %2").arg(key, quotedTable());
                if (!source.condition.isEmpty()) sql += QStringLiteral(" WHERE ") + source.condition;
                sql += QStringLiteral(" ORDER BY ") + key;
                SQLite::Statement query(connection_->database(), sql.toStdString());
                for (std::size_t i = 0; i < source.parameters.size(); ++i)
                    query.bind(int(i + 1), source.parameters[i].toStdString());
                while (query.executeStep()) keys_.push_back(query.getColumn(0).getInt64());

                QStringList names;
                for (const Column& column : columns_) names << Quoted(column.name);
                rowQuery_ = std::make_unique<SQLite::Statement>(
                    connection_->database(),
                    QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                        .arg(names.join(u','), quotedTable(), key)
                        .toStdString());
            }
        } catch (const std::exception& e) {
            error = connection_->describe(QStringLiteral("无法读取数据库文件"), e);
        }
    }
    if (!error.isEmpty()) {
        close();
        fail(error);
        if (showFailure) ShowMessageBox(error, 0, QStringLiteral("错误"));
        return false;
    }
    open_ = true;
    lastError_.clear();
    current_ = keys_.empty() ? -1 : 0;
    return true;
}

int RecordSet::recordCount() const { return open_ ? int(keys_.size()) : -1; }

bool RecordSet::moveTo(int position) {
    const bool stored = storePending();
    if (!open_ || position < 0 || position >= int(keys_.size())) {
        current_ = -1;
        return false;
    }
    current_ = position;
    return stored;
}

bool RecordSet::moveFirst() { return moveTo(0); }

bool RecordSet::moveLast() {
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

const FieldValue* RecordSet::fieldValue(int field) {
    static const FieldValue null;
    if (!open_ || field < 0 || field >= int(columns_.size())) return &null;
    if (const auto it = pending_.find(field); it != pending_.end()) return &it->second;
    if (adding_ || current_ < 0) return &null;
    const std::int64_t key = keys_[current_];
    if (!cacheValid_ || cachedKey_ != key) {
        cacheValid_ = false;
        cachedRow_.assign(columns_.size(), std::monostate{});
        try {
            rowQuery_->reset();
            rowQuery_->bind(1, static_cast<int64_t>(key));
            if (rowQuery_->executeStep()) {
                for (int i = 0; i < int(columns_.size()); ++i)
                    cachedRow_[i] = ValueOf(rowQuery_->getColumn(i));
            }
            rowQuery_->reset();
            cachedKey_ = key;
            cacheValid_ = true;
        } catch (const std::exception& e) {
            fail(connection_->describe(QStringLiteral("无法读取数据库文件"), e));
            return &null;
        }
    }
    return &cachedRow_[field];
}

QString RecordSet::readText(int field) { return Render(*fieldValue(field)); }

bool RecordSet::readInteger(int field, std::int32_t& value) {
    if (!open_ || !isIntegerField(field)) return false;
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
        // Nothing can be stored through a set that did not open: say why it did not.
        fail(connection_ && !connection_->isOpen() ? connection_->failure()
                                                   : QStringLiteral("记录集没有打开，无法保存。"));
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
    cacheValid_ = false;
    try {
        if (inserting) {
            QStringList names;
            QStringList marks;
            for (const auto& [field, value] : changes) {
                names << Quoted(columns_[field].name);
                marks << QStringLiteral("?");
            }
            const QString sql =
                names.isEmpty()
                    ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedTable())
                    : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(quotedTable(), names.join(u','), marks.join(u','));
            SQLite::Statement insert(connection_->database(), sql.toStdString());
            int index = 1;
            for (const auto& [field, value] : changes) Bind(insert, index++, value);
            insert.exec();
            keys_.push_back(connection_->database().getLastInsertRowid());
            current_ = int(keys_.size()) - 1;
        } else {
            QStringList assignments;
            for (const auto& [field, value] : changes)
                assignments << Quoted(columns_[field].name) + QStringLiteral(" = ?");
            const QString key = keyColumn_.isEmpty() ? QStringLiteral("rowid") : Quoted(keyColumn_);
            SQLite::Statement change(connection_->database(),
                                     QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                         .arg(quotedTable(), assignments.join(u','), key)
                                         .toStdString());
            int index = 1;
            for (const auto& [field, value] : changes) Bind(change, index++, value);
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
        const QString key = keyColumn_.isEmpty() ? QStringLiteral("rowid") : Quoted(keyColumn_);
        SQLite::Statement remove(connection_->database(),
                                 QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                     .arg(quotedTable(), key)
                                     .toStdString());
        remove.bind(1, static_cast<int64_t>(keys_[current_]));
        remove.exec();
    } catch (const std::exception& e) {
        fail(connection_->describe(QStringLiteral("无法从数据库文件删除记录"), e));
        return false;
    }
    keys_.erase(keys_.begin() + current_);
    current_ = -1;
    pending_.clear();
    cacheValid_ = false;
    lastError_.clear();
    return true;
}
