#pragma once

#include <QString>
#include <QTableWidget>
#include <utility>

// The list grid: row 0 is a fixed header row drawn as part of the grid, rows below it are the
// record rows. Cells hold texts only and cannot be edited; clicks select whole rows and a block
// of rows can be selected; a click on the header row selects every record row with the cursor on
// row 1; a right click never moves the cursor.
class ShopGrid : public QTableWidget {
    Q_OBJECT

public:
    explicit ShopGrid(QWidget* parent = nullptr);

    // The alignment value of GridSetAlignment that centres (3 aligns right, any other left).
    static constexpr int AlignCentre = 2;

    void GridSetColumnWidth(int column, int width);
    void GridSetAlignment(int firstRow, int firstColumn, int lastRow, int lastColumn,
                          int alignment);
    // kind 1 puts a text into the cell; a cell outside the grid is left alone.
    void GridSetCellData(int row, int column, int kind, const QString& text);
    void GridClearCells(int firstRow, int firstColumn, int lastRow, int lastColumn);
    // Repaints a row at once, as a repaint of the whole grid would show it, painting only that
    // row of the grid's viewport and whatever else of the window waits to be painted.
    void GridRepaintRow(int row);
    QString GridGetCellData(int row, int column) const;
    void GridSetCursorCell(int row, int column);
    int GridGetCursorRow() const;
    int GridGetSelectionFirstRow() const;
    int GridGetSelectionLastRow() const;

signals:
    void doubleClicked();
    void rightButtonDown();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // A cursor move by the program selects the cursor row alone, whatever keys are held.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    bool isInGrid(int row, int column) const;
    // Takes a last row or column beyond the grid as its last; false for a block that does
    // nothing (its start outside the grid, or a last before its first).
    bool fitBlock(int firstRow, int firstColumn, int& lastRow, int& lastColumn) const;
    // The cell's item, made when the cell has none yet.
    QTableWidgetItem* cellItem(int row, int column);
    void selectRecordRows();
    // First and last selected row, -1 and -1 when nothing is selected.
    std::pair<int, int> selectedRowSpan() const;
};
