#pragma once

// Field positions of the two record layouts, counted from 0 in each table's column order.

namespace StockRecord {
enum Field : int {
    Number = 0,  // 货号
    Name,        // 货名: item name
    UnitPrice,   // unit purchase price, as typed
    Quantity,    // the integer column: quantity in stock
    Total,       // total value = unit price × quantity
    EntryDate,   // date text
    Initials,    // 首字母: pinyin initials of the name
    Model,       // 型号
};
}  // namespace StockRecord

namespace SalesRecord {
enum Field : int {
    Number = 0,  // 货号
    Name,        // 货名
    UnitPrice,   // unit purchase price copied from the stock record
    Quantity,    // the integer column: quantity sold
    Amount,      // sale amount for the whole quantity, as typed
    Profit,      // number text
    SaleDate,    // 销售日期: date text
    Initials,    // 首字母
    Model,       // 型号
};
}  // namespace SalesRecord
