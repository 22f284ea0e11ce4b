#pragma once

#include <QString>

class RecordSet;

// A stock record as the windows show and enter it, every field as its text. The quantity is the
// integer column: a read gives the text that the set renders of it (empty for Null), a write
// gives it a text, which the set stores as the integer the text spells. The initials are not
// held: a write gives the record the initials of the name it writes.
struct StockItem {
    QString number;
    QString name;
    QString unitPrice;
    QString quantity;
    QString totalValue;
    QString entryDate;
    QString model;

    // Reads every field but the initials of the current record of the set, in this order:
    // number, name, model, unit price, quantity, total value, entry date.
    static StockItem read(RecordSet& set);
    // Writes every field, and the NameInitials of the name, into the current record of the set
    // or the one begun by RecordSetAddNew; the next RecordSetUpdate or move stores them.
    void write(RecordSet& set) const;
};
