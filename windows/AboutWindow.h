#pragma once

#include <QDialog>
#include <memory>

class ShopContext;
namespace Ui {
class AboutWindow;
}

// Shows the program's fixed description, read-only, from its top.
class AboutWindow : public QDialog {
    Q_OBJECT

public:
    explicit AboutWindow(ShopContext& shop, QWidget* parent = nullptr);
    ~AboutWindow() override;

    Ui::AboutWindow& controls() { return *ui; }

private:
    std::unique_ptr<Ui::AboutWindow> ui;
};
