#pragma once

#include <QString>

#include "DBConnection.h"
#include "RecordSet.h"

// The database units of the main window: the connection and the stock and sales record sets,
// which live as long as the window.
struct ShopDatabase {
    DBConnection connection;
    RecordSet stock;
    RecordSet sales;
};

// The fixed place of the database file: the program file's folder, then data/销售统计.mdb.
QString ShopDatabasePath();
