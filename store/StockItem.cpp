/*
 * Carries a stock record between a record set and plain texts. Reading takes the current record;
 * writing only fills the set's pending change. The initials go one way, derived from the name on
 * writing.
 */
#include "StockItem.h"

#include "NameInitials.h"
#include "RecordLayouts.h"
#include "RecordSet.h"

StockItem StockItem::read(RecordSet& set) {
    // With no current record every text comes out empty.
    StockItem item;
    RecordSetReadText(set, StockRecord::Number, item.number);
    RecordSetReadText(set, StockRecord::Name, item.name);
    RecordSetReadText(set, StockRecord::Model, item.model);
    RecordSetReadText(set, StockRecord::UnitPrice, item.unitPrice);
    RecordSetReadText(set, StockRecord::Quantity, item.quantity);
    RecordSetReadText(set, StockRecord::Total, item.totalValue);
    RecordSetReadText(set, StockRecord::EntryDate, item.entryDate);
    return item;
}

void StockItem::write(RecordSet& set) const {
    RecordSetWriteText(set, StockRecord::Number, number);
    RecordSetWriteText(set, StockRecord::Name, name);
    RecordSetWriteText(set, StockRecord::UnitPrice, unitPrice);
    // An empty quantity is stored as Null, not 0, and reads back empty.
    RecordSetWriteText(set, StockRecord::Quantity, quantity);
    RecordSetWriteText(set, StockRecord::Total, totalValue);
    RecordSetWriteText(set, StockRecord::EntryDate, entryDate);
    // Derived again on every write, so a changed name cannot keep its old initials.
    RecordSetWriteText(set, StockRecord::Initials, NameInitials(name));
    RecordSetWriteText(set, StockRecord::Model, model);
}
