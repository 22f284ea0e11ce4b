// A program that the robustness tests run as a process of its own: it opens a database file
// through the real main window, opens the other windows from its toolbar and its stock list as
// a user does and drives their handlers, offscreen and with no box shown, and reports on its
// standard output, one line at a time:
//   box <text>    a message box that was asked for (line breaks written as \n)
//   step <name>   the start of a step
//   sold          a sale that was stored and reported as stored
//
//   ShopDriver [--as-nobody] write-everything PATH
//       one item entry, one sale, one change of an item and one deletion;
//   ShopDriver [--as-nobody] [--die-at-change N] sell PATH
//       sales of the item on the stock list's first row, until the process is killed.
// With --as-nobody it first gives up root for the unprivileged user 65534, for whom a
// read-only file is read-only indeed. With --die-at-change N it kills itself with SIGKILL the
// moment the engine has made its N-th change of a record, in the middle of whatever the program
// was storing.

#include <grp.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <SQLiteCpp/Database.h>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <cstdio>
#include <functional>

#include "AddItemWindow.h"
#include "DBConnection.h"
#include "ItemDetailsWindow.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "ModalWindow.h"
#include "RecordSaleWindow.h"
#include "ShopGrid.h"
#include "TestInput.h"
#include "ToolbarEntries.h"
#include "ui_AddItemWindow.h"
#include "ui_ItemDetailsWindow.h"
#include "ui_RecordSaleWindow.h"

namespace {

constexpr gid_t NobodyGroup = 65534;
constexpr uid_t NobodyUser = 65534;

void Report(const QString& line) {
    std::fputs((line + u'\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// Reports the boxes asked for since the last call.
void ReportBoxes(MessageBoxSeam& boxes) {
    for (const MessageBoxSeam::Box& box : boxes.asked())
        Report(QStringLiteral("box ") + QString(box.text).replace(u'\n', QStringLiteral("\\n")));
    boxes.clear();
}

bool BecomeNobody() {
    return setgroups(0, nullptr) == 0 && setgid(NobodyGroup) == 0 && setuid(NobodyUser) == 0;
}

// Counts the record changes made through a connection and dies at the given one.
struct DeathAtChange {
    long long at = 0;
    long long made = 0;
};

void CountChange(void* death, int, const char*, const char*, sqlite3_int64) {
    auto& d = *static_cast<DeathAtChange*>(death);
    if (++d.made == d.at) raise(SIGKILL);
}

template <typename Window>
void WhenOpened(ModalWindowSeam& windows, std::function<void(Window&)> action) {
    windows.whenOpened([action](QDialog& dialog) { action(static_cast<Window&>(dialog)); });
}

// Ends the driver when the window offers no button or row where the step needs one.
void Require(bool found) {
    if (!found) std::_Exit(5);
}

// The sale window on the stock list's first row, with the quantity and amount given.
void Sell(MainWindow& window, ModalWindowSeam& windows, int quantity, const QString& amount) {
    WhenOpened<RecordSaleWindow>(windows, [quantity, amount](RecordSaleWindow& sale) {
        sale.controls().数量编辑框->setText(QString::number(quantity));
        sale.controls().售价编辑框->setText(amount);
        sale.RecordSale();
    });
    Require(DoubleClickRow(window.StockGrid(), 1));
}

void WriteEverything(MainWindow& window, ModalWindowSeam& windows, MessageBoxSeam& boxes) {
    Report(QStringLiteral("step entry"));
    WhenOpened<AddItemWindow>(windows, [](AddItemWindow& entry) {
        Ui::AddItemWindow& ui = entry.controls();
        for (QLineEdit* box : {ui.货号编辑框, ui.名称编辑框, ui.单价编辑框, ui.数量编辑框})
            box->setText(QStringLiteral("9"));
        entry.SaveNewItem();
    });
    Require(ClickToolbarEntry(window, ToolbarEntry::AddItem));
    ReportBoxes(boxes);

    Report(QStringLiteral("step sale"));
    Sell(window, windows, 1, QStringLiteral("15"));
    ReportBoxes(boxes);

    Report(QStringLiteral("step details"));
    window.StockGrid().GridSetCursorCell(1, 0);
    WhenOpened<ItemDetailsWindow>(windows, [](ItemDetailsWindow& details) {
        details.EnableItemEditing();
        details.controls().名称编辑框->setText(QStringLiteral("红茶"));
        details.SaveItemDetails();
    });
    window.OpenItemDetails();
    ReportBoxes(boxes);

    Report(QStringLiteral("step deletion"));
    window.StockGrid().GridSetCursorCell(1, 0);
    boxes.queueAnswer(MessageBoxAnswer::Yes);
    window.DeleteSelectedItems();
    ReportBoxes(boxes);
}

[[noreturn]] void SellUntilKilled(MainWindow& window, ModalWindowSeam& windows,
                                  MessageBoxSeam& boxes) {
    QRandomGenerator& random = *QRandomGenerator::global();
    for (;;) {
        Sell(window, windows, random.bounded(1, 6), QString::number(random.bounded(1, 1000)));
        const bool stored =
            !boxes.asked().empty() && boxes.asked().back().text == QStringLiteral("记录已登记");
        ReportBoxes(boxes);
        if (!stored) std::_Exit(2);
        Report(QStringLiteral("sold"));
    }
}

}  // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (!arguments.isEmpty() && arguments.front() == QStringLiteral("--as-nobody")) {
        if (!BecomeNobody()) return 3;
        arguments.removeFirst();
    }
    DeathAtChange death;
    if (arguments.size() > 1 && arguments.front() == QStringLiteral("--die-at-change")) {
        death.at = arguments[1].toLongLong();
        arguments.remove(0, 2);
    }
    if (arguments.size() != 2) return 4;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    MessageBoxSeam boxes;
    ModalWindowSeam windows;
    MainWindow window(arguments[1]);
    window.show();
    ReportBoxes(boxes);
    if (death.at > 0 && window.Connection().isOpen())
        sqlite3_update_hook(window.Connection().database().getHandle(), CountChange, &death);
    if (arguments[0] == QStringLiteral("write-everything")) {
        WriteEverything(window, windows, boxes);
        return 0;
    }
    if (arguments[0] == QStringLiteral("sell")) SellUntilKilled(window, windows, boxes);
    return 4;
}
