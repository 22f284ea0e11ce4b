#pragma once

#include <QDialog>
#include <QString>
#include <memory>

#include "StockItem.h"

class ShopContext;
namespace Ui {
class ItemDetailsWindow;
}

// "商品详情": the stock record under the stock list's cursor row, shown read-only until "修改"
// and written back into the same record by "保存".
class ItemDetailsWindow : public QDialog {
    Q_OBJECT

public:
    explicit ItemDetailsWindow(ShopContext& shop, QWidget* parent = nullptr);
    ~ItemDetailsWindow() override;

    Ui::ItemDetailsWindow& controls() { return *ui; }

    // Handlers.
    void LoadItemDetails();
    void EnableItemEditing();
    void RecomputeItemTotal();
    void SaveItemDetails();

private:
    ShopContext& shop_;
    std::unique_ptr<Ui::ItemDetailsWindow> ui;

    // The record shown: its index in the stock record set and its texts as last read or saved.
    int DetailsRecordIndex = 0;
    StockItem DetailsItem;

    // Set while the stored entry date does not read as a date and no date has been picked
    // since: saving then keeps the stored text.
    bool keepStoredDate_ = false;
};
