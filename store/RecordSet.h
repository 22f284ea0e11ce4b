#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <vector>

#include "DBConnection.h"
#include "FieldBlockCache.h"
#include "RecordKeys.h"

// A selection of the records of one table: a condition over named columns, written with `?`
// for each parameter; the parameter values are always bound, never spliced into the SQL.
struct Selection {
    QString table;
    QString condition;
    std::vector<QString> parameters;
};

// A record set over one table or one selection of it: a snapshot of the records' keys in
// insertion order, taken when it is opened (of a whole table, its count then, the keys of those
// records being read from the last one down as they are asked for), with fields read from the
// file as they are asked for. It has a current record (or none) and a pending change of that
// record, or of a record begun by RecordSetAddNew, which is stored by RecordSetUpdate, by the
// next move or by the next RecordSetAddNew. Records that the set adds, changes or deletes itself
// are seen in it at once.
//
// The store operations are the RecordSet… functions, declared below as the set's friends, by the
// names the program's handlers use; each returns a success flag.
class RecordSet {
public:
    RecordSet() = default;
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;

    // Binds the set to a connection, before its first open. Always true.
    friend bool RecordSetSetConnection(RecordSet& set, DBConnection& connection);

    // Opens on a whole table or on a selection, closing the set first; the first record is
    // current. A failure leaves the set closed and says why in lastError; the store shows
    // nothing (the windows' RecordSetOpen does).
    bool openTable(const QString& table);
    bool openSelection(const Selection& selection);
    // Opens the set again on the source it was last opened on.
    bool reopen();
    // A pending change is dropped. Always true.
    friend bool RecordSetClose(RecordSet& set);

    bool isOpen() const { return open_; }
    // -1 when the set is not open.
    friend int RecordSetRecordCount(const RecordSet& set);
    // The position of the current record, -1 when there is none.
    int currentPosition() const { return current_; }

    // Each move stores the pending change first and gives false when that fails. A move to no
    // record of the set leaves none current and gives false. After a read that gave up waiting
    // for another program's lock, reads of fields not yet held give Null at once, until a move
    // other than RecordSetMoveNext (a page fill thus waits once, not once for every field).
    friend bool RecordSetMoveTo(RecordSet& set, int position);
    friend bool RecordSetMoveFirst(RecordSet& set);
    friend bool RecordSetMoveLast(RecordSet& set);
    // With no current record nothing changes.
    friend bool RecordSetMoveNext(RecordSet& set);

    // The field rendered as text; empty for Null, no current record, no such field or a closed
    // set. Always true.
    friend bool RecordSetReadText(RecordSet& set, int field, QString& text);
    // Only the integer column: Null and no current record give 0. Any other column of an open
    // set leaves `value` as it was and gives false; a read that fails otherwise (a set that is
    // not open, no such field) gives 0 and false.
    friend bool RecordSetReadInteger(RecordSet& set, int field, std::int32_t& value);
    // Pending writes of the current record or the one begun by RecordSetAddNew. An empty text
    // writes Null; a text written into the integer column writes the integer it spells.
    friend bool RecordSetWriteText(RecordSet& set, int field, const QString& text);
    // Only the integer column.
    friend bool RecordSetWriteInteger(RecordSet& set, int field, std::int32_t value);

    // Stores the pending change, then begins a new record, all Null; once stored it is the
    // last record of the set.
    friend bool RecordSetAddNew(RecordSet& set);
    // Stores the pending change; on failure lastError says why and the change is dropped.
    friend bool RecordSetUpdate(RecordSet& set);
    // Deletes the current record from the table and the set: the records after it stand one
    // position lower, none is current and a pending change is dropped.
    friend bool RecordSetDelete(RecordSet& set);

    // What the file holds of the current record when it is read again.
    enum class FileState { Held, Gone, Unreadable };
    // Reads the current record again from the file, past whatever the set holds from earlier
    // reads, so that the reads of it that follow give what the file holds now (a pending write
    // still reads as written). Another program's change is seen only so: inside a transaction
    // that holds the file's write lock, nothing can change the record until the transaction
    // ends. Gone: the file no longer holds it (it reads as Null) or no record is current.
    // Unreadable: lastError says why.
    FileState rereadCurrent();

    // What the last failed operation of this set was, and why; empty after a success.
    const QString& lastError() const { return lastError_; }

private:
    struct Column {
        QString name;
        bool isInteger;
    };
    using FieldChanges = std::map<int, FieldValue>;

    bool open(const Selection& source);
    bool loadColumns(const QString& table);
    bool storePending();
    // Throw what the engine throws.
    void insertRecord(const FieldChanges& fields);
    void updateCurrent(const FieldChanges& changes);
    bool hasRecord() const { return adding_ || current_ >= 0; }
    bool isIntegerField(int field) const;
    const FieldValue* fieldValue(int field);
    void fail(const QString& error) { lastError_ = error; }
    QString quotedTable() const;
    // The column that keeps the insertion order (rowid when the table declares none).
    QString quotedKey() const;

    // A whole table: its keys as a run when it has no gaps, else unread, to be read as
    // positions are asked for: from the last record down (a list opens on its last page), or
    // from the first one up when that reads fewer (a jump to the first page).
    bool readTableKeys(const QString& key);
    // Reads the keys of the positions from first to last that have none yet.
    void readKeys(int first, int last);
    void readKeysDownTo(int position);
    // False, with nothing read, when the table no longer starts as it did when the set opened.
    bool readKeysUp(std::size_t wanted);

    DBConnection* connection_ = nullptr;
    bool open_ = false;
    Selection source_;
    std::vector<Column> columns_;
    QString keyColumn_;
    RecordKeys keys_;
    // The keys of the table below this one have not been read from the end yet.
    std::int64_t keysReadDownTo_ = 0;
    // The greatest key that the set has held on its table, kept when it is reopened. A new
    // record gets a key above it, so that the key of a record deleted since, which another copy
    // of the program on the same file may still hold in its snapshot, is not given to another
    // record (the engine would give the greatest key again once its record is deleted).
    std::int64_t greatestKeyHeld_ = 0;
    // The least key of the table when the set was opened on it.
    std::int64_t firstKeyAtOpen_ = 0;
    int current_ = -1;
    bool adding_ = false;
    FieldChanges pending_;
    QString lastError_;
    // The fields read from the file.
    FieldBlockCache blocks_{keys_, [this](int first, int last) { readKeys(first, last); }};
};
