#include "ShopDatabase.h"

#include <QCoreApplication>

#include "ShopSchema.h"

QString ShopDatabasePath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data/销售统计.mdb");
}

void OpenShopTables(ShopDatabase& database, const QString& path) {
    DBConnectionConnect(database.connection, path);
    RecordSetSetConnection(database.stock, database.connection);
    RecordSetSetConnection(database.sales, database.connection);
    RecordSetOpen(database.stock, ShopSchema::StockTable);
    RecordSetOpen(database.sales, ShopSchema::SalesTable);
}
