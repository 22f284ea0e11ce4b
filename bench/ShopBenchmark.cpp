// ostrelo-bench --shop-data=FILE [Google Benchmark flags]
//
// Times the program's own operations, driven through the real main window and the real windows,
// on a copy of FILE (a file written by ostrelo-bench-data), each beside the bare SQLite work
// that gives the same result (the same queries through SQLiteCpp alone, rows read and
// discarded). Prints Google Benchmark's report, then a summary with the ratio ours / bare of
// each operation, its target, and the peak resident memory of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>

#include "AddItemWindow.h"
#include "Conversions.h"
#include "EventHooks.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "ProfitWindow.h"
#include "ProgramLook.h"
#include "RecordSaleWindow.h"
#include "Selections.h"
#include "ShopFunctions.h"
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

// What the benchmarks share: the working copy of the data file and the main window on it.
struct BenchShop {
    QString path;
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

SQLite::Database OpenBare() {
    SQLite::Database db(Shop().path.toStdString(), SQLite::OPEN_READWRITE);
    RegisterShopFunctions(db);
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

// A profit query: the selected sales' profits added up, and the last page of the selection.
double BareProfit(SQLite::Database& db, const Selection& selection) {
    SQLite::Statement profits(db, "SELECT 序号, 利润 FROM " + Sales + " WHERE " +
                                      selection.condition.toStdString() + " ORDER BY 序号");
    BindParameters(profits, selection);
    std::deque<std::int64_t> last;
    int count = 0;
    double sum = 0;
    while (profits.executeStep()) {
        last.push_back(profits.getColumn(0).getInt64());
        if (int(last.size()) > PageRows) last.pop_front();
        ++count;
        const SQLite::Column profit = profits.getColumn(1);
        sum += ToNumber(QString::fromUtf8(profit.getText(), profit.getBytes()));
    }
    while (int(last.size()) > LastPageRows(count)) last.pop_front();
    ReadRowsByKey(db, Sales, last);
    return sum;
}

std::int64_t KeyAt(SQLite::Database& db, const std::string& table, int position) {
    SQLite::Statement key(db, "SELECT 序号 FROM " + table + " ORDER BY 序号 LIMIT 1 OFFSET ?");
    key.bind(1, position);
    return key.executeStep() ? key.getColumn(0).getInt64() : -1;
}

// ---- the operations, ours and bare ----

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

void StartBare(benchmark::State& state) {
    for (auto _ : state) {
        SQLite::Database db = OpenBare();
        for (const std::string& table : {Stock, Sales})
            ReadLastPage(db, table, CountRows(db, table));
    }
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
        toFirst = !toFirst;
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
            for (const int field : {0, 1, 7, 3}) benchmark::DoNotOptimize(stock.readText(field));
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
    for (auto _ : state) box->setText(InitialsTyped[key++ % 2]);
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
    for (auto _ : state) Window().SearchStockByNumber(KeyEnter);
}

void NumberSearchBare(benchmark::State& state) {
    const QString number = MiddleItemNumber();
    SQLite::Database db = OpenBare();
    for (auto _ : state) benchmark::DoNotOptimize(BareSelection(db, StockNumberSelection(number)));
}

void WholeListOurs(benchmark::State& state) {
    for (auto _ : state) Window().ShowStockList();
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
        state.PauseTiming();
        sale.reset();
        boxes.clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void SaleBare(benchmark::State& state) {
    SQLite::Database db = OpenBare();
    const std::int64_t item = KeyAt(db, Stock, (CountRows(db, Stock) - 1) / PageRows * PageRows);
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
        lower.bind(2,
                   ToText(ToNumber(QString::fromStdString(price)) * (quantity - 1)).toStdString());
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
        ReadLastPage(db, Stock, CountRows(db, Stock));
        ReadLastPage(db, Sales, CountRows(db, Sales));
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
    for (auto _ : state) entry.SaveNewItem();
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
    for (auto _ : state) profit.ProfitByDate();
}

void ProfitByDateBare(benchmark::State& state) {
    SQLite::Database db = OpenBare();
    for (auto _ : state)
        benchmark::DoNotOptimize(BareProfit(db, ProfitDateSelection(EarliestSale, LatestSale)));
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
    for (auto _ : state) profit.ProfitByItem();
}

void ProfitByItemBare(benchmark::State& state) {
    const Selection item = FirstSoldItem();
    SQLite::Database db = OpenBare();
    for (auto _ : state) benchmark::DoNotOptimize(BareProfit(db, item));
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

struct Operation {
    const char* name;
    void (*ours)(benchmark::State&);
    void (*bare)(benchmark::State&);
    double targetMs;     // 0: only the ratio has a target
    bool alsoUnpainted;  // also timed with the window hidden
};

const Operation Operations[] = {
    {"start", StartOurs, StartBare, 1500, false},
    {"page turn", PageTurnOurs, PageTurnBare, 5, true},
    {"page read, store only", PageReadOurs, PageTurnBare, 0, false},
    {"keystroke (initials)", KeystrokeOurs, KeystrokeBare, 50, true},
    {"item-number search", NumberSearchOurs, NumberSearchBare, 0, true},
    {"whole stock list", WholeListOurs, WholeListBare, 0, true},
    {"sale", SaleOurs, SaleBare, 0, true},
    {"item entry", ItemEntryOurs, ItemEntryBare, 0, true},
    {"profit by date, all sales", ProfitByDateOurs, ProfitByDateBare, 1000, false},
    {"profit by item", ProfitByItemOurs, ProfitByItemBare, 0, false},
};

const char* const WindowAloneName = "start: window alone";

void RegisterAll() {
    const auto configure = [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMillisecond)->UseRealTime();
    };
    const auto ours = [](void (*run)(benchmark::State&), bool shown) {
        return [run, shown](benchmark::State& state) {
            PresentWindow(shown);
            run(state);
        };
    };
    for (const Operation& op : Operations) {
        const std::string name = op.name;
        configure(benchmark::RegisterBenchmark((name + "/ours").c_str(), ours(op.ours, true)));
        if (op.alsoUnpainted)
            configure(benchmark::RegisterBenchmark((name + "/ours unpainted").c_str(),
                                                   ours(op.ours, false)));
        configure(benchmark::RegisterBenchmark((name + "/bare").c_str(), op.bare));
        if (op.ours == StartOurs)
            configure(benchmark::RegisterBenchmark(WindowAloneName, WindowAlone));
    }
}

void PrintSummary(const SummaryReporter& reporter, int stock, int sales, long peakAfterStart) {
    const auto& times = reporter.realMilliseconds();
    const auto timeOf = [&](const std::string& name) {
        const auto it = times.find(name);
        return it == times.end() ? -1.0 : it->second;
    };
    std::printf(
        "\nSummary at %d stock / %d sales: real time per operation in ms; \"unpainted\":"
        " the window hidden,\nso without the repaint of each row that a list fills\n",
        stock, sales);
    std::printf("%-26s %10s %10s %10s %7s %7s %12s  %s\n", "operation", "ours", "unpainted", "bare",
                "ratio", "unp.", "target", "met");
    for (const Operation& op : Operations) {
        const std::string name = op.name;
        const double ours = timeOf(name + "/ours");
        const double unpainted = timeOf(name + "/ours unpainted");
        const double bare = timeOf(name + "/bare");
        if (ours < 0 || bare < 0) continue;
        // The start's ratio is that of its database part: the bare work builds no window.
        const double alone = op.ours == StartOurs ? timeOf(WindowAloneName) : -1;
        const double ratio = alone >= 0 ? (ours - alone) / bare : ours / bare;
        const bool met = ratio <= 2 && (op.targetMs == 0 || ours < op.targetMs);
        char target[32] = "2x";
        if (op.targetMs > 0) std::snprintf(target, sizeof target, "2x, < %g", op.targetMs);
        char unpaintedText[16] = "-";
        char unpaintedRatio[16] = "-";
        if (unpainted >= 0) {
            std::snprintf(unpaintedText, sizeof unpaintedText, "%.3f", unpainted);
            std::snprintf(unpaintedRatio, sizeof unpaintedRatio, "%.2f", unpainted / bare);
        }
        std::printf("%-26s %10.3f %10s %10.3f %7.2f %7s %12s  %s\n", op.name, ours, unpaintedText,
                    bare, ours / bare, unpaintedRatio, target, met ? "yes" : "NO");
    }
    const double alone = timeOf(WindowAloneName);
    const double start = timeOf("start/ours");
    const double startBare = timeOf("start/bare");
    if (alone >= 0 && start >= 0 && startBare >= 0)
        std::printf("%-26s %10.3f %10s %10.3f %7.2f   (start less the window alone)\n",
                    "start: database part", start - alone, "", startBare,
                    (start - alone) / startBare);
    if (alone >= 0) std::printf("%-26s %10.3f\n", WindowAloneName, alone);
    const long peak = PeakResidentMegabytes();
    std::printf(
        "peak resident memory: %ld MB after start, %ld MB at the end (target < 300 MB: %s)\n",
        peakAfterStart, peak, peak < 300 ? "yes" : "NO");
}

// Takes --shop-data=FILE out of the arguments.
QString TakeDataArgument(int& argc, char** argv) {
    const std::string flag = "--shop-data=";
    QString data;
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind(flag, 0) == 0)
            data = QString::fromStdString(arg.substr(flag.size()));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return data;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString data = TakeDataArgument(argc, argv);
    QApplication app(argc, argv);
    // QApplication takes the locale from the environment; the reports of the benchmark library
    // and our summary print their figures with printf, which should write a decimal point.
    std::setlocale(LC_NUMERIC, "C");
    // The program's own look, since it decides what a repaint costs.
    SetUpProgramLook(app);
    benchmark::Initialize(&argc, argv);
    if (data.isEmpty() || !QFile::exists(data)) {
        std::fprintf(stderr, "usage: ostrelo-bench --shop-data=FILE [benchmark flags]\n");
        return 2;
    }
    // The operations write: they work on a copy, and the file stays as it was generated.
    QTemporaryDir work;
    Shop().path = work.filePath(QStringLiteral("销售统计.mdb"));
    if (!work.isValid() || !QFile::copy(data, Shop().path)) {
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
    PrintSummary(reporter, stock, sales, peakAfterStart);
    Shop().window.reset();
    benchmark::Shutdown();
    return 0;
}
