#pragma once

#include <QDialog>
#include <memory>

class ShopContext;
namespace Ui {
class AddItemWindow;
}

// "产品入库": enters new items into stock one after another. Each press of 添加 appends one stock
// record through the main window's stock record set and shows the stock list's last page; the
// window stays open with its texts, so that the next item is typed over the previous one.
class AddItemWindow : public QDialog {
    Q_OBJECT

public:
    explicit AddItemWindow(ShopContext& shop, QWidget* parent = nullptr);
    ~AddItemWindow() override;

    Ui::AddItemWindow& controls() { return *ui; }

    // Handlers.
    void SaveNewItem();
    void SaveNewItemOnEnter(int keyCode);
    void MoveToNameBox(int keyCode);
    void MoveToUnitPriceBox(int keyCode);
    void MoveToQuantityBox(int keyCode);

private:
    void bindEvents();

    ShopContext& shop_;
    std::unique_ptr<Ui::AddItemWindow> ui;
};
