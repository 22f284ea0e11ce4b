// ostrelo-bench-data PATH STOCK SALES: writes a new shop database file with STOCK stock items and
// SALES sales of them, for the benchmark.
#include <QCoreApplication>
#include <QTextStream>

#include "GenerateShopData.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    bool stockOk = false;
    bool salesOk = false;
    const int stock = args.size() == 4 ? args[2].toInt(&stockOk) : 0;
    const int sales = args.size() == 4 ? args[3].toInt(&salesOk) : 0;
    if (!stockOk || !salesOk || stock < 0 || sales < 0) {
        err << "用法: ostrelo-bench-data PATH STOCK SALES\n";
        return 2;
    }
    const QString failure = GenerateShopData(args[1], stock, sales);
    if (!failure.isEmpty()) {
        err << "ostrelo-bench-data: " << failure << "\n";
        return 1;
    }
    return 0;
}
