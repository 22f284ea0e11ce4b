#include "ShopFunctions.h"

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>
#include <QDateTime>
#include <QString>

#include "Conversions.h"

namespace {

void ShopDate(sqlite3_context* context, int, sqlite3_value** arguments) {
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    const QString text = QString::fromUtf8(bytes, sqlite3_value_bytes(arguments[0]));
    const QDateTime value = ToDateTime(text);
    // ToDateTime gives its earliest date-time for a text that does not read as a date.
    if (value == EarliestDateTime()) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_int64(context, value.date().toJulianDay());
}

}  // namespace

void RegisterShopFunctions(SQLite::Database& database) {
    database.createFunction("shop_date", 1, true, nullptr, &ShopDate);
}
