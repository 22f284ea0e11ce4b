#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <memory>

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
    // Writes the sale item's new quantity and total value and the new sales record inside one
    // transaction. Returns an empty text when everything is stored, else why nothing was.
    QString storeSale(std::int32_t quantity, std::int32_t newStock, const QString& total,
                      const QString& amount, const QString& profit, const QString& saleDate,
                      const QString& initials);
    void refillLists();

    std::unique_ptr<Ui::RecordSaleWindow> ui;
    ShopContext& shop_;

    // The sale item: the position of its record in the stock record set and what it held when
    // the window opened.
    int saleItemIndex_ = -1;
    QString SaleItemNumber;
    QString SaleItemName;
    QString SaleItemModel;
    QString SaleItemUnitPrice;
    std::int32_t SaleItemStock = 0;
};
