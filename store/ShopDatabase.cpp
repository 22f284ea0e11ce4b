/*
 * Builds the path from the program's own folder, so the working directory does not matter.
 */
#include "ShopDatabase.h"

#include <QCoreApplication>

QString ShopDatabasePath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data/销售统计.mdb");
}
