#include "units/unit_store.h"

#include "base/gbk.h"
#include "records/record_size.h"
#include "records/result.h"
#include "records/transaction.h"
#include "units/edit_merge.h"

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

bool UnitStore::tellsAddedNumbers() {
    if (db_.dbmsName() != "ACCESS") return true;  // lastval() answers after an add
    if (!tellsNumbers_) {
        // Asked once, before anything was added: an Access file older than
        // Jet 4.0 refuses the question.
        records::Result r(db_, records::lastRecordNumberStatement(db_.dbmsName()));
        r.first();
        if (!db_.isOpen()) return true;  // the add fails anyway; ask again next time
        tellsNumbers_ = !r.failed();
    }
    return *tellsNumbers_;
}

bool UnitStore::addedNumber(bool told, std::int32_t before, const records::UnitTexts& values, std::int32_t& number) {
    number = 0;  // no answer: the row stays unnumbered
    if (told) {
        records::Result r(db_, records::lastRecordNumberStatement(db_.dbmsName()));
        r.first();
        if (r.failed()) return false;
        if (!r.atEnd()) number = records::recordNumber(r.read(0));
        return true;
    }
    // The units numbered after the highest number before the add: this
    // one, and any unit another program added meanwhile. Only one holding
    // exactly these values is taken for it.
    records::Result r(db_, records::unitsAfterStatement(before));
    const records::UnitColumns columns(r);
    int matches = 0;
    for (r.first(); !r.atEnd(); r.next()) {
        if (r.unitTexts(columns) != values) continue;
        number = records::recordNumber(r.read(columns.id));
        ++matches;
    }
    if (r.failed()) return false;
    if (matches != 1) number = 0;
    return true;
}

SaveOutcome UnitStore::failed() const {
    SaveOutcome o = outcome(Kind::Failed);
    o.failure = db_.lastFailure();
    return o;
}

void UnitStore::transactionComing() {
    if (!db_.commitKeepsResults() && beforeTransaction_) beforeTransaction_();
}

void UnitStore::writeRow(int row, const records::UnitTexts& values) {
    for (std::size_t k = 0; k < values.size(); ++k) rows_.setText(row, static_cast<int>(k), values[k]);
}

// What stops a save before anything is sent: a value too long for its
// column, a unit too large for a record, or no connection; nothing when the
// save may go on. The record's limit is the Access driver's; it holds on the
// server too, since units move between an office's server and Access files.
std::optional<SaveOutcome> UnitStore::refused(const records::UnitTexts& values, const records::UnitTexts* original) {
    SaveOutcome o;
    if ((o.field = firstTooLong(values, &o.limit)) != 0) {
        o.kind = Kind::TooLong;
        return o;
    }
    if (records::recordTooLarge(values, original)) {
        o.kind = Kind::TooLarge;
        o.limit = static_cast<int>(records::kMaxRecordChars);
        return o;
    }
    if (!db_.isOpen()) return failed();
    return std::nullopt;
}

SaveOutcome UnitStore::add(const records::UnitTexts& values) {
    if (auto no = refused(values, nullptr)) return *no;
    SaveOutcome o;
    // The unit and its number come together or not at all: an add the
    // program cannot number is undone, and the user may press again.
    const bool tells = tellsAddedNumbers();
    transactionComing();
    records::Transaction transaction(db_);
    std::int32_t before = 0;
    if (!tells) {
        records::Result highest(db_, records::highestRecordNumberStatement());
        highest.first();
        if (highest.failed()) return failed();
        if (!highest.atEnd()) before = records::recordNumber(highest.read(0));
    }
    if (db_.execute(records::insertStatement(values)) != 1 || !addedNumber(tells, before, values, o.recordNumber) ||
        !transaction.commit())
        return failed();
    o.kind = Kind::Saved;
    o.values = values;
    o.row = rows_.append(o.recordNumber);
    writeRow(o.row, values);
    return o;
}

SaveOutcome UnitStore::update(std::int32_t number, const records::UnitTexts& original,
                              const records::UnitTexts& values) {
    if (auto no = refused(values, &original)) return *no;
    // A unit another program changed after this save read it makes the
    // write fail where the database sees that (SQLSTATE 40001); read again,
    // that change shows.
    SaveOutcome o = updateOnce(number, original, values);
    if (o.kind == Kind::Failed && o.failure.state == "40001") o = updateOnce(number, original, values);
    if (o.kind != Kind::Saved) return o;
    o.recordNumber = number;
    o.row = rows_.find(number);
    if (o.row >= 0) writeRow(o.row, o.values);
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
        if (!stored.ran()) return failed();
        stored.first();
        if (stored.atEnd()) return stored.failed() ? failed() : outcome(Kind::Gone);
        o.current = stored.unitTexts();
    }
    // Someone else's change is never overwritten unseen: it is kept where
    // the user changed nothing, and where both changed a field differently
    // the user decides. The same change made twice is no conflict.
    o.values = values;
    if (o.current != original) {
        EditMerge m = mergeEdit(original, o.current, values);
        if (!m.conflicts.empty()) {
            o.kind = Kind::Changed;
            o.conflicts = std::move(m.conflicts);
            return o;
        }
        o.values = std::move(m.merged);
    }
    if (db_.execute(records::updateStatement(o.values, number)) != 1 || !transaction.commit()) return failed();
    o.kind = Kind::Saved;
    return o;
}

}  // namespace units
