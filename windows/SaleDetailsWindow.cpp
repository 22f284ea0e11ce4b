/*
 * Fills the dialog's boxes once, during construction, from a single sales record. The sales list's
 * page and cursor row give the record index, the fields are read as text into an array, and each
 * text goes to the box at the same index.
 */
#include "SaleDetailsWindow.h"

#include <array>

#include "EventHooks.h"
#include "RecordLayouts.h"
#include "RecordSet.h"
#include "RecordWindowSize.h"
#include "ShopContext.h"
#include "ShopGrid.h"
#include "WindowRules.h"
#include "ui_SaleDetailsWindow.h"

namespace {

// The sales record fields shown, in the order of the boxes: number, name, model, unit price,
// quantity, sale amount, profit, sale date. The initials are not shown.
constexpr std::array<int, 8> ShownFields{
    SalesRecord::Number,   SalesRecord::Name,   SalesRecord::Model,  SalesRecord::UnitPrice,
    SalesRecord::Quantity, SalesRecord::Amount, SalesRecord::Profit, SalesRecord::SaleDate};

}  // namespace

SaleDetailsWindow::SaleDetailsWindow(ShopContext& shop, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::SaleDetailsWindow>()), shop_(shop) {
    ui->setupUi(this);
    ApplyWindowRules(*this, RecordWindowOuterSize);
    for (QLineEdit* box : {ui->数量编辑框, ui->售价编辑框, ui->利润编辑框, ui->日期编辑框})
        SetIntegerTextMode(box);
    LoadSaleDetails();
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
SaleDetailsWindow::~SaleDetailsWindow() = default;

void SaleDetailsWindow::LoadSaleDetails() {
    // Row 3 of page 2 gives (2 - 1) * 20 + 3 - 1 = record 22.
    const int record =
        RecordIndexOfRow(shop_.SalesCurrentPage(), shop_.SalesGrid().GridGetCursorRow());
    RecordSet& sales = shop_.SalesRecords();
    // Moves the record set shared with the main window, not a copy.
    RecordSetMoveTo(sales, record);

    std::array<QString, ShownFields.size()> texts;
    for (std::size_t i = 0; i < ShownFields.size(); ++i)
        RecordSetReadText(sales, ShownFields[i], texts[i]);

    // Must keep the order of ShownFields: index 5, for example, puts Amount into 售价编辑框.
    const std::array<QLineEdit*, ShownFields.size()> boxes{
        ui->货号编辑框, ui->名称编辑框, ui->型号编辑框, ui->进价编辑框,
        ui->数量编辑框, ui->售价编辑框, ui->利润编辑框, ui->日期编辑框};
    for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i]->setText(texts[i]);
}
