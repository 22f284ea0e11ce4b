/*
 * Puts a finished sale into a record set's pending change, field by field; nothing reaches the
 * file until the set stores that change.
 */
#include "SaleRecord.h"

#include "RecordLayouts.h"
#include "RecordSet.h"

void SaleRecord::write(RecordSet& set) const {
    RecordSetWriteText(set, SalesRecord::Number, number);
    RecordSetWriteText(set, SalesRecord::Name, name);
    RecordSetWriteText(set, SalesRecord::Model, model);
    RecordSetWriteText(set, SalesRecord::UnitPrice, unitPrice);
    // Written as a number, so a quantity of 0 is stored as 0, not Null.
    RecordSetWriteInteger(set, SalesRecord::Quantity, quantity);
    RecordSetWriteText(set, SalesRecord::Amount, amount);
    RecordSetWriteText(set, SalesRecord::Profit, profit);
    RecordSetWriteText(set, SalesRecord::SaleDate, saleDate);
    RecordSetWriteText(set, SalesRecord::Initials, initials);
}
