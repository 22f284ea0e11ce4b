#include "DBConnection.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>
#include <QFile>
#include <QFileInfo>

#include "ShopFunctions.h"

namespace {

// How long a write waits for another program's lock before it gives up.
constexpr int BusyTimeoutMs = 2000;

QString ReasonFor(int code, const QString& engineText) {
    switch (code & 0xff) {
        case SQLITE_READONLY:
            return QStringLiteral("数据库文件是只读的，不能写入");
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return QStringLiteral("数据库文件正被其他程序锁定，请稍后再试");
        case SQLITE_FULL:
            return QStringLiteral("磁盘已满或数据库已达到大小上限");
        case SQLITE_CORRUPT:
            return QStringLiteral("数据库文件已损坏");
        case SQLITE_NOTADB:
            return QStringLiteral("文件不是 SQLite 3 数据库文件");
        case SQLITE_CANTOPEN:
            return QStringLiteral("无法打开数据库文件");
        case SQLITE_IOERR:
            return QStringLiteral("读写数据库文件时出错（文件可能已被移走）");
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return QStringLiteral("没有访问数据库文件的权限");
        default:
            return engineText;
    }
}

// Checks the first bytes of the file before SQLite sees it, so that an Access file or some
// other file gets a clear reason.
QString CheckFileHeader(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return QStringLiteral("文件不存在");
    if (!info.isFile()) return QStringLiteral("这不是一个文件");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("无法读取文件");
    const QByteArray head = file.read(100);
    if (head.startsWith(QByteArray("SQLite format 3\0", 16))) return {};
    if (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB")
        return QStringLiteral(
            "这是 Access (Jet) 数据库文件；本程序不读取 Access 文件，只读取 SQLite 3 数据库文件");
    if (head.isEmpty()) return QStringLiteral("文件是空的，不是 SQLite 3 数据库文件");
    return QStringLiteral("文件不是 SQLite 3 数据库文件");
}

}  // namespace

DBConnection::DBConnection() = default;
DBConnection::~DBConnection() = default;

bool DBConnection::connect(const QString& path) {
    db_.reset();
    declaredColumns_.clear();
    path_ = path;
    failure_.clear();
    const QString headerProblem = CheckFileHeader(path);
    if (!headerProblem.isEmpty()) {
        failure_ = QStringLiteral("无法打开数据库文件“%1”：%2。").arg(path, headerProblem);
        return false;
    }
    try {
        // One thread uses the connection: no mutex around each call into the engine.
        auto db = std::make_unique<SQLite::Database>(
            path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_NOMUTEX, BusyTimeoutMs);
        RegisterShopFunctions(*db);
        // Reads and parses the schema, so that a damaged file fails here and not on the first
        // read (the schema version alone comes from the file header and parses nothing).
        db->exec("SELECT count(*) FROM sqlite_master");
        db_ = std::move(db);
        return true;
    } catch (const SQLite::Exception& e) {
        failure_ = describe(QStringLiteral("无法打开数据库文件"), e);
        return false;
    }
}

const std::vector<DeclaredColumn>& DBConnection::declaredColumns(const QString& table) {
    if (const auto known = declaredColumns_.find(table); known != declaredColumns_.end())
        return known->second;
    std::vector<DeclaredColumn> columns;
    SQLite::Statement info(*db_, "SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid");
    info.bind(1, table.toStdString());
    while (info.executeStep())
        columns.push_back({QString::fromUtf8(info.getColumn(0).getText()),
                           QString::fromUtf8(info.getColumn(1).getText()).toUpper(),
                           info.getColumn(2).getInt() == 1});
    // A table that is missing is asked again next time, in case the file gains it.
    if (columns.empty()) {
        static const std::vector<DeclaredColumn> none;
        return none;
    }
    return declaredColumns_.emplace(table, std::move(columns)).first->second;
}

QString DBConnection::describe(const QString& what, const SQLite::Exception& e) const {
    const QString engineText = QString::fromUtf8(e.what());
    return QStringLiteral("%1“%2”：%3。（%4）")
        .arg(what, path_, ReasonFor(e.getExtendedErrorCode(), engineText), engineText);
}

QString DBConnection::describe(const QString& what, const std::exception& e) const {
    if (const auto* sqliteError = dynamic_cast<const SQLite::Exception*>(&e))
        return describe(what, *sqliteError);
    return QStringLiteral("%1“%2”：%3。").arg(what, path_, QString::fromUtf8(e.what()));
}

bool DBConnection::begin(QString& error) {
    if (!db_) {
        error = failure_;
        return false;
    }
    try {
        db_->exec("BEGIN IMMEDIATE");
        return true;
    } catch (const std::exception& e) {
        error = describe(QStringLiteral("无法保存到数据库文件"), e);
        return false;
    }
}

bool DBConnection::commit(QString& error) {
    try {
        db_->exec("COMMIT");
        return true;
    } catch (const std::exception& e) {
        error = describe(QStringLiteral("无法保存到数据库文件"), e);
        return false;
    }
}

void DBConnection::rollback() {
    try {
        if (db_ && !db_->getHandle()) return;
        if (db_ && sqlite3_get_autocommit(db_->getHandle()) == 0) db_->exec("ROLLBACK");
    } catch (const std::exception&) {
        // Nothing more can be done; SQLite rolls back an unfinished transaction on its own.
    }
}

bool DBConnectionConnect(DBConnection& connection, const QString& path) {
    return connection.connect(path);
}
