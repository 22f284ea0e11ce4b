#include "MainWindow.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QToolBar>

#include "EventHooks.h"
#include "MessageBox.h"
#include "ModalWindow.h"
#include "Selections.h"
#include "ShopGrid.h"
#include "ShopSchema.h"
#include "ToolTips.h"
#include "WindowRules.h"
#include "ui_MainWindow.h"

namespace {

const QSize OuterSize(550, 669);
constexpr int StockPage = 0;
constexpr int SalesPage = 1;

// Toolbar entries, separators counted.
constexpr int ToolbarAddItem = 1;
constexpr int ToolbarStockList = 3;
constexpr int ToolbarSalesList = 5;
constexpr int ToolbarProfit = 7;
constexpr int ToolbarAbout = 9;

}  // namespace

MainWindow::MainWindow(const QString& databasePath, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::MainWindow>()), databasePath_(databasePath) {
    ui->setupUi(this);
    ApplyWindowRules(*this, OuterSize, true);
    SuppressToolTips(ui->工具条1);

    右键菜单 = new QMenu(this);
    右键菜单->setObjectName(QStringLiteral("右键菜单"));
    QAction* details = 右键菜单->addAction(QStringLiteral("商品详情"));
    QAction* remove = 右键菜单->addAction(QStringLiteral("删除商品"));
    // A chosen item acts after its menu has closed.
    connect(details, &QAction::triggered, this, [this] { OpenItemDetails(); }, Qt::QueuedConnection);
    connect(remove, &QAction::triggered, this, [this] { DeleteSelectedItems(); }, Qt::QueuedConnection);

    stockList_ = std::make_unique<PagedList>(*ui->高级表格库存, database_.stock, *ui->编辑框第页1,
                                             *ui->编辑框共页1, std::array<int, 4>{0, 1, 7, 3});
    salesList_ = std::make_unique<PagedList>(*ui->高级表格销售, database_.sales, *ui->编辑框第页2,
                                             *ui->编辑框共页2, std::array<int, 4>{0, 1, 8, 3});
    bindEvents();
    OpenShopDatabase();
}

MainWindow::~MainWindow() = default;

ShopGrid& MainWindow::StockGrid() { return *ui->高级表格库存; }
ShopGrid& MainWindow::SalesGrid() { return *ui->高级表格销售; }
int MainWindow::CurrentPage() const { return ui->选择夹1->currentIndex(); }
void MainWindow::SetCurrentPage(int page) { ui->选择夹1->setCurrentIndex(page); }

void MainWindow::bindEvents() {
    connect(ui->工具条1, &QToolBar::actionTriggered, this,
            [this](QAction* action) { OnToolbarClick(int(ui->工具条1->actions().indexOf(action))); });

    connect(ui->高级表格库存, &ShopGrid::doubleClicked, this, &MainWindow::OnStockGridDoubleClick);
    connect(ui->高级表格库存, &ShopGrid::rightButtonDown, this, &MainWindow::OnStockGridRightButtonDown);
    connect(ui->高级表格销售, &ShopGrid::doubleClicked, this, &MainWindow::OnSalesGridDoubleClick);

    connect(ui->按钮首页1, &QPushButton::clicked, this, [this] { stockList_->showFirstPage(); });
    connect(ui->按钮上页1, &QPushButton::clicked, this, [this] { stockList_->showPreviousPage(); });
    connect(ui->按钮下页1, &QPushButton::clicked, this, [this] { stockList_->showNextPage(); });
    connect(ui->按钮尾页1, &QPushButton::clicked, this, [this] { stockList_->showLastPage(); });
    connect(ui->按钮首页2, &QPushButton::clicked, this, [this] { salesList_->showFirstPage(); });
    connect(ui->按钮上页2, &QPushButton::clicked, this, [this] { salesList_->showPreviousPage(); });
    connect(ui->按钮下页2, &QPushButton::clicked, this, [this] { salesList_->showNextPage(); });
    connect(ui->按钮尾页2, &QPushButton::clicked, this, [this] { salesList_->showLastPage(); });
    OnKeyDown(ui->编辑框第页1, [this](int key, int) { stockList_->showTypedPage(key); });
    OnKeyDown(ui->编辑框第页2, [this](int key, int) { salesList_->showTypedPage(key); });
    for (QLineEdit* box : {ui->编辑框第页1, ui->编辑框共页1, ui->编辑框第页2, ui->编辑框共页2})
        SetIntegerTextMode(box);

    OnKeyDown(ui->编辑框货号库存, [this](int key, int) { SearchStockByNumber(key); });
    OnKeyDown(ui->编辑框货号销售, [this](int key, int) { SearchSalesByNumber(key); });
    connect(ui->编辑框货名存货, &QLineEdit::textChanged, this, &MainWindow::SearchStockByInitials);
    connect(ui->编辑框货名已售, &QLineEdit::textChanged, this, &MainWindow::SearchSalesByInitials);
}

void MainWindow::OpenShopDatabase() {
    OpenShopTables(database_, databasePath_);
    SetUpLists();
}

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
        case ToolbarAddItem:
            SetCurrentPage(StockPage);
            break;
        case ToolbarStockList:
            ShowStockList();
            SetUnitFocus(ui->编辑框货号库存);
            break;
        case ToolbarSalesList:
            ShowSalesList();
            SetUnitFocus(ui->编辑框货号销售);
            break;
        case ToolbarProfit:
            break;
        case ToolbarAbout:
            break;
        default:
            break;
    }
}

bool MainWindow::isRecordRow(ShopGrid& grid) const {
    return !grid.GridGetCellData(grid.GridGetCursorRow(), 0).isEmpty();
}

void MainWindow::OnStockGridDoubleClick() {
    if (!isRecordRow(StockGrid())) return;
}

void MainWindow::OnSalesGridDoubleClick() {
    if (!isRecordRow(SalesGrid())) return;
}

void MainWindow::OnStockGridRightButtonDown() {
    if (!isRecordRow(StockGrid())) return;
    右键菜单->popup(QCursor::pos() + QPoint(3, 3));
}

void MainWindow::OpenItemDetails() {}

void MainWindow::DeleteSelectedItems() {}

void MainWindow::SearchStockByNumber(int keyCode) {
    if (keyCode != KeyEnter) return;
    const QString number = ui->编辑框货号库存->text();
    RecordSetClose(database_.stock);
    StockGrid().GridClearCells(1, 0, PageSize, 2);
    RecordSetOpen(database_.stock, StockNumberSelection(number));
    RecountStockPages();
    FillStockPage();
}

void MainWindow::SearchSalesByNumber(int keyCode) {
    if (keyCode != KeyEnter) return;
    const QString number = ui->编辑框货号销售->text();
    RecordSetClose(database_.sales);
    SalesGrid().GridClearCells(1, 0, PageSize, 2);
    RecordSetOpen(database_.sales, SalesNumberSelection(number));
    RecountSalesPages();
    FillSalesPage();
}

void MainWindow::SearchStockByInitials() {
    RecordSetClose(database_.stock);
    RecordSetOpen(database_.stock, StockInitialsSelection(ui->编辑框货名存货->text()));
    RecountStockPages();
    FillStockPage();
}

void MainWindow::SearchSalesByInitials() {
    RecordSetClose(database_.sales);
    RecordSetOpen(database_.sales, SalesInitialsSelection(ui->编辑框货名已售->text()));
    RecountSalesPages();
    FillSalesPage();
}

void MainWindow::ShowStockList() {
    RecordSetClose(database_.stock);
    RecordSetOpen(database_.stock, ShopSchema::StockTable);
    SetCurrentPage(StockPage);
    SetUpLists();
}

void MainWindow::ShowSalesList() {
    RecordSetClose(database_.sales);
    RecordSetOpen(database_.sales, ShopSchema::SalesTable);
    SetCurrentPage(SalesPage);
    SetUpLists();
}
