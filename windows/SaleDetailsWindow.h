#pragma once

#include <QDialog>
#include <memory>

class ShopContext;
namespace Ui {
class SaleDetailsWindow;
}

// Shows the sales record under the sales grid's cursor row in eight boxes that cannot be edited.
// It writes nothing and leaves the sales list as it was.
class SaleDetailsWindow : public QDialog {
    Q_OBJECT

public:
    explicit SaleDetailsWindow(ShopContext& shop, QWidget* parent = nullptr);
    ~SaleDetailsWindow() override;

    Ui::SaleDetailsWindow& controls() { return *ui; }

    // Handler: fills the boxes from the record of the cursor row.
    void LoadSaleDetails();

private:
    std::unique_ptr<Ui::SaleDetailsWindow> ui;
    ShopContext& shop_;
};
