#include "ShopGrid.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace {

constexpr int GridRows = 21;
constexpr int GridColumns = 4;
constexpr int RowHeight = 20;
constexpr int ColumnWidth = 120;
constexpr int HeaderRow = 0;
constexpr int FirstRecordRow = 1;

const QColor GridLineColour(192, 192, 192);
const QColor SelectionColour(253, 235, 234);
const QColor HeaderColour(240, 240, 240);

// The alignment value that aligns right: the grid takes it, though no list uses it.
constexpr int AlignRight = 3;

Qt::Alignment AlignmentFor(int alignment) {
    switch (alignment) {
        case ShopGrid::AlignCentre:
            return Qt::AlignCenter;
        case AlignRight:
            return Qt::AlignRight | Qt::AlignVCenter;
        default:
            return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

}  // namespace

ShopGrid::ShopGrid(QWidget* parent) : QTableWidget(GridRows, GridColumns, parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(RowHeight);
    verticalHeader()->setDefaultSectionSize(RowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultSectionSize(ColumnWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(ContiguousSelection);
    // Tab moves the focus on to the next control instead of through the cells.
    setTabKeyNavigation(false);
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);

    QPalette colours = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Base, Qt::white);
        colours.setColor(group, QPalette::Text, Qt::black);
        colours.setColor(group, QPalette::Highlight, SelectionColour);
        colours.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    setPalette(colours);
    setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(GridLineColour.name()));

    // The header row has its cells from the start, so that it is drawn as one even when empty.
    for (int column = 0; column < columnCount(); ++column) cellItem(HeaderRow, column);
}

void ShopGrid::GridSetColumnWidth(int column, int width) {
    if (column >= 0 && column < columnCount()) setColumnWidth(column, width);
}

void ShopGrid::GridSetAlignment(int firstRow, int firstColumn, int lastRow, int lastColumn,
                                int alignment) {
    if (!fitBlock(firstRow, firstColumn, lastRow, lastColumn)) return;
    const Qt::Alignment align = AlignmentFor(alignment);
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column)
            cellItem(row, column)->setTextAlignment(align);
}

void ShopGrid::GridSetCellData(int row, int column, int kind, const QString& text) {
    if (kind != 1 || !isInGrid(row, column)) return;
    cellItem(row, column)->setText(text);
}

void ShopGrid::GridClearCells(int firstRow, int firstColumn, int lastRow, int lastColumn) {
    if (!fitBlock(firstRow, firstColumn, lastRow, lastColumn)) return;
    // The cells stay, with their alignment, for the texts put in later.
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column)
            if (QTableWidgetItem* cell = item(row, column)) cell->setText(QString());
}

void ShopGrid::GridRepaintRow(int row) {
    if (!isInGrid(row, 0)) return;
    // The row's cells and grid lines. A repaint paints at once whatever else of the window waits
    // to be painted, such as the cells that a clear emptied: the window shows what it would
    // after a repaint of the whole grid, whose frame and rows that did not change stay as they
    // are.
    viewport()->repaint(0, rowViewportPosition(row), viewport()->width(), rowHeight(row));
}

QString ShopGrid::GridGetCellData(int row, int column) const {
    if (!isInGrid(row, column)) return QString();
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void ShopGrid::GridSetCursorCell(int row, int column) {
    if (!isInGrid(row, column)) return;
    clearSelection();
    const QModelIndex cell = model()->index(row, column);
    scrollTo(cell);
    // The view's own setCurrentIndex also makes the cell the start of a later Shift selection.
    setCurrentIndex(cell);
}

int ShopGrid::GridGetCursorRow() const {
    return currentIndex().isValid() ? currentRow() : -1;
}

int ShopGrid::GridGetSelectionFirstRow() const {
    return selectedRowSpan().first;
}

int ShopGrid::GridGetSelectionLastRow() const {
    return selectedRowSpan().second;
}

void ShopGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // Neither the cursor nor the selection follows the right button.
        event->accept();
        emit rightButtonDown();
        return;
    }
    if (event->button() == Qt::LeftButton && rowAt(event->position().toPoint().y()) == HeaderRow) {
        event->accept();
        selectRecordRows();
        return;
    }
    QTableWidget::mousePressEvent(event);
}

void ShopGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const int row = rowAt(event->position().toPoint().y());
    if (event->button() != Qt::LeftButton || row == HeaderRow) {
        mousePressEvent(event);
        return;
    }
    QTableWidget::mouseDoubleClickEvent(event);
    if (row >= FirstRecordRow) emit doubleClicked();
}

QItemSelectionModel::SelectionFlags ShopGrid::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const {
    if (!event) return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return QTableWidget::selectionCommand(index, event);
}

bool ShopGrid::isInGrid(int row, int column) const {
    return row >= 0 && row < rowCount() && column >= 0 && column < columnCount();
}

bool ShopGrid::fitBlock(int firstRow, int firstColumn, int& lastRow, int& lastColumn) const {
    if (!isInGrid(firstRow, firstColumn)) return false;
    lastRow = std::min(lastRow, rowCount() - 1);
    lastColumn = std::min(lastColumn, columnCount() - 1);
    return lastRow >= firstRow && lastColumn >= firstColumn;
}

QTableWidgetItem* ShopGrid::cellItem(int row, int column) {
    if (QTableWidgetItem* cell = item(row, column)) return cell;
    auto* cell = new QTableWidgetItem;
    cell->setTextAlignment(AlignmentFor(0));
    if (row == HeaderRow) {
        // Drawn like a header; neither selectable nor reachable by the keyboard.
        cell->setFlags(Qt::NoItemFlags);
        cell->setBackground(HeaderColour);
        cell->setForeground(Qt::black);
    } else {
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    setItem(row, column, cell);
    return cell;
}

void ShopGrid::selectRecordRows() {
    if (rowCount() <= FirstRecordRow) return;
    const QModelIndex first = model()->index(FirstRecordRow, 0);
    setCurrentIndex(first);
    selectionModel()->select(
        QItemSelection(first, model()->index(rowCount() - 1, columnCount() - 1)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

std::pair<int, int> ShopGrid::selectedRowSpan() const {
    int first = -1;
    int last = -1;
    for (const QModelIndex& cell : selectionModel()->selectedIndexes()) {
        if (first < 0 || cell.row() < first) first = cell.row();
        last = std::max(last, cell.row());
    }
    return {first, last};
}
