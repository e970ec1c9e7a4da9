#include "ui/main/unit_store.h"

#include "base/gbk.h"
#include "records/result.h"

namespace ui {

namespace {

using Kind = SaveOutcome::Kind;

SaveOutcome outcome(Kind kind) {
    SaveOutcome o;
    o.kind = kind;
    return o;
}

// Auto-commit off for the lifetime of the object, where the database allows
// it; what was not committed is rolled back.
class Transaction {
public:
    explicit Transaction(records::Connection& db) : db_(db), on_(db.setAutoCommit(false)) {}
    ~Transaction() {
        if (!on_) return;
        if (!done_) db_.rollback();
        db_.setAutoCommit(true);
    }
    bool commit() {
        done_ = true;
        return !on_ || db_.commit();
    }

private:
    records::Connection& db_;
    bool on_;
    bool done_ = false;
};

}  // namespace

bool UnitStore::knowLimits() {
    if (limitsKnown_) return true;
    // No unit has the number 0: the columns are described, no row is read.
    records::Result r(db_, records::unitStatement(0));
    if (!r.ran()) return false;
    for (std::size_t k = 0; k < limits_.size(); ++k) limits_[k] = r.columnChars(r.column(records::kFields[k].name));
    limitsKnown_ = true;
    return true;
}

int UnitStore::firstTooLong(const records::UnitTexts& values, int* limit) {
    if (!knowLimits()) return 0;  // the save itself will say what is wrong
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (limits_[k] > 0 && base::gbkCharCount(values[k]) > static_cast<std::size_t>(limits_[k])) {
            if (limit) *limit = limits_[k];
            return static_cast<int>(k) + 1;
        }
    }
    return 0;
}

std::int32_t UnitStore::lastRecordNumber() {
    records::Result r(db_, records::kLastRecordNumberStatement);
    r.first();
    return r.atEnd() ? 0 : records::recordNumber(r.read(0));
}

void UnitStore::writeRow(int row, const records::UnitTexts& values) {
    for (std::size_t k = 0; k < values.size(); ++k) rows_.setText(row, static_cast<int>(k), values[k]);
}

SaveOutcome UnitStore::add(const records::UnitTexts& values) {
    SaveOutcome o;
    if ((o.field = firstTooLong(values, &o.limit)) != 0) {
        o.kind = Kind::TooLong;
        return o;
    }
    if (db_.execute(records::insertStatement(values)) != 1) return outcome(Kind::Failed);
    o.kind = Kind::Saved;
    o.recordNumber = lastRecordNumber();
    o.row = rows_.append(o.recordNumber);
    writeRow(o.row, values);
    return o;
}

SaveOutcome UnitStore::update(std::int32_t number, const records::UnitTexts& original,
                              const records::UnitTexts& values) {
    SaveOutcome o;
    if ((o.field = firstTooLong(values, &o.limit)) != 0) {
        o.kind = Kind::TooLong;
        return o;
    }
    if (!db_.isOpen()) return outcome(Kind::Failed);
    Transaction transaction(db_);
    {
        records::Result stored(db_, records::unitStatement(number));
        if (!stored.ran()) return outcome(Kind::Failed);
        stored.first();
        if (stored.atEnd()) return outcome(Kind::Gone);
        std::string scratch;
        for (std::size_t k = 0; k < o.current.size(); ++k)
            o.current[k] = std::string(stored.text(stored.column(records::kFields[k].name), scratch));
    }
    // Someone else's change is never overwritten unseen; the same change
    // made twice is no conflict.
    if (o.current != original && o.current != values) {
        o.kind = Kind::Changed;
        return o;
    }
    if (db_.execute(records::updateStatement(values, number)) != 1 || !transaction.commit())
        return outcome(Kind::Failed);
    o.kind = Kind::Saved;
    o.recordNumber = number;
    o.row = rows_.find(number);
    if (o.row >= 0) writeRow(o.row, values);
    return o;
}

}  // namespace ui
