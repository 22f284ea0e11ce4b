#pragma once

#include <QString>
#include <cstdint>

class RecordSet;

// A sales record as a sale writes it: what it copies of its stock item (number, name, model,
// unit price and initials), the quantity sold, the sale amount as typed, the profit and the
// sale date as texts. The quantity is the integer column, written as an integer.
struct SaleRecord {
    QString number;
    QString name;
    QString unitPrice;
    std::int32_t quantity = 0;
    QString amount;
    QString profit;
    QString saleDate;
    QString initials;
    QString model;

    // Writes every field into the current record of the set; the next RecordSetUpdate or move
    // stores them.
    void write(RecordSet& set) const;
};
