#include "ShopFunctions.h"

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>
#include <QDate>

#include "Conversions.h"

namespace {

void ShopDate(sqlite3_context* context, int, sqlite3_value** arguments) {
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    // Runs once for every record a date query looks at: it reads the UTF-8 text as it is.
    const std::optional<QDate> date =
        DateOfDateText(std::string_view(bytes, std::size_t(sqlite3_value_bytes(arguments[0]))));
    if (!date) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_int64(context, date->toJulianDay());
}

}  // namespace

void RegisterShopFunctions(SQLite::Database& database) {
    database.createFunction("shop_date", 1, true, nullptr, &ShopDate);
}
