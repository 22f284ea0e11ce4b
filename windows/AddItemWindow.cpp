/*
 * Appends stock records built from the texts of a form. The Enter key walks the focus from number
 * to name to unit price to quantity, and on the button it saves, as a click does. SaveNewItem
 * checks the boxes, builds a StockItem, writes it through the stock record set shared through
 * ShopContext, and then refreshes the stock list from that set.
 */
#include "AddItemWindow.h"

#include <QPushButton>

#include "Conversions.h"
#include "EventHooks.h"
#include "MessageBox.h"
#include "RecordSet.h"
#include "RecordWindowSize.h"
#include "ShopContext.h"
#include "StockItem.h"
#include "WindowRules.h"
#include "ui_AddItemWindow.h"

namespace {

const QString MessageTitle = QStringLiteral("提示信息");

}  // namespace

AddItemWindow::AddItemWindow(ShopContext& shop, QWidget* parent)
    : QDialog(parent), shop_(shop), ui(std::make_unique<Ui::AddItemWindow>()) {
    ui->setupUi(this);
    ApplyWindowRules(*this, RecordWindowOuterSize);
    SetUpDateBox(ui->日期框1);
    SetIntegerTextMode(ui->数量编辑框);
    bindEvents();
}

AddItemWindow::~AddItemWindow() = default;

void AddItemWindow::bindEvents() {
    // The handlers look at the key code alone: Enter acts whatever the modifiers held.
    OnKeyDown(ui->货号编辑框, [this](int key, int) { MoveToNameBox(key); });
    OnKeyDown(ui->名称编辑框, [this](int key, int) { MoveToUnitPriceBox(key); });
    OnKeyDown(ui->单价编辑框, [this](int key, int) { MoveToQuantityBox(key); });
    connect(ui->添加按钮, &QPushButton::clicked, this, &AddItemWindow::SaveNewItem);
    OnKeyDown(ui->添加按钮, [this](int key, int) { SaveNewItemOnEnter(key); });
}

void AddItemWindow::SaveNewItem() {
    const struct {
        QLineEdit* box;
        QString message;
    } required[] = {{ui->货号编辑框, QStringLiteral("请输入商品货号")},
                    {ui->名称编辑框, QStringLiteral("请输入商品名称")},
                    {ui->单价编辑框, QStringLiteral("请输入商品单价")},
                    {ui->数量编辑框, QStringLiteral("请输入商品数量")}};
    // The boxes are checked in the order above, and the first empty one ends the save with its own
    // message before the record set is touched. The model is not in the list, so an item can be
    // saved without one.
    for (const auto& [box, message] : required) {
        if (box->text().isEmpty()) {
            ShowMessageBox(message, MessageBoxFlags::Information, MessageTitle);
            return;
        }
    }

    // The name is stored, and its initials taken, with every space removed.
    const QString price = ui->单价编辑框->text();
    const QString quantity = ui->数量编辑框->text();
    // Price and quantity are stored as typed; only the total is computed, so 12.5 and 3 give 37.5.
    const StockItem item{.number = ui->货号编辑框->text(),
                         .name = RemoveAllSpaces(ui->名称编辑框->text()),
                         .unitPrice = price,
                         .quantity = quantity,
                         .totalValue = ToText(ToNumber(price) * ToNumber(quantity)),
                         .entryDate = ToText(DatePart(ui->日期框1->dateTime())),
                         .model = ui->型号编辑框->text()};

    RecordSet& stock = shop_.StockRecords();
    RecordSetMoveLast(stock);
    RecordSetAddNew(stock);
    // The fields must be filled after the new record is begun and before the update that stores
    // it.
    item.write(stock);
    // A record that the file did not take is reported; the list below then shows what it holds.
    if (!RecordSetUpdate(stock))
        ShowMessageBox(stock.lastError(), MessageBoxFlags::Information, MessageTitle);

    // The pages are counted before the fill, because the added record can start a new page. Both
    // calls also run after a failed update.
    shop_.RecountStockPages();
    shop_.FillStockPage();
    // The focus returns to the first box, ready for the next item.
    SetUnitFocus(ui->货号编辑框);
}

void AddItemWindow::SaveNewItemOnEnter(int keyCode) {
    if (keyCode == KeyEnter) SaveNewItem();
}

void AddItemWindow::MoveToNameBox(int keyCode) {
    if (keyCode == KeyEnter) SetUnitFocus(ui->名称编辑框);
}

void AddItemWindow::MoveToUnitPriceBox(int keyCode) {
    if (keyCode == KeyEnter) SetUnitFocus(ui->单价编辑框);
}

void AddItemWindow::MoveToQuantityBox(int keyCode) {
    if (keyCode == KeyEnter) SetUnitFocus(ui->数量编辑框);
}
