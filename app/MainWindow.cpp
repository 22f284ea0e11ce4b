/*
 * Joins the controls of the start window to the two record sets behind its lists. Toolbar, grid,
 * button and text-box signals end in handlers that mostly open another window on this one, or
 * reopen or edit a record set and then let its PagedList recount and refill. Both record sets
 * share one connection. After any change to a set the order matters: recount sets the page that
 * fill then shows.
 */
#include "MainWindow.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QToolBar>

#include "AboutWindow.h"
#include "AddItemWindow.h"
#include "EventHooks.h"
#include "ItemDetailsWindow.h"
#include "MessageBox.h"
#include "ModalWindow.h"
#include "ProfitWindow.h"
#include "RecordLayouts.h"
#include "RecordSaleWindow.h"
#include "RecordSetOpen.h"
#include "SaleDetailsWindow.h"
#include "Selections.h"
#include "ShopGrid.h"
#include "ShopSchema.h"
#include "ToolTips.h"
#include "ToolbarEntries.h"
#include "WindowRules.h"
#include "ui_MainWindow.h"

namespace {

const QSize OuterSize(550, 669);

}  // namespace

// The steps depend on each other: setupUi creates the controls that the lists refer to, and both
// lists must exist before OpenShopDatabase, which ends by filling them. The signals are connected
// before the first fill.
MainWindow::MainWindow(const QString& databasePath, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::MainWindow>()), databasePath_(databasePath) {
    ui->setupUi(this);
    ApplyWindowRules(*this, OuterSize, true);
    SuppressToolTips(ui->工具条1);

    // The window is the menu's parent, so Qt deletes the menu with it.
    右键菜单 = new QMenu(this);
    右键菜单->setObjectName(QStringLiteral("右键菜单"));
    QAction* details = 右键菜单->addAction(QStringLiteral("商品详情"));
    QAction* remove = 右键菜单->addAction(QStringLiteral("删除商品"));
    // A chosen item acts after its menu has closed.
    connect(
        details, &QAction::triggered, this, [this] { OpenItemDetails(); }, Qt::QueuedConnection);
    connect(
        remove, &QAction::triggered, this, [this] { DeleteSelectedItems(); }, Qt::QueuedConnection);

    // The list keeps references to the grid, the record set and the boxes. The order of the four
    // fields is the order of the grid's columns: number, name, model, quantity.
    stockList_ = std::make_unique<PagedList>(
        *ui->高级表格库存, database_.stock, *ui->编辑框第页1, *ui->编辑框共页1,
        std::array<int, 4>{StockRecord::Number, StockRecord::Name, StockRecord::Model,
                           StockRecord::Quantity});
    salesList_ = std::make_unique<PagedList>(
        *ui->高级表格销售, database_.sales, *ui->编辑框第页2, *ui->编辑框共页2,
        std::array<int, 4>{SalesRecord::Number, SalesRecord::Name, SalesRecord::Model,
                           SalesRecord::Quantity});
    bindEvents();
    OpenShopDatabase();
}

// Defaulted here and not in the header, because deleting the Ui object needs its complete type,
// which ui_MainWindow.h supplies.
MainWindow::~MainWindow() = default;

ShopGrid& MainWindow::StockGrid() {
    return *ui->高级表格库存;
}
ShopGrid& MainWindow::SalesGrid() {
    return *ui->高级表格销售;
}
int MainWindow::CurrentPage() const {
    return ui->选择夹1->currentIndex();
}
void MainWindow::SetCurrentPage(int page) {
    ui->选择夹1->setCurrentIndex(page);
}

void MainWindow::bindEvents() {
    connect(ui->工具条1, &QToolBar::actionTriggered, this, [this](QAction* action) {
        OnToolbarClick(int(ui->工具条1->actions().indexOf(action)));
    });

    connect(ui->高级表格库存, &ShopGrid::doubleClicked, this, &MainWindow::OnStockGridDoubleClick);
    connect(ui->高级表格库存, &ShopGrid::rightButtonDown, this,
            &MainWindow::OnStockGridRightButtonDown);
    connect(ui->高级表格销售, &ShopGrid::doubleClicked, this, &MainWindow::OnSalesGridDoubleClick);

    connect(ui->按钮首页1, &QPushButton::clicked, this, [this] { stockList_->showFirstPage(); });
    connect(ui->按钮上页1, &QPushButton::clicked, this, [this] { stockList_->showPreviousPage(); });
    connect(ui->按钮下页1, &QPushButton::clicked, this, [this] { stockList_->showNextPage(); });
    connect(ui->按钮尾页1, &QPushButton::clicked, this, [this] { stockList_->showLastPage(); });
    connect(ui->按钮首页2, &QPushButton::clicked, this, [this] { salesList_->showFirstPage(); });
    connect(ui->按钮上页2, &QPushButton::clicked, this, [this] { salesList_->showPreviousPage(); });
    connect(ui->按钮下页2, &QPushButton::clicked, this, [this] { salesList_->showNextPage(); });
    connect(ui->按钮尾页2, &QPushButton::clicked, this, [this] { salesList_->showLastPage(); });
    // The page boxes pass on each key pressed; showTypedPage itself ignores all but Enter.
    OnKeyDown(ui->编辑框第页1, [this](int key, int) { stockList_->showTypedPage(key); });
    OnKeyDown(ui->编辑框第页2, [this](int key, int) { salesList_->showTypedPage(key); });
    for (QLineEdit* box : {ui->编辑框第页1, ui->编辑框共页1, ui->编辑框第页2, ui->编辑框共页2})
        SetIntegerTextMode(box);

    OnKeyDown(ui->编辑框货号库存, [this](int key, int) { SearchStockByNumber(key); });
    OnKeyDown(ui->编辑框货号销售, [this](int key, int) { SearchSalesByNumber(key); });
    // The initials boxes search on each change of their text, also one made by setText, while the
    // number boxes above wait for Enter.
    connect(ui->编辑框货名存货, &QLineEdit::textChanged, this, &MainWindow::SearchStockByInitials);
    connect(ui->编辑框货名已售, &QLineEdit::textChanged, this, &MainWindow::SearchSalesByInitials);
}

void MainWindow::OpenShopDatabase() {
    // Both record sets run on this connection, so it is set up and handed to them before either is
    // opened.
    DBConnectionConnect(database_.connection, databasePath_);
    RecordSetSetConnection(database_.stock, database_.connection);
    RecordSetSetConnection(database_.sales, database_.connection);
    // A file that cannot be opened shows why once for each list; the lists then stay empty.
    RecordSetOpen(database_.stock, ShopSchema::StockTable);
    RecordSetOpen(database_.sales, ShopSchema::SalesTable);
    SetUpLists();
}

// Resets both lists, whichever of them was reopened: each jumps to its last page, because recount
// makes that page current, and the focus goes to the stock number box. A set that was not reopened
// keeps its present selection.
void MainWindow::SetUpLists() {
    SetUnitFocus(ui->编辑框货号库存);
    stockList_->setUpGrid();
    salesList_->setUpGrid();
    RecountStockPages();
    FillStockPage();
    RecountSalesPages();
    FillSalesPage();
}

void MainWindow::OnToolbarClick(int index) {
    switch (index) {
        case ToolbarEntry::AddItem:
            // Brings the stock list to the front before the entry window opens over it.
            SetCurrentPage(StockPage);
            {
                AddItemWindow window(*this);
                LoadWindow(window);
            }
            break;
        case ToolbarEntry::StockList:
            ShowStockList();
            SetUnitFocus(ui->编辑框货号库存);
            break;
        case ToolbarEntry::SalesList:
            ShowSalesList();
            // Must follow ShowSalesList, whose SetUpLists puts the focus in the stock number box.
            SetUnitFocus(ui->编辑框货号销售);
            break;
        case ToolbarEntry::Profit: {
            ProfitWindow window(*this);
            LoadWindow(window);
            break;
        }
        case ToolbarEntry::About: {
            AboutWindow window(*this);
            LoadWindow(window);
            break;
        }
        // Any other index, such as that of a separator, does nothing.
        default:
            break;
    }
}

// Tells whether the cursor row shows a record by looking for text in its first cell, the item
// number. PagedList::fill clears the rows before it writes them, so rows beyond a short last page
// stay empty and the grid handlers ignore them.
bool MainWindow::isRecordRow(ShopGrid& grid) const {
    return !grid.GridGetCellData(grid.GridGetCursorRow(), 0).isEmpty();
}

void MainWindow::OnStockGridDoubleClick() {
    if (!isRecordRow(StockGrid())) return;
    RecordSaleWindow window(*this);
    LoadWindow(window);
}

void MainWindow::OnSalesGridDoubleClick() {
    if (!isRecordRow(SalesGrid())) return;
    SaleDetailsWindow window(*this);
    LoadWindow(window);
}

void MainWindow::OnStockGridRightButtonDown() {
    if (!isRecordRow(StockGrid())) return;
    // popup returns at once; the chosen action runs later through its queued connection. The
    // offset keeps the pointer just outside the menu's corner.
    右键菜单->popup(QCursor::pos() + QPoint(3, 3));
}

void MainWindow::OpenItemDetails() {
    ItemDetailsWindow window(*this);
    LoadWindow(window);
}

// Deletes the selected run of rows after one confirmation for all of them. Rows 3 to 5 give a
// count of 3; on page 1 they show the records at indexes 2, 3 and 4, and three passes at index 2
// remove them.
void MainWindow::DeleteSelectedItems() {
    // The rows and the page number below belong to the stock list, so nothing happens while the
    // sales page is in front.
    if (CurrentPage() != StockPage) return;
    const int first = StockGrid().GridGetSelectionFirstRow();
    const int last = StockGrid().GridGetSelectionLastRow();
    // Must be the index that fill used for this row: on page 3, row 2 shows record (3 - 1) * 20 +
    // 1 = 41, counted from 0.
    const int start = RecordIndexOfRow(StockCurrentPage(), first);
    // With nothing selected both rows are -1: no pass at all.
    const int count = first < 0 ? 0 : last - first + 1;
    if (ShowMessageBox(QStringLiteral("确实要删除本存货记录吗?"), MessageBoxFlags::Question,
                       QStringLiteral("删除存货记录:")) != MessageBoxAnswer::Yes)
        return;

    // Each pass deletes at the same index: the records after a deleted one move down to it.
    // A pass past the last record finds none and deletes nothing; a record that the store
    // refuses to delete ends the passes.
    QString refusal;
    for (int pass = 0; pass < count; ++pass) {
        RecordSetMoveTo(database_.stock, start);
        // Read before the delete, to tell a refused delete, which ends the loop, from a pass with
        // no current record, which does not.
        const bool hasRecord = database_.stock.currentPosition() >= 0;
        if (!RecordSetDelete(database_.stock) && hasRecord) {
            refusal = database_.stock.lastError();
            break;
        }
        RecordSetUpdate(database_.stock);
    }
    // Runs after a refusal too, since earlier passes may have deleted records. The list then
    // stands on its last page, and the refusal is shown over the refilled list.
    RecountStockPages();
    FillStockPage();
    if (!refusal.isEmpty())
        ShowMessageBox(refusal, MessageBoxFlags::Information, QStringLiteral("提示信息"));
}

void MainWindow::SearchStockByNumber(int keyCode) {
    if (keyCode == KeyEnter)
        searchByNumber(*stockList_, StockNumberSelection(ui->编辑框货号库存->text()));
}

void MainWindow::SearchSalesByNumber(int keyCode) {
    if (keyCode == KeyEnter)
        searchByNumber(*salesList_, SalesNumberSelection(ui->编辑框货号销售->text()));
}

void MainWindow::SearchStockByInitials() {
    // The old selection is closed before the new one is opened on the same record set.
    RecordSetClose(database_.stock);
    showSelection(*stockList_, StockInitialsSelection(ui->编辑框货名存货->text()));
}

void MainWindow::SearchSalesByInitials() {
    RecordSetClose(database_.sales);
    showSelection(*salesList_, SalesInitialsSelection(ui->编辑框货名已售->text()));
}

void MainWindow::ShowStockList() {
    showWholeList(database_.stock, ShopSchema::StockTable, StockPage);
}

void MainWindow::ShowSalesList() {
    showWholeList(database_.sales, ShopSchema::SalesTable, SalesPage);
}

// Shared by both number searches. The list's record set is the window's own stock or sales set, so
// closing it here closes it for the other windows as well.
void MainWindow::searchByNumber(PagedList& list, const Selection& selection) {
    RecordSetClose(list.records());
    // Number, name and model cells go at once; the fill empties the quantities.
    list.grid().GridClearCells(1, 0, PageSize, 2);
    showSelection(list, selection);
}

// Expects a closed record set. The result opens on its last page: 45 hits make 3 pages, and page 3
// shows the last 5.
void MainWindow::showSelection(PagedList& list, const Selection& selection) {
    RecordSetOpen(list.records(), selection);
    list.recount();
    list.fill();
}

// Drops any search by reopening the bare table, then brings its page to the front. The text in the
// search boxes is left as it is.
void MainWindow::showWholeList(RecordSet& records, const QString& table, int page) {
    RecordSetClose(records);
    RecordSetOpen(records, table);
    SetCurrentPage(page);
    SetUpLists();
}
