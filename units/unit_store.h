// Changing the stored units: the add's insert, the edit's update and the
// delete, the new unit's record number, and the list rows written back.
// Plain logic over the connection and the rows model, so the forms need no
// window to save.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "records/connection.h"
#include "records/sql_text.h"
#include "units/record_rows.h"

namespace units {

// What became of a save.
struct SaveOutcome {
    enum class Kind {
        Saved,    // stored, and the rows show it
        TooLong,  // `field` holds more characters than its column: nothing was sent
        // The fields together hold more characters than a record of the
        // Access driver takes (`limit`); nothing was sent.
        TooLarge,
        Gone,  // the unit to change is stored no more (deleted meanwhile)
        // Someone else changed fields the user changed too, to other values:
        // `current` holds what is stored, `conflicts` those fields.
        Changed,
        Failed,  // the database refused, or the connection is closed: `failure` says why
    };
    Kind kind = Kind::Failed;
    int field = 0;  // TooLong: the field's number, 1 to 71
    int limit = 0;  // TooLong: the characters its column holds; TooLarge: those of a record
    std::int32_t recordNumber = 0;  // Saved: the unit's record number; 0 after an add the database did not number
    int row = -1;                   // Saved: the row showing the unit, -1 when the rows do not show it
    // Saved: what is stored now; an edit's with the changes someone else
    // made meanwhile to fields the user left alone.
    records::UnitTexts values;
    records::UnitTexts current;  // Changed
    std::vector<int> conflicts;  // Changed: field numbers, 1 to 71
    records::Failure failure;    // Failed
};

class UnitStore {
public:
    UnitStore(records::Connection& db, RecordRows& rows) : db_(db), rows_(rows) {}

    // Inserts a new unit and appends its row, numbered as the database numbered it.
    SaveOutcome add(const records::UnitTexts& values);
    // Changes unit `number` from `original` (the values the form started
    // from) to `values`. Fields someone else changed meanwhile that the
    // user left alone keep their change; fields both changed to different
    // values make it Changed, and nothing is written. The unit's row,
    // wherever it stands now, takes what was stored. Read, compare and
    // write are one transaction where the database has them.
    SaveOutcome update(std::int32_t number, const records::UnitTexts& original, const records::UnitTexts& values);
    // Deletes unit `number`; true also when no unit has that number. The
    // rows are left as they are: the caller lists the units again.
    bool remove(std::int32_t number);

    // The first field longer than its column, as the database describes the
    // columns (0 when all fit); `limit` gets that column's size.
    int firstTooLong(const records::UnitTexts& values, int* limit);

    // Called before a change's commit (a save's transaction, a delete) when
    // it would close the connection's open results: whatever still reads
    // rows from one (a search listing as it goes) stops there rather than
    // lose its cursor.
    void setBeforeTransaction(std::function<void()> f) { beforeTransaction_ = std::move(f); }

private:
    void transactionComing();
    // A Failed outcome, with the connection's last failure.
    SaveOutcome failed() const;
    // `original`: what an edit started from, which it may keep however large.
    std::optional<SaveOutcome> refused(const records::UnitTexts& values, const records::UnitTexts* original);
    bool knowLimits();
    // Whether the database tells the number it gave the unit this
    // connection added last (not an Access file older than Jet 4.0).
    bool tellsAddedNumbers();
    // The number the database gave the unit this connection added last,
    // `values`: as the database tells it (`told`), or else the one unit
    // holding them among those numbered after `before`; 0 when it cannot be
    // told; false when a question failed.
    bool addedNumber(bool told, std::int32_t before, const records::UnitTexts& values, std::int32_t& number);
    // One read, compare and write, in one transaction.
    SaveOutcome updateOnce(std::int32_t number, const records::UnitTexts& original, const records::UnitTexts& values);
    void writeRow(int row, const records::UnitTexts& values);

    records::Connection& db_;
    RecordRows& rows_;
    std::function<void()> beforeTransaction_;
    bool limitsKnown_ = false;
    std::optional<bool> tellsNumbers_;
    std::array<int, records::kFieldCount> limits_{};  // 0: no limit
};

// What a record form saves through, provided by the window that lists the
// units for as long as it exists.
class SaveTarget {
public:
    virtual ~SaveTarget() = default;
    virtual UnitStore& store() = 0;
    // The list shows its rows again after a save changed them.
    virtual void rowsChanged() = 0;
    virtual void setCountText(const std::string& text) = 0;
    // Why saves must wait now (another piece of work writes through the same
    // connection); empty when they may go.
    virtual std::string savesHeld() const { return {}; }
};

}  // namespace units
