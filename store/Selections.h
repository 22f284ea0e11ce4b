#pragma once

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
