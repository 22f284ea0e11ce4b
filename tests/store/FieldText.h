#pragma once

#include <QString>

#include "RecordSet.h"

// The text that RecordSetReadText gives of a field of the set's current record.
inline QString FieldText(RecordSet& set, int field) {
    QString text;
    RecordSetReadText(set, field, text);
    return text;
}
