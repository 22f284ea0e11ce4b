// ostrelo-bench --shop-data=FILE [--summary-tsv=OUT] [Google Benchmark flags]
// ostrelo-bench --markdown=XVFB.tsv,OFFSCREEN.tsv
//
// Times the program's own operations, driven through the real main window and the real windows,
// on a copy of FILE (a file written by ostrelo-bench-data), each beside the bare SQLite work
// that gives the same result (the fewest statements through SQLiteCpp alone that read or write
// what the operation reads or writes, rows read and discarded). Prints Google Benchmark's
// report, then a summary with the ratio ours / bare of each operation, its target, and the peak
// resident memory; --summary-tsv also writes the summary to a file. The start is timed as a
// process of its own (ostrelo-bench-start), from before it is started to its first painted
// window, beside the same start on an empty file. --markdown prints the README's table of two
// such files, the figures of the first (Xvfb) with those of the second (offscreen) in brackets.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <clocale>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AddItemWindow.h"
#include "Conversions.h"
#include "EventHooks.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "ProfitWindow.h"
#include "ProgramLook.h"
#include "RecordSaleWindow.h"
#include "Selections.h"
#include "ShopSchema.h"
#include "SummaryReporter.h"
#include "ui_AddItemWindow.h"
#include "ui_MainWindow.h"
#include "ui_ProfitWindow.h"
#include "ui_RecordSaleWindow.h"

namespace {

constexpr int PageRows = 20;
// The four fields that a list shows: stock fields 0, 1, 7, 3 and sales fields 0, 1, 8, 3.
const std::string ListColumns = "货号, 货名, 型号, 数量";
const std::string Stock = ShopSchema::StockTable.toStdString();
const std::string Sales = ShopSchema::SalesTable.toStdString();

// What the benchmarks share: the working copy of the data file, a file of the same schema
// without records, and the main window on the copy.
struct BenchShop {
    QString path;
    QString emptyPath;
    std::unique_ptr<MainWindow> window;
};

BenchShop& Shop() {
    static BenchShop shop;
    return shop;
}

MainWindow& Window() {
    return *Shop().window;
}

long PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// ---- the bare SQLite work ----

// bare_day(text): the date that a date text of the generated files ("2019年3月7日") spells,
// as the number yyyymmdd, read straight from its UTF-8 bytes; NULL for any other text. The
// cheapest test of these texts that selects what the program's date test selects.
void BareDay(sqlite3_context* context, int, sqlite3_value** arguments) {
    const unsigned char* at = sqlite3_value_text(arguments[0]);
    const unsigned char* end = at ? at + sqlite3_value_bytes(arguments[0]) : at;
    // 年, 月 and 日 in UTF-8.
    static const unsigned char marks[3][3] = {
        {0xE5, 0xB9, 0xB4}, {0xE6, 0x9C, 0x88}, {0xE6, 0x97, 0xA5}};
    long long day = 0;
    for (int part = 0; part < 3; ++part) {
        int value = 0;
        const unsigned char* digits = at;
        while (at < end && *at >= '0' && *at <= '9') value = value * 10 + (*at++ - '0');
        if (at == digits || end - at < 3 || at[0] != marks[part][0] || at[1] != marks[part][1] ||
            at[2] != marks[part][2]) {
            sqlite3_result_null(context);
            return;
        }
        at += 3;
        day = day * 100 + value;
    }
    sqlite3_result_int64(context, day);
}

SQLite::Database OpenBare() {
    SQLite::Database db(Shop().path.toStdString(), SQLite::OPEN_READWRITE);
    db.createFunction("bare_day", 1, true, nullptr, &BareDay);
    return db;
}

// Steps through every row and reads every column as text, as a list or a sum would.
void ReadAndDiscard(SQLite::Statement& query) {
    const int columns = query.getColumnCount();
    while (query.executeStep())
        for (int i = 0; i < columns; ++i) benchmark::DoNotOptimize(query.getColumn(i).getText());
}

int CountRows(SQLite::Database& db, const std::string& table) {
    SQLite::Statement count(db, "SELECT count(*) FROM " + table);
    count.executeStep();
    return count.getColumn(0).getInt();
}

int LastPageRows(int count) {
    if (count <= 0) return 0;
    return count % PageRows == 0 ? PageRows : count % PageRows;
}

void ReadLastPage(SQLite::Database& db, const std::string& table, int count) {
    SQLite::Statement page(
        db, "SELECT " + ListColumns + " FROM " + table + " ORDER BY 序号 DESC LIMIT ?");
    page.bind(1, LastPageRows(count));
    ReadAndDiscard(page);
}

void ReadRowsByKey(SQLite::Database& db, const std::string& table,
                   const std::deque<std::int64_t>& keys) {
    SQLite::Statement row(db, "SELECT " + ListColumns + " FROM " + table + " WHERE 序号 = ?");
    for (const std::int64_t key : keys) {
        row.reset();
        row.bind(1, static_cast<int64_t>(key));
        ReadAndDiscard(row);
    }
}

void BindParameters(SQLite::Statement& query, const Selection& selection) {
    for (std::size_t i = 0; i < selection.parameters.size(); ++i)
        query.bind(int(i + 1), selection.parameters[i].toStdString());
}

// A selection as a list shows it: its keys in order, counted, then the rows of its last page.
int BareSelection(SQLite::Database& db, const Selection& selection) {
    const std::string table = selection.table.toStdString();
    SQLite::Statement keys(db, "SELECT 序号 FROM " + table + " WHERE " +
                                   selection.condition.toStdString() + " ORDER BY 序号");
    BindParameters(keys, selection);
    std::deque<std::int64_t> last;
    int count = 0;
    while (keys.executeStep()) {
        last.push_back(keys.getColumn(0).getInt64());
        if (int(last.size()) > PageRows) last.pop_front();
        ++count;
    }
    while (int(last.size()) > LastPageRows(count)) last.pop_front();
    ReadRowsByKey(db, table, last);
    return count;
}

// A profit query as the fastest plain SQLite route gives it: one statement counts the
// selected sales and adds up their profits, another reads the rows of the last page.
double BareProfit(SQLite::Database& db, const std::string& condition,
                  const std::vector<std::string>& parameters) {
    SQLite::Statement sum(db, "SELECT count(*), total(利润) FROM " + Sales + " WHERE " + condition);
    for (std::size_t i = 0; i < parameters.size(); ++i) sum.bind(int(i + 1), parameters[i]);
    sum.executeStep();
    const int count = sum.getColumn(0).getInt();
    const double total = sum.getColumn(1).getDouble();
    SQLite::Statement page(db, "SELECT " + ListColumns + " FROM " + Sales + " WHERE " + condition +
                                   " ORDER BY 序号 DESC LIMIT ?");
    for (std::size_t i = 0; i < parameters.size(); ++i) page.bind(int(i + 1), parameters[i]);
    page.bind(int(parameters.size() + 1), LastPageRows(count));
    ReadAndDiscard(page);
    return total;
}

std::int64_t KeyAt(SQLite::Database& db, const std::string& table, int position) {
    SQLite::Statement key(db, "SELECT 序号 FROM " + table + " ORDER BY 序号 LIMIT 1 OFFSET ?");
    key.bind(1, position);
    return key.executeStep() ? key.getColumn(0).getInt64() : -1;
}

// ---- the operations, ours and bare ----

long long SteadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// One start of ostrelo-bench-start: the milliseconds from before the process was started to
// each of its marks (main, application, look, main window, first paint), what it shows and its
// peak resident memory.
struct StartRun {
    bool ok = false;
    double marks[5] = {};
    int stockPages = 0;
    int salesPages = 0;
    long peakKb = 0;
};

StartRun StartProcess(const QString& file) {
    StartRun run;
    const std::string probe =
        (QCoreApplication::applicationDirPath() + QStringLiteral("/ostrelo-bench-start"))
            .toStdString();
    std::string argument = file.toLocal8Bit().toStdString();
    int out[2];
    if (pipe(out) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    std::string program = probe;
    char* arguments[] = {program.data(), argument.data(), nullptr};
    const long long started = SteadyNanoseconds();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, probe.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string report;
    char buffer[256];
    for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, std::size_t(n));
    close(out[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return run;
    std::istringstream fields(report);
    long long marks[5] = {};
    for (long long& mark : marks) fields >> mark;
    fields >> run.stockPages >> run.salesPages >> run.peakKb;
    if (!fields) return run;
    for (int i = 0; i < 5; ++i) run.marks[i] = double(marks[i] - started) / 1e6;
    run.ok = true;
    return run;
}

// The start as the user sees it, from the process start to the main window painted with both
// lists filled, on the file; the parts of it as counters.
void StartToPaint(benchmark::State& state, const QString& file, bool hasRecords) {
    const char* const parts[] = {"to main", "application", "look", "main window", "first paint"};
    double sums[5] = {};
    long peakKb = 0;
    for (auto _ : state) {
        const StartRun run = StartProcess(file);
        const bool filled = (run.stockPages > 0 && run.salesPages > 0) == hasRecords;
        if (!run.ok || !filled) {
            state.SkipWithError("the start did not report a painted window with its lists");
            break;
        }
        state.SetIterationTime(run.marks[4] / 1e3);
        for (int i = 0; i < 5; ++i) sums[i] += run.marks[i] - (i > 0 ? run.marks[i - 1] : 0);
        peakKb = std::max(peakKb, run.peakKb);
    }
    for (int i = 0; i < 5; ++i)
        state.counters[parts[i]] = benchmark::Counter(sums[i], benchmark::Counter::kAvgIterations);
    state.counters["peak kB"] = double(peakKb);
}

void StartToPaintOurs(benchmark::State& state) {
    StartToPaint(state, Shop().path, true);
}

void StartToPaintEmpty(benchmark::State& state) {
    StartToPaint(state, Shop().emptyPath, false);
}

// The main window's database part of the start: the window built on the file, less the same
// window on a missing file.
void StartOurs(benchmark::State& state) {
    for (auto _ : state) {
        auto window = std::make_unique<MainWindow>(Shop().path);
        benchmark::DoNotOptimize(window->SalesPageCount());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

// The same window on a file that does not exist: what the start costs without the database.
void WindowAlone(benchmark::State& state) {
    MessageBoxSeam boxes;
    for (auto _ : state) {
        auto window = std::make_unique<MainWindow>(Shop().path + QStringLiteral(".none"));
        benchmark::DoNotOptimize(window->SalesPageCount());
        state.PauseTiming();
        window.reset();
        boxes.clear();
        state.ResumeTiming();
    }
}

// Open, count both tables and read the rows of their last pages.
void StartBare(benchmark::State& state) {
    for (auto _ : state) {
        SQLite::Database db(Shop().path.toStdString(), SQLite::OPEN_READWRITE);
        for (const std::string& table : {Stock, Sales})
            ReadLastPage(db, table, CountRows(db, table));
    }
}

// What follows an operation on the screen: the event loop paints what the handler left to be
// painted (the cursor row), so that the time is that of the whole result shown.
void FinishShowing() {
    QCoreApplication::processEvents();
}

// Two middle pages far apart, so that each turn reads records not read just before.
std::pair<int, int> MiddlePages() {
    const int pages = Window().StockPageCount();
    return {std::max(1, pages / 3), std::max(1, 2 * pages / 3)};
}

void PageTurnOurs(benchmark::State& state) {
    MainWindow& window = Window();
    window.ShowStockList();
    const auto [first, second] = MiddlePages();
    QLineEdit* box = window.controls().编辑框第页1;
    bool toFirst = true;
    for (auto _ : state) {
        box->setText(QString::number(toFirst ? first : second));
        QTest::keyClick(box, Qt::Key_Return);
        FinishShowing();
        toFirst = !toFirst;
    }
}

// The first jump to page 1 after the stock list opened anew (on its last page), when the set
// has read only the keys of its last records.
void FirstJumpOurs(benchmark::State& state) {
    MainWindow& window = Window();
    QLineEdit* box = window.controls().编辑框第页1;
    for (auto _ : state) {
        state.PauseTiming();
        window.ShowStockList();
        FinishShowing();
        state.ResumeTiming();
        box->setText(QStringLiteral("1"));
        QTest::keyClick(box, Qt::Key_Return);
        FinishShowing();
    }
}

void FirstJumpBare(benchmark::State& state) {
    SQLite::Database db = OpenBare();
    SQLite::Statement page(db,
                           "SELECT " + ListColumns + " FROM " + Stock + " ORDER BY 序号 LIMIT 20");
    for (auto _ : state) {
        page.reset();
        ReadAndDiscard(page);
    }
}

void PageTurnBare(benchmark::State& state) {
    SQLite::Database db = OpenBare();
    const auto [first, second] = MiddlePages();
    const std::int64_t keys[2] = {KeyAt(db, Stock, (first - 1) * PageRows),
                                  KeyAt(db, Stock, (second - 1) * PageRows)};
    SQLite::Statement page(
        db, "SELECT " + ListColumns + " FROM " + Stock + " WHERE 序号 >= ? ORDER BY 序号 LIMIT 20");
    int turn = 0;
    for (auto _ : state) {
        page.reset();
        page.bind(1, static_cast<int64_t>(keys[turn++ % 2]));
        ReadAndDiscard(page);
    }
}

// What a page turn asks of the record set alone: the move and the four fields of 20 records.
void PageReadOurs(benchmark::State& state) {
    Window().ShowStockList();
    const auto [first, second] = MiddlePages();
    RecordSet& stock = Window().StockRecords();
    bool toFirst = true;
    for (auto _ : state) {
        RecordSetMoveTo(stock, ((toFirst ? first : second) - 1) * PageRows);
        for (int row = 0; row < PageRows; ++row) {
            for (const int field : {0, 1, 7, 3}) {
                QString text;
                RecordSetReadText(stock, field, text);
                benchmark::DoNotOptimize(text);
            }
            RecordSetMoveNext(stock);
        }
        toFirst = !toFirst;
    }
}

// Typing one more letter and taking it back: two searches by initials.
const QString InitialsTyped[2] = {QStringLiteral("x"), QStringLiteral("xk")};

void KeystrokeOurs(benchmark::State& state) {
    QLineEdit* box = Window().controls().编辑框货名存货;
    int key = 0;
    for (auto _ : state) {
        box->setText(InitialsTyped[key++ % 2]);
        FinishShowing();
    }
}

void KeystrokeBare(benchmark::State& state) {
    SQLite::Database db = OpenBare();
    int key = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            BareSelection(db, StockInitialsSelection(InitialsTyped[key++ % 2])));
}

QString MiddleItemNumber() {
    SQLite::Database db = OpenBare();
    SQLite::Statement number(db, "SELECT 货号 FROM " + Stock + " WHERE 序号 = ?");
    number.bind(1, static_cast<int64_t>(KeyAt(db, Stock, CountRows(db, Stock) / 2)));
    number.executeStep();
    return QString::fromStdString(number.getColumn(0).getString());
}

void NumberSearchOurs(benchmark::State& state) {
    Window().controls().编辑框货号库存->setText(MiddleItemNumber());
    for (auto _ : state) {
        Window().SearchStockByNumber(KeyEnter);
        FinishShowing();
    }
}

void NumberSearchBare(benchmark::State& state) {
    const QString number = MiddleItemNumber();
    SQLite::Database db = OpenBare();
    for (auto _ : state) benchmark::DoNotOptimize(BareSelection(db, StockNumberSelection(number)));
}

void WholeListOurs(benchmark::State& state) {
    for (auto _ : state) {
        Window().ShowStockList();
        FinishShowing();
    }
}

void WholeListBare(benchmark::State& state) {
    SQLite::Database db = OpenBare();
    const int sales = CountRows(db, Sales);
    for (auto _ : state) {
        ReadLastPage(db, Stock, CountRows(db, Stock));
        ReadLastPage(db, Sales, sales);
    }
}

// The stock item that a sale takes (row 1 of the stock list's last page) gets enough stock for
// every sale of the benchmark.
void StockUpSaleItem() {
    MainWindow& window = Window();
    window.ShowStockList();
    {
        SQLite::Database db = OpenBare();
        SQLite::Statement stockUp(db, "UPDATE " + Stock + " SET 数量 = 1000000000 WHERE 序号 = ?");
        stockUp.bind(
            1, static_cast<int64_t>(KeyAt(db, Stock, (window.StockPageCount() - 1) * PageRows)));
        stockUp.exec();
    }
    window.ShowStockList();
}

void SaleOurs(benchmark::State& state) {
    StockUpSaleItem();
    MessageBoxSeam boxes;
    for (auto _ : state) {
        state.PauseTiming();
        auto sale = std::make_unique<RecordSaleWindow>(Window());
        sale->controls().数量编辑框->setText(QStringLiteral("1"));
        sale->controls().售价编辑框->setText(QStringLiteral("150"));
        state.ResumeTiming();
        sale->RecordSale();
        FinishShowing();
        state.PauseTiming();
        sale.reset();
        boxes.clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// The file work of a sale: the item's fields read, its stock lowered and the sale added in one
// transaction, and the rows of both lists' last pages read again (the program knows both
// counts: they are not counted again).
void SaleBare(benchmark::State& state) {
    SQLite::Database db = OpenBare();
    const int stockCount = CountRows(db, Stock);
    int salesCount = CountRows(db, Sales);
    const std::int64_t item = KeyAt(db, Stock, (stockCount - 1) / PageRows * PageRows);
    SQLite::Statement read(
        db, "SELECT 货号, 货名, 型号, 进价, 数量, 首字母 FROM " + Stock + " WHERE 序号 = ?");
    SQLite::Statement lower(db, "UPDATE " + Stock + " SET 数量 = ?, 总价 = ? WHERE 序号 = ?");
    SQLite::Statement add(db, "INSERT INTO " + Sales +
                                  " (货号, 货名, 进价, 数量, 售价, 利润, 销售日期, 首字母, 型号)"
                                  " VALUES (?, ?, ?, 1, '150', '20', '2024年1月2日', ?, ?)");
    for (auto _ : state) {
        read.reset();
        read.bind(1, static_cast<int64_t>(item));
        read.executeStep();
        const std::string number = read.getColumn(0).getString();
        const std::string name = read.getColumn(1).getString();
        const std::string model = read.getColumn(2).getString();
        const std::string price = read.getColumn(3).getString();
        const int quantity = read.getColumn(4).getInt();
        const std::string initials = read.getColumn(5).getString();
        SQLite::Transaction transaction(db);
        lower.reset();
        lower.bind(1, quantity - 1);
        lower.bind(2, std::to_string(std::stod(price) * (quantity - 1)));
        lower.bind(3, static_cast<int64_t>(item));
        lower.exec();
        add.reset();
        add.bind(1, number);
        add.bind(2, name);
        add.bind(3, price);
        add.bind(4, initials);
        add.bind(5, model);
        add.exec();
        transaction.commit();
        ReadLastPage(db, Stock, stockCount);
        ReadLastPage(db, Sales, ++salesCount);
    }
}

void ItemEntryOurs(benchmark::State& state) {
    Window().ShowStockList();
    MessageBoxSeam boxes;
    AddItemWindow entry(Window());
    Ui::AddItemWindow& boxesOf = entry.controls();
    boxesOf.货号编辑框->setText(QStringLiteral("Z99999"));
    boxesOf.名称编辑框->setText(QStringLiteral("红色 茶杯 大号"));
    boxesOf.型号编辑框->setText(QStringLiteral("B-100"));
    boxesOf.单价编辑框->setText(QStringLiteral("12.5"));
    boxesOf.数量编辑框->setText(QStringLiteral("3"));
    for (auto _ : state) {
        entry.SaveNewItem();
        FinishShowing();
    }
}

void ItemEntryBare(benchmark::State& state) {
    SQLite::Database db = OpenBare();
    SQLite::Statement add(db, "INSERT INTO " + Stock +
                                  " (货号, 货名, 进价, 数量, 总价, 入库日期, 首字母, 型号) VALUES"
                                  " ('Z99999', '红色茶杯大号', '12.5', 3, '37.5', '2024年1月2日',"
                                  " 'hschbdh', 'B-100')");
    int count = CountRows(db, Stock);
    for (auto _ : state) {
        add.reset();
        add.exec();
        ReadLastPage(db, Stock, ++count);
    }
}

// Every sale of the generated data lies between these two dates.
const QDate EarliestSale(2000, 1, 1);
const QDate LatestSale(2099, 12, 31);

void ProfitByDateOurs(benchmark::State& state) {
    MessageBoxSeam boxes;
    ProfitWindow profit(Window());
    profit.controls().日期框1->setDate(EarliestSale);
    profit.controls().日期框2->setDate(LatestSale);
    for (auto _ : state) {
        profit.ProfitByDate();
        FinishShowing();
    }
}

void ProfitByDateBare(benchmark::State& state) {
    SQLite::Database db = OpenBare();
    const auto day = [](const QDate& date) {
        return std::to_string(date.year() * 10000 + date.month() * 100 + date.day());
    };
    for (auto _ : state)
        benchmark::DoNotOptimize(BareProfit(db,
                                            "bare_day(销售日期) BETWEEN CAST(? AS INTEGER) AND"
                                            " CAST(? AS INTEGER)",
                                            {day(EarliestSale), day(LatestSale)}));
}

// The item of the first sale: sold since the first year, so it has many sales.
Selection FirstSoldItem() {
    SQLite::Database db = OpenBare();
    SQLite::Statement item(db, "SELECT 货号, 货名, 型号 FROM " + Sales + " ORDER BY 序号 LIMIT 1");
    item.executeStep();
    return ProfitItemSelection(QString::fromStdString(item.getColumn(0).getString()),
                               QString::fromStdString(item.getColumn(1).getString()),
                               QString::fromStdString(item.getColumn(2).getString()));
}

void ProfitByItemOurs(benchmark::State& state) {
    const Selection item = FirstSoldItem();
    MessageBoxSeam boxes;
    ProfitWindow profit(Window());
    profit.controls().货号编辑框->setText(item.parameters[0]);
    profit.controls().名称编辑框->setText(item.parameters[1]);
    profit.controls().型号编辑框->setText(item.parameters[2]);
    for (auto _ : state) {
        profit.ProfitByItem();
        FinishShowing();
    }
}

void ProfitByItemBare(benchmark::State& state) {
    const Selection item = FirstSoldItem();
    SQLite::Database db = OpenBare();
    std::vector<std::string> parameters;
    for (const QString& parameter : item.parameters) parameters.push_back(parameter.toStdString());
    for (auto _ : state)
        benchmark::DoNotOptimize(BareProfit(db, item.condition.toStdString(), parameters));
}

// ---- registration and summary ----

// The main window shown, as the program shows it, so that every row that a list fills is
// painted at once; or hidden, which leaves out the painting: the rest is the store's part.
void PresentWindow(bool shown) {
    MainWindow& window = Window();
    if (shown) {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) std::fprintf(stderr, "window not exposed\n");
    } else {
        window.hide();
    }
    QCoreApplication::processEvents();
}

// How an operation is timed.
enum class Timing {
    Painted,    // with the window shown, and also hidden ("unpainted")
    StoreOnly,  // no window takes part
    Process,    // a process of its own, its time as it reports it
};

struct Operation {
    const char* name;
    void (*ours)(benchmark::State&);
    void (*bare)(benchmark::State&);
    double targetMs;   // 0: no target in milliseconds
    bool withinTwice;  // the store's part within twice the bare work
    Timing timing;
};

// The targets: every figure a median at 100,000 stock and 1,000,000 sales under Xvfb.
const Operation Operations[] = {
    {"start to first paint", StartToPaintOurs, StartToPaintEmpty, 100, false, Timing::Process},
    {"start, database part", StartOurs, StartBare, 0, true, Timing::StoreOnly},
    {"page turn", PageTurnOurs, PageTurnBare, 2.5, true, Timing::Painted},
    {"first jump after opening", FirstJumpOurs, FirstJumpBare, 5, true, Timing::Painted},
    {"page read, store only", PageReadOurs, PageTurnBare, 0, true, Timing::StoreOnly},
    {"keystroke (initials)", KeystrokeOurs, KeystrokeBare, 16, true, Timing::Painted},
    {"item-number search", NumberSearchOurs, NumberSearchBare, 2, true, Timing::Painted},
    {"whole stock list", WholeListOurs, WholeListBare, 2, true, Timing::Painted},
    {"sale", SaleOurs, SaleBare, 0, true, Timing::Painted},
    {"item entry", ItemEntryOurs, ItemEntryBare, 0, true, Timing::Painted},
    {"profit by date, all sales", ProfitByDateOurs, ProfitByDateBare, 300, true, Timing::Painted},
    {"profit by item", ProfitByItemOurs, ProfitByItemBare, 0, true, Timing::Painted},
};

constexpr long MemoryTargetMb = 60;
const char* const WindowAloneName = "start: window alone";

void RegisterAll() {
    const auto configure = [](benchmark::internal::Benchmark* b, Timing timing) {
        b->Unit(benchmark::kMillisecond);
        if (timing == Timing::Process)
            b->UseManualTime();
        else
            b->UseRealTime();
    };
    const auto ours = [](void (*run)(benchmark::State&), bool shown) {
        return [run, shown](benchmark::State& state) {
            PresentWindow(shown);
            run(state);
        };
    };
    for (const Operation& op : Operations) {
        const std::string name = op.name;
        configure(benchmark::RegisterBenchmark((name + "/ours").c_str(), ours(op.ours, true)),
                  op.timing);
        if (op.timing == Timing::Painted)
            configure(benchmark::RegisterBenchmark((name + "/ours unpainted").c_str(),
                                                   ours(op.ours, false)),
                      op.timing);
        configure(benchmark::RegisterBenchmark((name + "/bare").c_str(), op.bare), op.timing);
        if (op.ours == StartOurs)
            configure(benchmark::RegisterBenchmark(WindowAloneName, WindowAlone), op.timing);
    }
}

// One line of the summary; -1 where a figure is missing.
struct SummaryRow {
    std::string name;
    double ours = -1;
    double unpainted = -1;
    double bare = -1;
    double targetMs = 0;
    bool withinTwice = false;

    // The store's part against the bare work: unpainted where the window takes part.
    double storeRatio() const { return (unpainted >= 0 ? unpainted : ours) / bare; }
    bool met() const {
        return ours >= 0 && bare > 0 && (targetMs == 0 || ours < targetMs) &&
               (!withinTwice || storeRatio() <= 2);
    }
};

// What a run measured, as the summary file holds it.
struct Summary {
    int stock = 0;
    int sales = 0;
    std::vector<SummaryRow> rows;
    // The parts of the start to the first paint (ms): on the data file and on the empty file.
    std::vector<double> startParts;
    std::vector<double> emptyStartParts;
    long peakAfterStartMb = 0;
    long peakAtEndMb = 0;
    long startedPeakMb = 0;  // the started program at its first paint
};

const char* const StartPartNames[] = {"to main", "application", "look", "main window",
                                      "first paint"};

Summary Summarise(const SummaryReporter& reporter, int stock, int sales, long peakAfterStart) {
    const auto& times = reporter.realMilliseconds();
    const auto timeOf = [&](const std::string& name) {
        const auto it = times.find(name);
        return it == times.end() ? -1.0 : it->second;
    };
    const auto partsOf = [&](const std::string& name, long* peakKb) {
        std::vector<double> parts;
        const auto it = reporter.counters().find(name);
        if (it == reporter.counters().end()) return parts;
        for (const char* part : StartPartNames) {
            const auto value = it->second.find(part);
            parts.push_back(value == it->second.end() ? -1 : value->second);
        }
        if (const auto peak = it->second.find("peak kB"); peak != it->second.end() && peakKb)
            *peakKb = long(peak->second);
        return parts;
    };
    Summary summary;
    summary.stock = stock;
    summary.sales = sales;
    for (const Operation& op : Operations) {
        const std::string name = op.name;
        SummaryRow row{name,
                       timeOf(name + "/ours"),
                       timeOf(name + "/ours unpainted"),
                       timeOf(name + "/bare"),
                       op.targetMs,
                       op.withinTwice};
        if (row.ours < 0 || row.bare < 0) continue;
        // The bare work builds no window: the database part is the start less the window alone
        // (which the variation between runs may make negative at a small size).
        if (op.ours == StartOurs && timeOf(WindowAloneName) >= 0)
            row.ours -= timeOf(WindowAloneName);
        summary.rows.push_back(row);
    }
    long startedPeakKb = 0;
    summary.startParts = partsOf("start to first paint/ours", &startedPeakKb);
    summary.emptyStartParts = partsOf("start to first paint/bare", nullptr);
    summary.startedPeakMb = startedPeakKb / 1024;
    summary.peakAfterStartMb = peakAfterStart;
    summary.peakAtEndMb = PeakResidentMegabytes();
    return summary;
}

std::string Figure(double ms) {
    if (ms < 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, ms < 10 ? "%.3g" : "%.0f", ms);
    return text;
}

void PrintSummary(const Summary& summary, const char* platform) {
    std::printf(
        "\nSummary at %d stock / %d sales, %s: real time per operation in ms (medians with"
        " repetitions);\n\"unpainted\": the window hidden, so without the painting; the start's"
        " bare figure is the same start on an empty file\n",
        summary.stock, summary.sales, platform);
    std::printf("%-26s %10s %10s %10s %7s %7s %9s  %s\n", "operation", "ours", "unpainted", "bare",
                "ratio", "unp.", "target", "met");
    for (const SummaryRow& row : summary.rows) {
        char target[32] = "";
        if (row.targetMs > 0) std::snprintf(target, sizeof target, "< %g", row.targetMs);
        if (row.withinTwice) std::strcat(target, row.targetMs > 0 ? ", 2x" : "2x");
        std::printf("%-26s %10.3f %10s %10.3f %7.2f %7s %9s  %s\n", row.name.c_str(), row.ours,
                    Figure(row.unpainted).c_str(), row.bare, row.ours / row.bare,
                    row.unpainted >= 0 ? Figure(row.unpainted / row.bare).c_str() : "-", target,
                    row.met() ? "yes" : "NO");
    }
    const auto printParts = [](const char* what, const std::vector<double>& parts) {
        if (parts.empty()) return;
        std::printf("%s:", what);
        for (std::size_t i = 0; i < parts.size(); ++i)
            std::printf(" %s %.1f", StartPartNames[i], parts[i]);
        std::printf(" (ms, mean)\n");
    };
    printParts("start to first paint, its parts", summary.startParts);
    printParts("the same on an empty file", summary.emptyStartParts);
    std::printf(
        "peak resident memory: the started program %ld MB at its first paint; this process %ld MB"
        " after start, %ld MB at the end (target < %ld MB: %s)\n",
        summary.startedPeakMb, summary.peakAfterStartMb, summary.peakAtEndMb, MemoryTargetMb,
        summary.peakAtEndMb < MemoryTargetMb ? "yes" : "NO");
}

// The summary as a file of tab-separated lines, for --markdown.
bool WriteSummary(const Summary& summary, const std::string& path) {
    std::ofstream out(path);
    out << "size\t" << summary.stock << '\t' << summary.sales << '\n';
    for (const SummaryRow& row : summary.rows)
        out << "row\t" << row.name << '\t' << row.ours << '\t' << row.unpainted << '\t' << row.bare
            << '\t' << row.targetMs << '\t' << row.withinTwice << '\n';
    const auto writeParts = [&](const char* key, const std::vector<double>& parts) {
        out << key;
        for (double part : parts) out << '\t' << part;
        out << '\n';
    };
    writeParts("start", summary.startParts);
    writeParts("empty start", summary.emptyStartParts);
    out << "memory\t" << summary.startedPeakMb << '\t' << summary.peakAfterStartMb << '\t'
        << summary.peakAtEndMb << '\n';
    return bool(out);
}

bool ReadSummary(const std::string& path, Summary& summary) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::istringstream split(line);
        for (std::string cell; std::getline(split, cell, '\t');) cells.push_back(cell);
        if (cells.empty()) continue;
        const auto number = [&](std::size_t i) {
            return i < cells.size() ? std::stod(cells[i]) : -1;
        };
        const std::string& key = cells[0];
        if (key == "size") {
            summary.stock = int(number(1));
            summary.sales = int(number(2));
        } else if (key == "row" && cells.size() == 7) {
            summary.rows.push_back(
                {cells[1], number(2), number(3), number(4), number(5), cells[6] == "1"});
        } else if (key == "start" || key == "empty start") {
            std::vector<double>& parts =
                key == "start" ? summary.startParts : summary.emptyStartParts;
            for (std::size_t i = 1; i < cells.size(); ++i) parts.push_back(number(i));
        } else if (key == "memory") {
            summary.startedPeakMb = long(number(1));
            summary.peakAfterStartMb = long(number(2));
            summary.peakAtEndMb = long(number(3));
        }
    }
    return !summary.rows.empty();
}

// The README's table of one size: the Xvfb figures, the offscreen ones in brackets.
int PrintMarkdown(const std::string& xvfbPath, const std::string& offscreenPath) {
    Summary xvfb;
    Summary offscreen;
    if (!ReadSummary(xvfbPath, xvfb) || !ReadSummary(offscreenPath, offscreen)) {
        std::fprintf(stderr, "ostrelo-bench: cannot read %s or %s\n", xvfbPath.c_str(),
                     offscreenPath.c_str());
        return 1;
    }
    const auto inOffscreen = [&](const std::string& name) -> const SummaryRow* {
        for (const SummaryRow& row : offscreen.rows)
            if (row.name == name) return &row;
        return nullptr;
    };
    const auto both = [](double x, double o) {
        return o >= 0 ? Figure(x) + " (" + Figure(o) + ")" : Figure(x);
    };
    std::printf("At %d stock and %d sales:\n\n", xvfb.stock, xvfb.sales);
    std::printf(
        "| operation | target | ours: Xvfb (offscreen) | unpainted | bare | ratio | unpainted"
        " / bare | met |\n|---|---|---:|---:|---:|---:|---:|---|\n");
    for (const SummaryRow& row : xvfb.rows) {
        const SummaryRow* other = inOffscreen(row.name);
        std::string target = row.targetMs > 0 ? "< " + Figure(row.targetMs) : "";
        if (row.withinTwice) target += target.empty() ? "2×" : ", 2×";
        const bool process = row.name == "start to first paint";
        const std::string ratio = Figure(row.ours / row.bare);
        const std::string storeRatio = row.withinTwice ? Figure(row.storeRatio()) : "";
        std::printf("| %s | %s | %s | %s | %s | %s | %s | %s |\n", row.name.c_str(), target.c_str(),
                    both(row.ours, other ? other->ours : -1).c_str(), Figure(row.unpainted).c_str(),
                    (process ? both(row.bare, other ? other->bare : -1) : Figure(row.bare)).c_str(),
                    ratio.c_str(), storeRatio.c_str(), row.met() ? "yes" : "**no**");
    }
    std::printf("| peak resident memory | < %ld MB | %ld MB (%ld MB) | | | | | %s |\n",
                MemoryTargetMb, xvfb.peakAtEndMb, offscreen.peakAtEndMb,
                xvfb.peakAtEndMb < MemoryTargetMb ? "yes" : "**no**");
    const auto printParts = [&](const char* what, const std::vector<double>& x,
                                const std::vector<double>& o) {
        if (x.size() != 5) return;
        std::printf("\n%s, in ms (Xvfb, offscreen in brackets):", what);
        for (std::size_t i = 0; i < x.size(); ++i)
            std::printf("%s %s %s", i == 0 ? "" : ";", StartPartNames[i],
                        both(x[i], i < o.size() ? o[i] : -1).c_str());
        std::printf(".\n");
    };
    printParts("\nThe start's parts on this file", xvfb.startParts, offscreen.startParts);
    printParts("The start's parts on the empty file", xvfb.emptyStartParts,
               offscreen.emptyStartParts);
    std::printf(
        "\nPeak resident memory: the benchmark process at its end, after every case (the started"
        " program alone:"
        " %ld MB at its first paint).\n",
        xvfb.startedPeakMb);
    return 0;
}

// Takes --NAME=VALUE out of the arguments.
std::string TakeArgument(int& argc, char** argv, const std::string& name) {
    const std::string flag = "--" + name + "=";
    std::string value;
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind(flag, 0) == 0)
            value = arg.substr(flag.size());
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string markdown = TakeArgument(argc, argv, "markdown");
    if (!markdown.empty()) {
        const std::size_t comma = markdown.find(',');
        if (comma == std::string::npos) {
            std::fprintf(stderr, "usage: ostrelo-bench --markdown=XVFB.tsv,OFFSCREEN.tsv\n");
            return 2;
        }
        return PrintMarkdown(markdown.substr(0, comma), markdown.substr(comma + 1));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString data = QString::fromStdString(TakeArgument(argc, argv, "shop-data"));
    const std::string summaryFile = TakeArgument(argc, argv, "summary-tsv");
    QApplication app(argc, argv);
    // QApplication takes the locale from the environment; the reports of the benchmark library
    // and our summary print their figures with printf, which should write a decimal point.
    std::setlocale(LC_NUMERIC, "C");
    // The program's own look, since it decides what a repaint costs.
    SetUpProgramLook(app);
    benchmark::Initialize(&argc, argv);
    if (data.isEmpty() || !QFile::exists(data)) {
        std::fprintf(stderr,
                     "usage: ostrelo-bench --shop-data=FILE [--summary-tsv=OUT] [benchmark"
                     " flags]\n");
        return 2;
    }
    // The operations write: they work on a copy, and the file stays as it was generated.
    QTemporaryDir work;
    Shop().path = work.filePath(QStringLiteral("销售统计.mdb"));
    Shop().emptyPath = work.filePath(QStringLiteral("空.mdb"));
    if (!work.isValid() || !QFile::copy(data, Shop().path) ||
        !CreateShopDatabase(Shop().emptyPath).isEmpty()) {
        std::fprintf(stderr, "ostrelo-bench: cannot copy %s\n", qPrintable(data));
        return 1;
    }
    int stock = 0;
    int sales = 0;
    {
        SQLite::Database db = OpenBare();
        stock = CountRows(db, Stock);
        sales = CountRows(db, Sales);
    }
    Shop().window = std::make_unique<MainWindow>(Shop().path);
    PresentWindow(true);
    const long peakAfterStart = PeakResidentMegabytes();

    RegisterAll();
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const Summary summary = Summarise(reporter, stock, sales, peakAfterStart);
    PrintSummary(summary, qPrintable(QGuiApplication::platformName()));
    if (!summaryFile.empty() && !WriteSummary(summary, summaryFile))
        std::fprintf(stderr, "ostrelo-bench: cannot write %s\n", summaryFile.c_str());
    Shop().window.reset();
    benchmark::Shutdown();
    return 0;
}
