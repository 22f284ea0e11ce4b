#include "RecordSaleWindow.h"

#include <QPushButton>
#include <cmath>
#include <limits>

#include "Conversions.h"
#include "EventHooks.h"
#include "MessageBox.h"
#include "ModalWindow.h"
#include "RecordLayouts.h"
#include "RecordSet.h"
#include "RecordWindowSize.h"
#include "SaleRecord.h"
#include "ShopContext.h"
#include "ShopGrid.h"
#include "WindowRules.h"
#include "ui_RecordSaleWindow.h"

namespace {

const QString InfoTitle = QStringLiteral("提示信息:");

void ShowTooFewInStock() {
    ShowMessageBox(QStringLiteral("本商品库存不足,请核实!"), MessageBoxFlags::Information,
                   QStringLiteral("温馨提示:"));
}

// The number the text starts with, cut toward zero; a number beyond the 32-bit range counts as
// the nearest bound, so a huge quantity is simply too many.
std::int32_t QuantityOf(const QString& text) {
    const double number = std::trunc(ToNumber(text));
    if (number >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (number <= double(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(number);
}

// Why a store into the set failed. A write refused for want of a current record leaves no
// reason of its own.
QString StoreFailure(const RecordSet& set, const QString& path) {
    if (!set.lastError().isEmpty()) return set.lastError();
    return QStringLiteral("无法保存到数据库文件“%1”：记录集中没有要写入的记录。").arg(path);
}

}  // namespace

RecordSaleWindow::RecordSaleWindow(ShopContext& shop, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::RecordSaleWindow>()), shop_(shop) {
    ui->setupUi(this);
    ApplyWindowRules(*this, RecordWindowOuterSize);
    SetUpDateBox(ui->日期框1);
    SetIntegerTextMode(ui->数量编辑框);
    SetIntegerTextMode(ui->售价编辑框);
    connect(ui->按钮1, &QPushButton::clicked, this, &RecordSaleWindow::RecordSale);
    SetUnitFocus(ui->日期框1);
    LoadSaleItem();
}

RecordSaleWindow::~RecordSaleWindow() = default;

void RecordSaleWindow::LoadSaleItem() {
    saleItemIndex_ =
        RecordIndexOfRow(shop_.StockCurrentPage(), shop_.StockGrid().GridGetCursorRow());
    RecordSet& stock = shop_.StockRecords();
    RecordSetMoveTo(stock, saleItemIndex_);
    SaleItem = StockItem::read(stock);
    RecordSetReadInteger(stock, StockRecord::Quantity, SaleItemStock);

    ui->货号编辑框->setText(SaleItem.number);
    ui->名称编辑框->setText(SaleItem.name);
    ui->型号编辑框->setText(SaleItem.model);
}

void RecordSaleWindow::RecordSale() {
    const QString amount = ui->售价编辑框->text();
    const std::int32_t quantity = QuantityOf(ui->数量编辑框->text());
    if (quantity <= 0) {
        ShowMessageBox(QStringLiteral("请输入商品数量"), MessageBoxFlags::Information, InfoTitle);
        return;
    }
    if (quantity > SaleItemStock) {
        ShowTooFewInStock();
        return;
    }

    // Each step is a double of its own, in this order.
    const double unitSalePrice = ToNumber(amount) / quantity;
    const double unitMargin = unitSalePrice - ToNumber(SaleItem.unitPrice);
    const double profit = unitMargin * quantity;
    const SaleRecord sale{.number = SaleItem.number,
                          .name = SaleItem.name,
                          .unitPrice = SaleItem.unitPrice,
                          .quantity = quantity,
                          .amount = amount,
                          .profit = ToText(profit),
                          .saleDate = ToText(DatePart(ui->日期框1->dateTime())),
                          .initials = {},  // what the file holds when the sale is stored
                          .model = SaleItem.model};

    // A failed store earlier in this window reopened the sets, or left a set closed when even
    // that failed; the sale is always of the record that the window opened on.
    RecordSet& stock = shop_.StockRecords();
    RecordSet& sales = shop_.SalesRecords();
    for (RecordSet* set : {&stock, &sales})
        if (!set->isOpen()) set->reopen();
    RecordSetMoveTo(stock, saleItemIndex_);

    QString error;
    switch (storeSale(sale, error)) {
        case StoreOutcome::Stored:
            refillLists();
            ShowMessageBox(QStringLiteral("记录已登记"), MessageBoxFlags::OkOnly, InfoTitle);
            DestroyUnit(*this);
            return;
        case StoreOutcome::TooFewInStock:
            // As for the check above: nothing is written and the window stays.
            ShowTooFewInStock();
            return;
        case StoreOutcome::Failed:
            // Nothing of the sale is in the file: the sets are brought back in line with it.
            stock.reopen();
            sales.reopen();
            ShowMessageBox(error, MessageBoxFlags::Information, InfoTitle);
            refillLists();
            return;
    }
}

RecordSaleWindow::StoreOutcome RecordSaleWindow::storeSale(SaleRecord sale, QString& error) {
    RecordSet& stock = shop_.StockRecords();
    RecordSet& sales = shop_.SalesRecords();
    const QString path = shop_.Connection().path();
    bool tooFewInStock = false;
    error = shop_.Connection().inTransaction([&]() -> QString {
        // The transaction holds the file's write lock from its start, so that what is read here
        // stays so until the sale is stored. The stock on hand and the unit price are what the
        // file holds now: another copy of the program on the same file may have sold from the
        // item, changed it or deleted it since the window read it.
        const RecordSet::FileState state = stock.rereadCurrent();
        if (state == RecordSet::FileState::Unreadable) return stock.lastError();
        // A record gone from the file, or another item under its key, holds none of the sale
        // item.
        QString number;
        RecordSetReadText(stock, StockRecord::Number, number);
        SaleItemStock = 0;
        if (state == RecordSet::FileState::Held && number == SaleItem.number)
            RecordSetReadInteger(stock, StockRecord::Quantity, SaleItemStock);
        if (sale.quantity > SaleItemStock) {
            // Nothing is written yet; a reason ends the transaction without storing anything.
            tooFewInStock = true;
            return QStringLiteral("本商品库存不足");
        }

        const std::int32_t newStock = SaleItemStock - sale.quantity;
        QString unitPrice;
        RecordSetReadText(stock, StockRecord::UnitPrice, unitPrice);
        RecordSetReadText(stock, StockRecord::Initials, sale.initials);
        const QString total = ToText(ToNumber(unitPrice) * newStock);
        if (!RecordSetWriteInteger(stock, StockRecord::Quantity, newStock) ||
            !RecordSetWriteText(stock, StockRecord::Total, total) || !RecordSetUpdate(stock))
            return StoreFailure(stock, path);

        // The move stores the added record, all of its fields Null, and makes it current.
        const int salesBefore = RecordSetRecordCount(sales);
        RecordSetAddNew(sales);
        RecordSetMoveLast(sales);
        if (salesBefore < 0 || RecordSetRecordCount(sales) != salesBefore + 1)
            return StoreFailure(sales, path);
        sale.write(sales);
        if (!RecordSetUpdate(sales)) return StoreFailure(sales, path);
        return {};
    });
    if (tooFewInStock) return StoreOutcome::TooFewInStock;
    return error.isEmpty() ? StoreOutcome::Stored : StoreOutcome::Failed;
}

void RecordSaleWindow::refillLists() {
    shop_.RecountStockPages();
    shop_.FillStockPage();
    shop_.RecountSalesPages();
    shop_.FillSalesPage();
}
