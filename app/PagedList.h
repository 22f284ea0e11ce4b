#pragma once

#include <QString>
#include <array>

class QLineEdit;
class RecordSet;
class ShopGrid;

// One list of the main window: a grid of a header row and 20 record rows showing one page of a
// record set, with its page count and current page and the two page boxes that show them.
class PagedList {
public:
    PagedList(ShopGrid& grid, RecordSet& records, QLineEdit& currentPageBox,
              QLineEdit& pageCountBox, std::array<int, 4> shownFields);

    int pageCount() const { return pageCount_; }
    int currentPage() const { return currentPage_; }
    ShopGrid& grid() { return grid_; }
    RecordSet& records() { return records_; }

    // Column widths, alignments and header texts.
    void setUpGrid();
    // Page count from the record count; the last page becomes current; both boxes written.
    void recount();
    // Shows the current page in the grid, the cursor on row 1.
    void fill();

    // Page buttons: each acts only when its condition holds.
    void showFirstPage();
    void showPreviousPage();
    void showNextPage();
    void showLastPage();
    // Enter in the current-page box goes to the typed page when it exists.
    void showTypedPage(int keyCode);

private:
    void goTo(int page);

    ShopGrid& grid_;
    RecordSet& records_;
    QLineEdit& currentPageBox_;
    QLineEdit& pageCountBox_;
    std::array<int, 4> shownFields_;
    int pageCount_ = 0;
    int currentPage_ = 0;
};
