/*
 * Declares the window that also serves the other windows as their ShopContext. They receive it by
 * reference and reach the shared connection, record sets and grids through it, while page calls
 * are forwarded to the two PagedLists. The handlers are public, so they can be called directly as
 * well as through signals.
 */
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "PagedList.h"
#include "ShopContext.h"
#include "ShopDatabase.h"

class QMenu;
namespace Ui {
// Only declared here; code that uses controls() must include ui_MainWindow.h itself.
class MainWindow;
}

// The start window: the toolbar, the page container with the stock list (page 0) and the sales
// list (page 1), the stock list's pop-up menu, and the database units that every other window
// works on.
class MainWindow : public QWidget, public ShopContext {
    Q_OBJECT

public:
    // Opens the database at `databasePath` once the window and its controls exist.
    explicit MainWindow(const QString& databasePath = ShopDatabasePath(), QWidget* parent = nullptr);
    ~MainWindow() override;

    // ShopContext
    DBConnection& Connection() override { return database_.connection; }
    // This is the set the list itself reads, not a copy: moving or reopening it affects what the
    // next fill shows.
    RecordSet& StockRecords() override { return database_.stock; }
    RecordSet& SalesRecords() override { return database_.sales; }
    ShopGrid& StockGrid() override;
    ShopGrid& SalesGrid() override;
    int StockCurrentPage() const override { return stockList_->currentPage(); }
    int SalesCurrentPage() const override { return salesList_->currentPage(); }
    // Also makes the last page current, so a caller that wants the grid to follow calls
    // FillStockPage afterwards.
    void RecountStockPages() override { stockList_->recount(); }
    void FillStockPage() override { stockList_->fill(); }
    void RecountSalesPages() override { salesList_->recount(); }
    void FillSalesPage() override { salesList_->fill(); }
    // The page of the container, counted from 0, unlike StockCurrentPage, which counts pages of
    // records from 1.
    int CurrentPage() const override;
    void SetCurrentPage(int page) override;

    // Zero when the record set is empty.
    int StockPageCount() const { return stockList_->pageCount(); }
    int SalesPageCount() const { return salesList_->pageCount(); }
    Ui::MainWindow& controls() { return *ui; }
    QMenu& popupMenu() { return *右键菜单; }

    // Handlers.
    void OpenShopDatabase();
    void SetUpLists();
    void OnToolbarClick(int index);
    void OnStockGridDoubleClick();
    void OnSalesGridDoubleClick();
    void OnStockGridRightButtonDown();
    void OpenItemDetails();
    void DeleteSelectedItems();
    void SearchStockByNumber(int keyCode);
    void SearchSalesByNumber(int keyCode);
    void SearchStockByInitials();
    void SearchSalesByInitials();
    void ShowStockList();
    void ShowSalesList();

private:
    void bindEvents();
    bool isRecordRow(ShopGrid& grid) const;
    void searchByNumber(PagedList& list, const Selection& selection);
    void showSelection(PagedList& list, const Selection& selection);
    void showWholeList(RecordSet& records, const QString& table, int page);

    std::unique_ptr<Ui::MainWindow> ui;
    QMenu* 右键菜单 = nullptr;
    QString databasePath_;
    // Declared before the lists, so it is destroyed after them: they hold references to its record
    // sets.
    ShopDatabase database_;
    std::unique_ptr<PagedList> stockList_;
    std::unique_ptr<PagedList> salesList_;
};
