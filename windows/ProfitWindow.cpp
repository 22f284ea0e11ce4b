/*
 * Selects sales by item or by date range and totals their profit. Both queries reopen the main
 * window's own sales record set with a new selection, refresh the sales list from it and then let
 * ReportProfitSum walk the same set. The item boxes start with the texts of the row under the
 * cursor when the window is built.
 */
#include "ProfitWindow.h"

#include <QPushButton>

#include "Conversions.h"
#include "MessageBox.h"
#include "RecordLayouts.h"
#include "RecordSetOpen.h"
#include "Selections.h"
#include "ShopContext.h"
#include "ShopGrid.h"
#include "WindowRules.h"
#include "ui_ProfitWindow.h"

namespace {

const QSize OuterSize(439, 197);

}  // namespace

ProfitWindow::ProfitWindow(ShopContext& shop, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::ProfitWindow>()), shop_(shop) {
    ui->setupUi(this);
    ApplyWindowRules(*this, OuterSize);
    SetUpDateBox(ui->日期框1);
    SetUpDateBox(ui->日期框2);
    connect(ui->按钮1, &QPushButton::clicked, this, &ProfitWindow::ProfitByItem);
    connect(ui->按钮2, &QPushButton::clicked, this, &ProfitWindow::ProfitByDate);
    // The first tab stop has the focus when the window opens.
    SetUnitFocus(ui->货号编辑框);
    FillProfitItem();
}

ProfitWindow::~ProfitWindow() = default;

void ProfitWindow::FillProfitItem() {
    // Whichever page is shown other than the stock page, the row comes from the sales grid.
    ShopGrid& source = shop_.CurrentPage() == StockPage ? shop_.StockGrid() : shop_.SalesGrid();
    // Columns 0, 1 and 2 of either list show number, name and model.
    const int row = source.GridGetCursorRow();
    ProfitItemNumber = source.GridGetCellData(row, 0);
    ProfitItemName = source.GridGetCellData(row, 1);
    ProfitItemModel = source.GridGetCellData(row, 2);
    ui->货号编辑框->setText(ProfitItemNumber);
    ui->名称编辑框->setText(ProfitItemName);
    ui->型号编辑框->setText(ProfitItemModel);
}

void ProfitWindow::ProfitByItem() {
    shop_.SetCurrentPage(SalesPage);
    RecordSet& sales = shop_.SalesRecords();
    RecordSetClose(sales);
    // The query reads the boxes, not the fields filled at the start, so texts edited since then
    // count.
    const QString number = ui->货号编辑框->text();
    const QString name = ui->名称编辑框->text();
    const QString model = ui->型号编辑框->text();
    RecordSetOpen(sales, ProfitItemSelection(number, name, model));
    shop_.RecountSalesPages();
    shop_.FillSalesPage();
    ReportProfitSum();
}

void ProfitWindow::ProfitByDate() {
    shop_.SetCurrentPage(SalesPage);
    const QDateTime from = DatePart(ui->日期框1->dateTime());
    const QDateTime to = DatePart(ui->日期框2->dateTime());
    RecordSet& sales = shop_.SalesRecords();
    // The shared set is closed before it is opened again on the new selection; the page count and
    // the list must follow, as they still reflect the old one.
    RecordSetClose(sales);
    RecordSetOpen(sales, ProfitDateSelection(from.date(), to.date()));
    shop_.RecountSalesPages();
    shop_.FillSalesPage();
    ReportProfitSum();
}

void ProfitWindow::ReportProfitSum() {
    RecordSet& sales = shop_.SalesRecords();
    // Filling the list may have moved the current record, so the walk starts again from the first.
    RecordSetMoveFirst(sales);
    // A set that failed to open counts -1 records: nothing is added up.
    const int count = RecordSetRecordCount(sales);
    double sum = 0;
    // The index only counts; RecordSetMoveNext advances the record. Profits of 20, 80 and -7.5 add
    // up to 92.5, and an empty selection reports 0.
    for (int i = 0; i < count; ++i) {
        QString profit;
        RecordSetReadText(sales, SalesRecord::Profit, profit);
        sum += ToNumber(profit);
        RecordSetMoveNext(sales);
    }
    ShowMessageBox(QStringLiteral("对应货物利润为") + ToText(sum) + QStringLiteral("元"),
                   MessageBoxFlags::Information, QStringLiteral("利润统计:"));
}
