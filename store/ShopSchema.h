#pragma once

#include <QString>

// The one schema of the shop database: the stock table and the sales table, each with a key
// that keeps the insertion order (not a positioned field) and an index on the item number.
namespace ShopSchema {

inline const QString StockTable = QStringLiteral("存货记录");
inline const QString SalesTable = QStringLiteral("销售记录");

// SQL that creates both tables and their indexes in an empty database.
QString CreateSql();

}  // namespace ShopSchema

// Creates a new database file at `path` from the schema, with any missing parent folders.
// Refuses a path that exists. Returns an empty text on success, else what went wrong.
QString CreateShopDatabase(const QString& path);
