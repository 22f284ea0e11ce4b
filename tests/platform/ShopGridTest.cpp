/*
 * Drives ShopGrid through its Grid… calls and through real mouse and key events, then reads back
 * texts, alignment, cursor, selection and pixels. Row 0 is the header and lives in the same model
 * as the records, so many tests check that the cursor and the selection stay off it. Calls that
 * take a block share one rule for fitting it to the grid, held in a single table. The mouse and
 * key tests first need the grid shown, active and focused. The drawing tests compare grabbed or
 * backing-store images.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <vector>

#include "ShopGrid.h"

namespace {

// The highest valid indexes, not counts: the grid has 21 rows with the header, and 4 columns.
constexpr int LastRow = 20;
constexpr int LastColumn = 3;

class ShopGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Four columns of 120 take 480 and 21 rows of 20 take 420, so this size leaves 8 pixels
        // over in width and 4 in height. A smaller box would bring up scroll bars.
        grid.resize(488, 424);
        for (int row = 0; row <= LastRow; ++row)
            for (int column = 0; column <= LastColumn; ++column)
                grid.GridSetCellData(row, column, 1, cellText(row, column));
    }

    // Each cell gets a text of its own, so a write or a clear that hits the wrong cell shows up.
    static QString cellText(int row, int column) {
        return QStringLiteral("%1,%2").arg(row).arg(column);
    }

    // Key events and the active look depend on the window being active, so the focus is set only
    // after that is confirmed.
    void showActive() {
        grid.show();
        QApplication::setActiveWindow(&grid);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
        grid.setFocus();
    }

    QPoint centreOf(int row, int column = 0) const {
        return grid.visualRect(grid.model()->index(row, column)).center();
    }

    void click(int row, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // visualRect() gives viewport coordinates, so the click goes to the viewport and not to
        // the grid, whose origin lies outside the frame.
        QTest::mouseClick(grid.viewport(), button, modifiers, centreOf(row));
    }

    // Cursor and selection are checked together, because a click can move one and leave an end of
    // the other in place.
    void expectCursorAndSelection(int cursor, int first, int last) const {
        EXPECT_EQ(grid.GridGetCursorRow(), cursor);
        EXPECT_EQ(grid.GridGetSelectionFirstRow(), first);
        EXPECT_EQ(grid.GridGetSelectionLastRow(), last);
    }

    ShopGrid grid;
};

TEST_F(ShopGridTest, ShowsAllRowsInTheDesignBoxWithoutScrollBarsOrEditors) {
    showActive();
    for (int row = 0; row <= LastRow; ++row) EXPECT_EQ(grid.rowHeight(row), 20) << row;
    for (int column = 0; column <= LastColumn; ++column) EXPECT_EQ(grid.columnWidth(column), 120);
    // bottom() is the last pixel inside the rectangle, so a row that just fits ends at the height
    // minus one.
    EXPECT_LE(grid.visualRect(grid.model()->index(LastRow, LastColumn)).bottom(),
              grid.viewport()->height() - 1);
    EXPECT_FALSE(grid.verticalScrollBar()->isVisible());
    EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());

    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(3, 1));
    QTest::keyClick(&grid, Qt::Key_F2);
    QTest::keyClicks(&grid, "x");
    // An editor object may exist, but it must not be visible. The unchanged text below shows that
    // double click, F2 and typing all leave the cell alone.
    const QLineEdit* editor = grid.findChild<QLineEdit*>();
    EXPECT_TRUE(editor == nullptr || !editor->isVisible());
    EXPECT_EQ(grid.GridGetCellData(3, 1), "3,1");
}

// The first four numbers are the corners passed to the call, the next four the cells it must
// touch.
struct BlockCase {
    int firstRow, firstColumn, lastRow, lastColumn;
    // The block the operation acts on; an empty one when it does nothing.
    int fromRow, fromColumn, toRow, toColumn;
};

// An end beyond the grid is cut back to the last row or column: 19,0 to 100,100 becomes rows 19 to
// 20 and columns 0 to 3. A start outside the grid is not moved in; it cancels the call, as does an
// end before its start.
const BlockCase blockCases[] = {
    {1, 2, 21, 3, 1, 2, 20, 3},       // a last row beyond the grid is its last
    {0, 0, 0, 3, 0, 0, 0, 3},         // the header row alone
    {5, 1, 5, 1, 5, 1, 5, 1},         // one cell
    {19, 0, 100, 100, 19, 0, 20, 3},  // last row and column beyond the grid
    {0, 0, 20, 3, 0, 0, 20, 3},       // the whole grid
    {21, 0, 21, 3, 0, 0, -1, -1},     // first row past the grid
    {-1, 0, 5, 3, 0, 0, -1, -1},      // first row before the grid
    {0, 4, 5, 5, 0, 0, -1, -1},       // first column past the grid
    {0, -1, 5, 2, 0, 0, -1, -1},      // first column before the grid
    {5, 0, 4, 3, 0, 0, -1, -1},       // last row before the first
    {5, 2, 6, 1, 0, 0, -1, -1},       // last column before the first
    {3, 0, -1, 3, 0, 0, -1, -1},      // negative last row
};

// Both corners belong to the block. The empty block runs from 0 to -1, so no cell can satisfy both
// bounds.
bool InBlock(const BlockCase& c, int row, int column) {
    return row >= c.fromRow && row <= c.toRow && column >= c.fromColumn && column <= c.toColumn;
}

TEST_F(ShopGridTest, ClearCellsEmptiesExactlyTheFittedBlock) {
    for (const auto& c : blockCases) {
        // Fills the grid again, since the case before has emptied part of it.
        SetUp();
        grid.GridClearCells(c.firstRow, c.firstColumn, c.lastRow, c.lastColumn);
        for (int row = 0; row <= LastRow; ++row)
            for (int column = 0; column <= LastColumn; ++column)
                ASSERT_EQ(grid.GridGetCellData(row, column),
                          InBlock(c, row, column) ? QString() : cellText(row, column))
                    << c.firstRow << ' ' << c.firstColumn << ' ' << c.lastRow << ' ' << c.lastColumn
                    << " at " << row << ',' << column;
    }
}

TEST_F(ShopGridTest, SetAlignmentAlignsExactlyTheFittedBlock) {
    for (const auto& c : blockCases) {
        // A new grid for each case, because an alignment stays on its cells and would leak into
        // the next one. Just one cell has text, so the block must be aligned whether or not its
        // cells hold any.
        ShopGrid fresh;
        fresh.GridSetCellData(7, 1, 1, "text");
        fresh.GridSetAlignment(c.firstRow, c.firstColumn, c.lastRow, c.lastColumn,
                               ShopGrid::AlignCentre);
        for (int row = 0; row <= LastRow; ++row)
            for (int column = 0; column <= LastColumn; ++column) {
                const auto align = fresh.model()->index(row, column).data(Qt::TextAlignmentRole);
                // A cell that was never aligned may have no value for this role, and that counts
                // as not centred.
                const bool centred = align.isValid() && align.toInt() == int(Qt::AlignCenter);
                ASSERT_EQ(centred, InBlock(c, row, column))
                    << c.firstRow << ' ' << c.firstColumn << ' ' << c.lastRow << ' ' << c.lastColumn
                    << " at " << row << ',' << column;
            }
    }
}

TEST_F(ShopGridTest, AlignmentValuesAndTheirLifeAcrossNewTextsAndClearing) {
    // Only 2 and 3 have a meaning of their own, centre and right. The others, negative ones
    // included, fall back to left.
    const struct {
        int value;
        Qt::Alignment expected;
    } cases[] = {
        {2, Qt::AlignHCenter | Qt::AlignVCenter}, {3, Qt::AlignRight | Qt::AlignVCenter},
        {0, Qt::AlignLeft | Qt::AlignVCenter},    {1, Qt::AlignLeft | Qt::AlignVCenter},
        {4, Qt::AlignLeft | Qt::AlignVCenter},    {-2, Qt::AlignLeft | Qt::AlignVCenter},
    };
    for (const auto& c : cases) {
        ShopGrid fresh;
        fresh.GridSetAlignment(2, 2, 2, 2, c.value);  // on a cell that has no text yet
        fresh.GridSetCellData(2, 2, 1, "first");
        // Clearing removes the text but not the alignment, so the second text must appear aligned
        // without another GridSetAlignment.
        fresh.GridClearCells(1, 0, 20, 3);
        fresh.GridSetCellData(2, 2, 1, "second");
        EXPECT_EQ(fresh.model()->index(2, 2).data(Qt::TextAlignmentRole).toInt(), int(c.expected))
            << c.value;
        EXPECT_EQ(fresh.GridGetCellData(2, 2), "second");
    }
}

TEST_F(ShopGridTest, CellsOutsideTheGridReadEmptyAndAreLeftAlone) {
    // Each point holds a row in x and a column in y: {21, 0} is one row too far, {0, 4} one column
    // too far.
    const QPoint outside[] = {{-1, 0}, {21, 0}, {0, 4}, {3, -1}, {100, 100}};
    for (const QPoint& cell : outside) {
        grid.GridSetCellData(cell.x(), cell.y(), 1, "x");
        EXPECT_EQ(grid.GridGetCellData(cell.x(), cell.y()), QString())
            << cell.x() << ',' << cell.y();
    }
    // Writing outside must not make the table grow.
    EXPECT_EQ(grid.rowCount(), 21);
    EXPECT_EQ(grid.columnCount(), 4);

    ShopGrid fresh;
    EXPECT_EQ(fresh.GridGetCellData(4, 2), QString());
}

TEST_F(ShopGridTest, ColumnWidthsOutsideTheGridChangeNothing) {
    grid.GridSetColumnWidth(1, 200);
    // Column 4 is the first one past the grid and -1 the last one before it. Neither call may add
    // a column or touch a neighbour.
    grid.GridSetColumnWidth(4, 50);
    grid.GridSetColumnWidth(-1, 50);
    EXPECT_EQ(grid.columnWidth(1), 200);
    EXPECT_EQ(grid.columnWidth(0), 120);
    EXPECT_EQ(grid.columnWidth(3), 120);
    EXPECT_EQ(grid.columnCount(), 4);
}

TEST_F(ShopGridTest, CursorCellReplacesTheSelectionWithItsRow) {
    // Before a cursor is set, all three calls return -1.
    expectCursorAndSelection(-1, -1, -1);
    grid.selectRow(3);
    grid.GridSetCursorCell(7, 2);
    expectCursorAndSelection(7, 7, 7);
    EXPECT_EQ(grid.currentColumn(), 2);

    showActive();
    click(4);
    // Builds a block from row 4 to row 9, so that the call below has several rows to drop.
    click(9, Qt::LeftButton, Qt::ShiftModifier);
    grid.GridSetCursorCell(1, 0);
    expectCursorAndSelection(1, 1, 1);
}

TEST_F(ShopGridTest, LeftClicksSelectRowsAndBlocks) {
    showActive();
    click(4);
    expectCursorAndSelection(4, 4, 4);
    click(7, Qt::LeftButton, Qt::ShiftModifier);
    expectCursorAndSelection(7, 4, 7);
    // The block is measured from the row of the plain click, not from the last cursor: from 4, a
    // Shift click on 2 gives 2 to 4 and drops 5 to 7.
    click(2, Qt::LeftButton, Qt::ShiftModifier);
    expectCursorAndSelection(2, 2, 4);
}

TEST_F(ShopGridTest, ShiftExtendsFromTheCursorCellSetByTheProgramOrTheHeaderRow) {
    showActive();
    click(10);
    // Setting the cursor must also move the start of the next Shift block. If row 10 were still
    // the start, the click on 3 would select 3 to 10.
    grid.GridSetCursorCell(1, 0);
    click(3, Qt::LeftButton, Qt::ShiftModifier);
    expectCursorAndSelection(3, 1, 3);

    click(8);
    // A header click leaves the cursor on row 1, so the next Shift click on 5 gives 1 to 5. Row 8
    // no longer counts, and the header itself stays out.
    click(0);
    click(5, Qt::LeftButton, Qt::ShiftModifier);
    expectCursorAndSelection(5, 1, 5);

    grid.GridSetCursorCell(12, 0);
    // The keyboard extends from the row set by the program in the same way as the mouse.
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    expectCursorAndSelection(13, 12, 13);
}

TEST_F(ShopGridTest, HeaderRowClickSelectsEveryRecordRowWithTheCursorOnRowOne) {
    showActive();
    QSignalSpy doubleClicks(&grid, &ShopGrid::doubleClicked);
    for (const int column : {0, 3}) {
        // Puts the cursor elsewhere first, so that the state left by the round before can't
        // satisfy the check.
        click(5);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(0, column));
        expectCursorAndSelection(1, 1, 20);
    }
    click(5);
    // A double click on the header selects like a single one but must not be announced, since a
    // listener would take it for a record.
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(0, 1));
    expectCursorAndSelection(1, 1, 20);
    EXPECT_EQ(doubleClicks.count(), 0);
}

TEST_F(ShopGridTest, RightButtonLeavesCursorAndSelectionAndSignals) {
    showActive();
    click(3);
    // Leaves a block of 3 to 6 with the cursor on 6, so any effect of the right button would
    // change one of the three numbers.
    click(6, Qt::LeftButton, Qt::ShiftModifier);
    QSignalSpy rightDowns(&grid, &ShopGrid::rightButtonDown);
    click(12, Qt::RightButton);
    click(0, Qt::RightButton);
    QTest::mouseDClick(grid.viewport(), Qt::RightButton, Qt::NoModifier, centreOf(15));
    expectCursorAndSelection(6, 3, 6);
    // A lower bound, because a simulated double click sends more than one press.
    EXPECT_GE(rightDowns.count(), 3);
}

TEST_F(ShopGridTest, DoubleClickSignalsWithTheCursorOnTheClickedRow) {
    showActive();
    click(2);
    // Starts at -2, as -1 already means that there is no cursor.
    int cursorAtSignal = -2;
    // Reads the cursor while the signal is being delivered: the grid must have moved it from row 2
    // to row 8 before it emits.
    QObject::connect(&grid, &ShopGrid::doubleClicked,
                     [&] { cursorAtSignal = grid.GridGetCursorRow(); });
    QSignalSpy doubleClicks(&grid, &ShopGrid::doubleClicked);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(8, 2));
    EXPECT_EQ(doubleClicks.count(), 1);
    EXPECT_EQ(cursorAtSignal, 8);
}

TEST_F(ShopGridTest, KeysNeverPutTheCursorOnTheHeaderRow) {
    showActive();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {Qt::Key_Up, Qt::NoModifier},     {Qt::Key_Home, Qt::ControlModifier},
        {Qt::Key_PageUp, Qt::NoModifier}, {Qt::Key_Home, Qt::NoModifier},
        {Qt::Key_Up, Qt::ShiftModifier},  {Qt::Key_A, Qt::ControlModifier},
    };
    for (const auto& k : keys) {
        grid.GridSetCursorCell(3, 0);
        // Four presses are more than the way from row 3 to the top: Up goes to 2 and 1, and the
        // next two would step onto the header if nothing stopped them.
        for (int i = 0; i < 4; ++i) QTest::keyClick(&grid, k.key, k.modifiers);
        EXPECT_GE(grid.GridGetCursorRow(), 1) << k.key;
        // A selection that is gone, given as -1, passes too; what is ruled out is one that begins
        // at the header.
        EXPECT_NE(grid.GridGetSelectionFirstRow(), 0) << k.key;
    }
}

TEST_F(ShopGridTest, DrawsGridLinesSelectionAndHeaderInTheirColours) {
    // A grid without texts, so that the centre of a cell shows its background and not part of a
    // letter.
    ShopGrid empty;
    empty.resize(488, 424);
    empty.GridSetCursorCell(2, 0);
    const auto pixel = [&](const QImage& image, int row, QPoint offset) {
        const QRect cell = empty.visualRect(empty.model()->index(row, 1));
        return image.pixelColor(cell.center() + offset).rgb();
    };
    // Runs for an inactive and an active window, since Qt styles often paint a selection
    // differently when the window isn't active. Here both must look the same.
    const auto check = [&](const char* state) {
        const QImage image = empty.viewport()->grab().toImage();
        const QRect cell = empty.visualRect(empty.model()->index(5, 1));
        // visualRect() leaves out the grid line, so the line is the pixel just past the cell's
        // bottom or right edge.
        EXPECT_EQ(image.pixelColor(cell.center().x(), cell.bottom() + 1).rgb(), qRgb(192, 192, 192))
            << state;
        EXPECT_EQ(image.pixelColor(cell.right() + 1, cell.center().y()).rgb(), qRgb(192, 192, 192))
            << state;
        EXPECT_EQ(pixel(image, 2, {}), qRgb(253, 235, 234)) << state;
        EXPECT_EQ(pixel(image, 5, {}), qRgb(255, 255, 255)) << state;
        // The header need only differ from the white of a record row; its exact colour isn't fixed
        // here.
        EXPECT_NE(pixel(image, 0, {}), qRgb(255, 255, 255)) << state;
    };
    check("inactive");
    empty.show();
    QApplication::setActiveWindow(&empty);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&empty));
    check("active");
}

// A fill as a list does it: rows 1 to 20 emptied, then five rows filled, each repainted at once.
// What the window shows after each repaint is the same whether the grid repaints the filled
// row or the whole widget with its frame.
TEST_F(ShopGridTest, RowRepaintsShowTheFramesOfWholeRepaints) {
    showActive();
    const auto fillFrames = [&](const std::function<void(int)>& repaint) {
        // Puts every record row back, so that both runs start from the same picture.
        for (int row = 1; row <= LastRow; ++row)
            for (int column = 0; column <= LastColumn; ++column)
                grid.GridSetCellData(row, column, 1, cellText(row, column));
        grid.repaint();
        // Flushes updates still pending, so that the frames below come from the repaint under test
        // and not from leftovers.
        QCoreApplication::processEvents();
        std::vector<QImage> frames;
        // The clearing is not repainted on its own. The first frame must still show rows 2 to 20
        // empty, so repainting row 1 has to bring this change to the window too.
        grid.GridClearCells(1, 0, LastRow, LastColumn);
        for (int row = 1; row <= 5; ++row) {
            for (int column = 0; column <= LastColumn; ++column)
                grid.GridSetCellData(row, column, 1, QStringLiteral("新%1").arg(row * 10 + column));
            repaint(row);
            // The backing store holds what the window really shows, while grab() would render the
            // widget afresh and hide a missing repaint. If it isn't a QImage, a null image is
            // stored and the check for null below fails.
            const auto* shown = dynamic_cast<const QImage*>(grid.backingStore()->paintDevice());
            frames.push_back(shown ? shown->copy() : QImage());
        }
        return frames;
    };
    const std::vector<QImage> whole = fillFrames([&](int) { grid.repaint(); });
    const std::vector<QImage> rows = fillFrames([&](int row) { grid.GridRepaintRow(row); });
    // The sizes must match before the frames are compared by index.
    ASSERT_EQ(rows.size(), whole.size());
    ASSERT_FALSE(whole.front().isNull());
    // Each frame shows one more row: the frames are the screen's, not one picture.
    EXPECT_NE(whole[0], whole[1]);
    for (std::size_t i = 0; i < whole.size(); ++i) EXPECT_EQ(rows[i], whole[i]) << "row " << i + 1;
}

}  // namespace
