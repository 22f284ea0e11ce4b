#include "Selections.h"

#include "ShopSchema.h"

namespace {

const QString NumberEquals = QStringLiteral("货号 = ?");
const QString InitialsContain = QStringLiteral("instr(coalesce(首字母, ''), ?) > 0");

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
