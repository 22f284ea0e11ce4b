#pragma once

#include "RecordSet.h"

class ShopGrid;

// The pages of the main window's page container.
constexpr int StockPage = 0;
constexpr int SalesPage = 1;

// Record rows shown on one page of a list.
constexpr int PageSize = 20;

// The record index of a grid row: row r (1 to 20) of page p shows record (p - 1) * 20 + r - 1.
constexpr int RecordIndexOfRow(int currentPage, int row) {
    return (currentPage - 1) * PageSize + row - 1;
}

// What the further windows use of the main window: its record sets, its two lists and its page
// container. The windows are opened modally by the main window and work on its record sets.
class ShopContext {
public:
    virtual ~ShopContext() = default;

    virtual DBConnection& Connection() = 0;
    virtual RecordSet& StockRecords() = 0;
    virtual RecordSet& SalesRecords() = 0;
    virtual ShopGrid& StockGrid() = 0;
    virtual ShopGrid& SalesGrid() = 0;
    virtual int StockCurrentPage() const = 0;
    virtual int SalesCurrentPage() const = 0;

    virtual void RecountStockPages() = 0;
    virtual void FillStockPage() = 0;
    virtual void RecountSalesPages() = 0;
    virtual void FillSalesPage() = 0;

    // The page container: 0 shows the stock list, 1 the sales list.
    virtual int CurrentPage() const = 0;
    virtual void SetCurrentPage(int page) = 0;
};
