/*
 * Inspects a database file through SQLite or as raw bytes, pastes by way of the application's
 * clipboard, and builds the driver's path from the running program's own folder.
 */
#include "FaultChecks.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QTest>

QString IntegrityCheck(const QString& path) {
    try {
        // Without the create flag a missing file is an error, not a new empty database that would
        // pass.
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
        SQLite::Statement check(db, "PRAGMA integrity_check");
        QStringList report;
        while (check.executeStep()) report << QString::fromUtf8(check.getColumn(0).getText());
        return report.join(u'\n');
    } catch (const std::exception& e) {
        // The error's text becomes the report, so a comparison with "ok" fails and shows the
        // cause.
        return QString::fromUtf8(e.what());
    }
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Paste(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

QString DriverPath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/tests_robustness_driver");
}
