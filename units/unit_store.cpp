#include "units/unit_store.h"

#include "base/gbk.h"
#include "records/result.h"
#include "records/transaction.h"

namespace units {

namespace {

using Kind = SaveOutcome::Kind;

SaveOutcome outcome(Kind kind) {
    SaveOutcome o;
    o.kind = kind;
    return o;
}

}  // namespace

bool UnitStore::knowLimits() {
    if (limitsKnown_) return true;
    // No unit has the number 0: the columns are described, no row is read.
    records::Result r(db_, records::unitStatement(0));
    if (!r.ran()) return false;
    // The remark is long text everywhere: a driver that cannot tell a long
    // column from a short one (PostgreSQL's gives a column of unknown size a
    // default size) does not cut it short.
    for (std::size_t k = 0; k < limits_.size(); ++k)
        limits_[k] = records::kFields[k].maxChars == 0 ? 0 : r.columnChars(r.column(records::kFields[k].name));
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

bool UnitStore::lastRecordNumber(std::int32_t& number) {
    records::Result r(db_, records::lastRecordNumberStatement(db_.dbmsName()));
    r.first();
    if (r.failed()) return false;
    number = r.atEnd() ? 0 : records::recordNumber(r.read(0));  // no answer: the row stays unnumbered
    return true;
}

void UnitStore::transactionComing() {
    if (!db_.commitKeepsResults() && beforeTransaction_) beforeTransaction_();
}

void UnitStore::writeRow(int row, const records::UnitTexts& values) {
    for (std::size_t k = 0; k < values.size(); ++k) rows_.setText(row, static_cast<int>(k), values[k]);
}

// What stops a save before anything is sent: a value too long for its
// column, or no connection; nothing when the save may go on.
std::optional<SaveOutcome> UnitStore::refused(const records::UnitTexts& values) {
    SaveOutcome o;
    if ((o.field = firstTooLong(values, &o.limit)) != 0) {
        o.kind = Kind::TooLong;
        return o;
    }
    if (!db_.isOpen()) return outcome(Kind::Failed);
    return std::nullopt;
}

SaveOutcome UnitStore::add(const records::UnitTexts& values) {
    if (auto no = refused(values)) return *no;
    SaveOutcome o;
    // The unit and its number come together or not at all: an add the
    // program cannot number is undone, and the user may press again.
    transactionComing();
    records::Transaction transaction(db_);
    if (db_.execute(records::insertStatement(values)) != 1 || !lastRecordNumber(o.recordNumber) ||
        !transaction.commit())
        return outcome(Kind::Failed);
    o.kind = Kind::Saved;
    o.row = rows_.append(o.recordNumber);
    writeRow(o.row, values);
    return o;
}

SaveOutcome UnitStore::update(std::int32_t number, const records::UnitTexts& original,
                              const records::UnitTexts& values) {
    if (auto no = refused(values)) return *no;
    // A unit another program changed after this save read it makes the
    // write fail where the database sees that (SQLSTATE 40001); read again,
    // that change shows.
    SaveOutcome o = updateOnce(number, original, values);
    if (o.kind == Kind::Failed && db_.lastFailure() == "40001") o = updateOnce(number, original, values);
    if (o.kind != Kind::Saved) return o;
    o.recordNumber = number;
    o.row = rows_.find(number);
    if (o.row >= 0) writeRow(o.row, values);
    return o;
}

bool UnitStore::remove(std::int32_t number) {
    if (!db_.isOpen()) return false;
    transactionComing();
    return db_.execute(records::deleteStatement(number)) == 1;
}

SaveOutcome UnitStore::updateOnce(std::int32_t number, const records::UnitTexts& original,
                                  const records::UnitTexts& values) {
    SaveOutcome o;
    transactionComing();
    records::Transaction transaction(db_);
    {
        records::Result stored(db_, records::unitStatement(number));
        if (!stored.ran()) return outcome(Kind::Failed);
        stored.first();
        if (stored.atEnd()) return outcome(stored.failed() ? Kind::Failed : Kind::Gone);
        o.current = stored.unitTexts();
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
    return o;
}

}  // namespace units
