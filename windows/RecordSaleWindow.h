#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <memory>

#include "StockItem.h"

struct SaleRecord;
class ShopContext;
namespace Ui {
class RecordSaleWindow;
}

// Records one sale of the stock item under the stock grid's cursor row: the item's quantity and
// total value are lowered and a sales record with the sale's profit is appended, both in one
// transaction; then both lists are refilled on their last page and the window closes.
class RecordSaleWindow : public QDialog {
    Q_OBJECT

public:
    explicit RecordSaleWindow(ShopContext& shop, QWidget* parent = nullptr);
    ~RecordSaleWindow() override;

    Ui::RecordSaleWindow& controls() { return *ui; }

    // Handlers.
    // Takes the stock record of the cursor row as the sale item and shows its number, name and
    // model.
    void LoadSaleItem();
    // Checks the quantity and, when it is accepted, stores the sale.
    void RecordSale();

private:
    enum class StoreOutcome { Stored, TooFewInStock, Failed };
    // Inside one transaction: checks the sale's quantity against the stock that the file holds
    // now, then writes the sale item's new quantity and total value and the new sales record,
    // with the initials that the file holds for the item. On TooFewInStock nothing is stored;
    // on Failed nothing is stored and `error` says why.
    StoreOutcome storeSale(SaleRecord sale, QString& error);
    void refillLists();

    std::unique_ptr<Ui::RecordSaleWindow> ui;
    ShopContext& shop_;

    // The sale item: the position of its record in the stock record set and what a sale copies
    // of it, as it held when the window opened; the stock on hand as the file last gave it.
    int saleItemIndex_ = -1;
    StockItem SaleItem;
    std::int32_t SaleItemStock = 0;
};
