/*
 * Shows a record set page by page in a grid. recount derives the page count and moves to the last
 * page; fill then reads the current page's records into the grid. The page buttons and the typed
 * page only change the current page and call fill, so they rely on the count from the latest
 * recount.
 */
#include "PagedList.h"

#include <QLineEdit>
#include <cmath>

#include "Conversions.h"
#include "EventHooks.h"
#include "RecordSet.h"
#include "ShopContext.h"
#include "ShopGrid.h"

namespace {

constexpr int LastRecordRow = PageSize;
constexpr int GridColumns = 4;

// The part page of n records: the remainder of n / 20 worked out in double precision, taken as
// present when it differs from 0 by more than 1e-7; its sign is that of n.
double PartPage(int recordCount) {
    return std::fmod(double(recordCount), double(PageSize));
}
bool HasPartPage(double remainder) {
    return std::fabs(remainder) > 1e-7;
}

}  // namespace

PagedList::PagedList(ShopGrid& grid, RecordSet& records, QLineEdit& currentPageBox,
                     QLineEdit& pageCountBox, std::array<int, 4> shownFields)
    : grid_(grid),
      records_(records),
      currentPageBox_(currentPageBox),
      pageCountBox_(pageCountBox),
      shownFields_(shownFields) {}

void PagedList::setUpGrid() {
    const int widths[GridColumns] = {125, 200, 80, 80};
    for (int column = 0; column < GridColumns; ++column)
        grid_.GridSetColumnWidth(column, widths[column]);
    grid_.GridSetAlignment(0, 0, 0, 3, ShopGrid::AlignCentre);
    grid_.GridSetAlignment(1, 2, 21, 3, ShopGrid::AlignCentre);
    const QString headers[GridColumns] = {QStringLiteral("货号"), QStringLiteral("货名"),
                                          QStringLiteral("型号"), QStringLiteral("数量")};
    for (int column = 0; column < GridColumns; ++column)
        grid_.GridSetCellData(0, column, 1, headers[column]);
}

// 45 records give 45 / 20 = 2 whole pages and a remainder of 5, so 3 pages; 40 give 2 and none
// give 0. Call it whenever the number of records may have changed.
void PagedList::recount() {
    const int n = RecordSetRecordCount(records_);
    const int whole = n / PageSize;
    pageCount_ = HasPartPage(PartPage(n)) ? whole + 1 : whole;
    currentPage_ = pageCount_;
    pageCountBox_.setText(ToText(std::int32_t(pageCount_)));
    currentPageBox_.setText(ToText(std::int32_t(currentPage_)));
}

void PagedList::fill() {
    // Clears all record rows first, since a short last page writes only some of them.
    grid_.GridClearCells(1, 0, LastRecordRow, GridColumns - 1);
    const int n = RecordSetRecordCount(records_);
    // Pages count from 1 and records from 0: page 3 starts at record 40.
    const int start = (currentPage_ - 1) * PageSize;
    const double remainder = PartPage(n);
    // Only the last page can be short: with 45 records, page 3 has 5 rows. With 40, the remainder
    // is 0 and page 2 has all 20.
    const int rows =
        HasPartPage(remainder) && currentPage_ == pageCount_ ? int(remainder) : PageSize;
    RecordSetMoveTo(records_, start);
    for (int row = 1; row <= rows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            QString text;
            RecordSetReadText(records_, shownFields_[column], text);
            grid_.GridSetCellData(row, column, 1, text);
        }
        // Shows the row at once; the whole grid need not be painted again for it.
        grid_.GridRepaintRow(row);
        RecordSetMoveNext(records_);
    }
    grid_.GridSetCursorCell(1, 0);
}

// Does not check the page; the callers keep it in range.
void PagedList::goTo(int page) {
    currentPage_ = page;
    currentPageBox_.setText(ToText(std::int32_t(currentPage_)));
    fill();
}

void PagedList::showFirstPage() {
    goTo(1);
}

void PagedList::showPreviousPage() {
    if (currentPage_ > 1) goTo(currentPage_ - 1);
}

void PagedList::showNextPage() {
    if (currentPage_ < pageCount_) goTo(currentPage_ + 1);
}

void PagedList::showLastPage() {
    goTo(pageCount_);
}

void PagedList::showTypedPage(int keyCode) {
    if (keyCode != KeyEnter) return;
    const int n = ToInteger(currentPageBox_.text());
    // With 3 pages, typing 0 or 4 changes nothing and leaves the typed text in the box.
    if (n > pageCount_ || n < 1) return;
    currentPage_ = n;
    fill();
}
