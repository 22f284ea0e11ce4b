#pragma once

#include <QDate>
#include <QString>

#include "RecordSet.h"

// The selections that the lists and the profit queries open their record sets on. Every box
// text is a bound parameter matched as plain characters: quotes, % and _ match themselves.

// Stock or sales records whose item number equals the text.
Selection StockNumberSelection(const QString& number);
Selection SalesNumberSelection(const QString& number);
// Records whose initials contain the text; empty initials count as the empty text, so an empty
// box selects every record.
Selection StockInitialsSelection(const QString& initials);
Selection SalesInitialsSelection(const QString& initials);
// Sales records whose item number, item name and model contain the three texts; a Null column
// counts as the empty text, so an empty text matches every record.
Selection ProfitItemSelection(const QString& number, const QString& name, const QString& model);
// Sales records whose sale date falls between the two dates, both included. The date texts are
// compared as dates; a text that is no date never falls between them, and a from-date after
// the to-date selects nothing.
Selection ProfitDateSelection(const QDate& from, const QDate& to);
