#pragma once

#include <QString>

// Writes a new shop database file at `path`, through the shop schema, holding `stockCount`
// stock items and `salesCount` sales of them: goods names from common words with colours and
// sizes, item numbers, models, prices, quantities, totals, entry and sale dates over the ten
// years 2014 to 2023 as date texts, pinyin initials, and each sale's profit. About one item in
// a hundred is deleted again, as a shop takes items off its list. The same seed gives the same
// file. Refuses a path that exists. Returns an empty text on success, else what went wrong.
QString GenerateShopData(const QString& path, int stockCount, int salesCount, unsigned seed = 2024);
