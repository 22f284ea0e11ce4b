#pragma once

namespace SQLite {
class Database;
}  // namespace SQLite

// The SQL functions of our own that the selections use, registered on a connection:
//   shop_date(text) -> the day number (Julian day) of the date that a date text spells, with or
//                      without its time parts; NULL for NULL and for a text that is no date.
void RegisterShopFunctions(SQLite::Database& database);
