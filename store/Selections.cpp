/*
 * Pairs a table name with a fixed condition and the texts to bind to it. Building a selection
 * touches no database; a record set runs it when opened. Values are bound in the order of the
 * question marks, so a condition and its builders must change together.
 */
#include "Selections.h"

#include "ShopSchema.h"

namespace {

const QString NumberEquals = QStringLiteral("货号 = ?");
// instr of a Null is Null, which would drop the record even for an empty box; coalesce prevents
// that.
const QString InitialsContain = QStringLiteral("instr(coalesce(首字母, ''), ?) > 0");
const QString ItemContains = QStringLiteral(
    "instr(coalesce(货号, ''), ?) > 0 AND instr(coalesce(货名, ''), ?) > 0 AND "
    "instr(coalesce(型号, ''), ?) > 0");
// shop_date is registered on every connection (ShopFunctions.h); the day numbers are bound as
// decimal texts and cast back, since SQLite orders every integer before every text.
const QString SaleDateBetween =
    QStringLiteral("shop_date(销售日期) BETWEEN CAST(? AS INTEGER) AND CAST(? AS INTEGER)");

}  // namespace

Selection StockNumberSelection(const QString& number) {
    return {ShopSchema::StockTable, NumberEquals, {number}};
}

Selection SalesNumberSelection(const QString& number) {
    return {ShopSchema::SalesTable, NumberEquals, {number}};
}

Selection StockInitialsSelection(const QString& initials) {
    return {ShopSchema::StockTable, InitialsContain, {initials}};
}

Selection SalesInitialsSelection(const QString& initials) {
    return {ShopSchema::SalesTable, InitialsContain, {initials}};
}

Selection ProfitItemSelection(const QString& number, const QString& name, const QString& model) {
    return {ShopSchema::SalesTable, ItemContains, {number, name, model}};
}

// 1 to 31 January 2024 binds "2460311" and "2460341".
Selection ProfitDateSelection(const QDate& from, const QDate& to) {
    return {ShopSchema::SalesTable,
            SaleDateBetween,
            {QString::number(from.toJulianDay()), QString::number(to.toJulianDay())}};
}
