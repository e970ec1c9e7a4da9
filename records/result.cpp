#include "records/result.h"

#include <utility>

namespace records {

Result::Result(Connection& db, const std::string& statement, const Params& params)
    : db_(&db), rows_(db.openResult(statement, params)) {
    if (rows_) return;
    failure_ = db.lastFailure();
    if (failure_.empty()) failure_.state = "HY000";  // an empty statement
}

Result& Result::operator=(Result&& o) noexcept {
    if (this != &o) {
        close();
        db_ = o.db_;
        rows_ = std::move(o.rows_);
        failure_ = std::move(o.failure_);
    }
    return *this;
}

void Result::close() {
    if (!rows_) return;
    if (!rows_->ended()) db_->forget(rows_.get());  // an ended one the connection forgot already
    rows_.reset();
}

void Result::step(void (ResultSet::*move)()) {
    if (!rows_ || rows_->ended()) return;
    const bool failedBefore = rows_->failed();
    (rows_.get()->*move)();
    if (!failedBefore && rows_->failed()) db_->failedWith(rows_->failure());
}

UnitTexts Result::unitTexts() { return unitTexts(UnitColumns(*this)); }

UnitTexts Result::unitTexts(const UnitColumns& columns) {
    UnitTexts u;
    std::string scratch;
    for (std::size_t k = 0; k < u.size(); ++k) u[k] = std::string(text(columns.fields[k], scratch));
    return u;
}

UnitColumns::UnitColumns(const Result& result) : id(result.column(kIdColumn)) {
    for (std::size_t k = 0; k < fields.size(); ++k) fields[k] = result.column(kFields[k].name);
}

}  // namespace records
