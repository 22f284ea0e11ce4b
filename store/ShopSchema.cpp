/*
 * Holds the schema's SQL and builds a new database file from it: the path is checked, the folder
 * made, then the tables and indexes are created in one transaction. Failures come back as texts
 * for the user.
 */
#include "ShopSchema.h"

#include <QDir>
#include <QFileInfo>
#include <SQLiteCpp/SQLiteCpp.h>

QString ShopSchema::CreateSql() {
    return QStringLiteral(
        "CREATE TABLE 存货记录 ("
        " 序号 INTEGER PRIMARY KEY,"
        " 货号 TEXT, 货名 TEXT, 进价 TEXT, 数量 INTEGER, 总价 TEXT, 入库日期 TEXT,"
        " 首字母 TEXT, 型号 TEXT);"
        "CREATE INDEX 存货记录_货号 ON 存货记录 (货号);"
        "CREATE TABLE 销售记录 ("
        " 序号 INTEGER PRIMARY KEY,"
        " 货号 TEXT, 货名 TEXT, 进价 TEXT, 数量 INTEGER, 售价 TEXT, 利润 TEXT, 销售日期 TEXT,"
        " 首字母 TEXT, 型号 TEXT);"
        "CREATE INDEX 销售记录_货号 ON 销售记录 (货号);");
}

QString CreateShopDatabase(const QString& path) {
    const QFileInfo info(path);
    // exists() follows links and is false for a dangling one, so links are asked about separately.
    if (info.exists() || info.isSymLink())
        return QStringLiteral("文件“%1”已经存在，不会覆盖它。").arg(path);
    if (!QDir().mkpath(info.absolutePath()))
        return QStringLiteral("无法创建文件夹“%1”。").arg(info.absolutePath());
    try {
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        SQLite::Transaction transaction(db);
        db.exec(ShopSchema::CreateSql().toStdString());
        transaction.commit();
    } catch (const std::exception& e) {
        // Unwinding has already closed the database, so the half-made file can be removed and does
        // not block another try.
        QFile::remove(path);
        return QStringLiteral("无法创建数据库文件“%1”：%2").arg(path, QString::fromUtf8(e.what()));
    }
    return {};
}
