#include "ItemDetailsWindow.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>

#include "Conversions.h"
#include "EventHooks.h"
#include "MessageBox.h"
#include "ModalWindow.h"
#include "RecordSet.h"
#include "RecordWindowSize.h"
#include "ShopContext.h"
#include "ShopGrid.h"
#include "WindowRules.h"
#include "ui_ItemDetailsWindow.h"

ItemDetailsWindow::ItemDetailsWindow(ShopContext& shop, QWidget* parent)
    : QDialog(parent), shop_(shop), ui(std::make_unique<Ui::ItemDetailsWindow>()) {
    ui->setupUi(this);
    ApplyWindowRules(*this, RecordWindowOuterSize);
    SetUpDateBox(ui->日期框);
    SetIntegerTextMode(ui->数量编辑框);
    SetIntegerTextMode(ui->总价编辑框);

    OnLostFocus(ui->进价编辑框, [this] { RecomputeItemTotal(); });
    OnLostFocus(ui->数量编辑框, [this] { RecomputeItemTotal(); });
    connect(ui->按钮修改, &QPushButton::clicked, this, &ItemDetailsWindow::EnableItemEditing);
    connect(ui->按钮保存, &QPushButton::clicked, this, &ItemDetailsWindow::SaveItemDetails);
    connect(ui->日期框, &QDateTimeEdit::dateTimeChanged, this, [this] { keepStoredDate_ = false; });

    LoadItemDetails();
}

ItemDetailsWindow::~ItemDetailsWindow() = default;

void ItemDetailsWindow::LoadItemDetails() {
    RecordSet& stock = shop_.StockRecords();
    const int row = shop_.StockGrid().GridGetCursorRow();
    DetailsRecordIndex = RecordIndexOfRow(shop_.StockCurrentPage(), row);
    RecordSetMoveTo(stock, DetailsRecordIndex);

    DetailsItem = StockItem::read(stock);

    ui->货号编辑框->setText(DetailsItem.number);
    ui->名称编辑框->setText(DetailsItem.name);
    ui->型号编辑框->setText(DetailsItem.model);
    ui->进价编辑框->setText(DetailsItem.unitPrice);
    ui->数量编辑框->setText(DetailsItem.quantity);
    ui->总价编辑框->setText(DetailsItem.totalValue);

    // A text that is no date gives the earliest date, which the box shows; saving keeps the
    // stored text unless a date is picked. (A stored date of that very day is kept as well.)
    const QDateTime entryDate = ToDateTime(DetailsItem.entryDate);
    ui->日期框->setDateTime(entryDate);
    keepStoredDate_ = entryDate == EarliestDateTime();
}

void ItemDetailsWindow::EnableItemEditing() {
    for (QWidget* control :
         std::initializer_list<QWidget*>{ui->货号编辑框, ui->名称编辑框, ui->型号编辑框,
                                         ui->进价编辑框, ui->数量编辑框, ui->日期框})
        control->setEnabled(true);
}

void ItemDetailsWindow::RecomputeItemTotal() {
    const double price = ToNumber(ui->进价编辑框->text());
    const double quantity = ToNumber(ui->数量编辑框->text());
    ui->总价编辑框->setText(ToText(price * quantity));
}

void ItemDetailsWindow::SaveItemDetails() {
    DetailsItem.number = ui->货号编辑框->text();
    DetailsItem.name = ui->名称编辑框->text();
    DetailsItem.model = ui->型号编辑框->text();
    DetailsItem.unitPrice = ui->进价编辑框->text();
    DetailsItem.quantity = ui->数量编辑框->text();
    DetailsItem.totalValue = ui->总价编辑框->text();
    if (!keepStoredDate_) DetailsItem.entryDate = ToText(DatePart(ui->日期框->dateTime()));

    // A failed save refills the list, which moves the record set off the item. The name is
    // written, and its initials taken, as it stands in the box, spaces included.
    RecordSet& stock = shop_.StockRecords();
    RecordSetMoveTo(stock, DetailsRecordIndex);
    DetailsItem.write(stock);
    const bool stored = RecordSetUpdate(stock);
    const QString error = stock.lastError();

    shop_.RecountStockPages();
    shop_.FillStockPage();
    if (!stored) {
        // The window stays open with what was typed, so that saving can be tried again.
        ShowMessageBox(error, MessageBoxFlags::Information, QStringLiteral("提示信息"));
        return;
    }
    ShowMessageBox(QStringLiteral("修改成功"), MessageBoxFlags::OkOnly, QStringLiteral("提示信息"));
    DestroyUnit(*this);
}
