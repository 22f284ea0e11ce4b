// ostrelo-newdb PATH: creates an empty shop database file from the schema.
#include <QCoreApplication>
#include <QTextStream>

#include "ShopSchema.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "用法: ostrelo-newdb PATH\n";
        return 2;
    }
    const QString failure = CreateShopDatabase(args[1]);
    if (!failure.isEmpty()) {
        err << "ostrelo-newdb: " << failure << "\n";
        return 1;
    }
    return 0;
}
