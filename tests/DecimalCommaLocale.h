#pragma once

#include <QLocale>
#include <QString>
#include <string>

// Switches the whole process to de_DE.UTF-8, a locale whose numbers have a decimal comma, for
// as long as it lives: the C library's locale (as Qt's application object sets it from LANG)
// and Qt's default locale. The locale is compiled once per process with localedef into a
// temporary folder that LOCPATH points to, so the machine need not have it installed.
class DecimalCommaLocale {
public:
    DecimalCommaLocale();
    ~DecimalCommaLocale();
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    // Empty when the process runs under the locale; otherwise why it could not be switched to.
    const QString& failure() const { return failure_; }

private:
    QString failure_;
    std::string previousLocale_;
    QByteArray previousLocPath_;
    bool hadLocPath_ = false;
    QLocale previousDefault_;
};
