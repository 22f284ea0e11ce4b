#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class ShopContext;
namespace Ui {
class ProfitWindow;
}

// Adds up the profit of chosen sales: those of an item (by number, name and model) or those of
// a range of dates. Each query shows its selection in the main window's sales list, which stays
// on it afterwards, and reports the sum in a message box.
class ProfitWindow : public QDialog {
    Q_OBJECT

public:
    explicit ProfitWindow(ShopContext& shop, QWidget* parent = nullptr);
    ~ProfitWindow() override;

    Ui::ProfitWindow& controls() { return *ui; }

    // Handlers.
    // Copies number, name and model of the cursor row of the list shown into the three boxes.
    void FillProfitItem();
    // The sales whose number, name and model contain the texts of the three boxes.
    void ProfitByItem();
    // The sales whose date lies between the dates of the two date boxes, both included.
    void ProfitByDate();

private:
    // Adds up the profit of every record of the sales set and shows the sum.
    void ReportProfitSum();

    std::unique_ptr<Ui::ProfitWindow> ui;
    ShopContext& shop_;
    QString ProfitItemNumber;
    QString ProfitItemName;
    QString ProfitItemModel;
};
