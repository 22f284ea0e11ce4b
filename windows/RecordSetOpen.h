#pragma once

#include <QString>

#include "RecordSet.h"

// The opens that the handlers call: the store's open of a table by name or of a selection with
// its parameter values, and on failure a message box with the reason (title "错误", OK alone, no
// owner window). The set then stays closed and counts -1 records.
bool RecordSetOpen(RecordSet& set, const QString& table);
bool RecordSetOpen(RecordSet& set, const Selection& selection);
