// What the checks say of each row of the record list. A row is judged when
// first asked (the list asks for the pictures of the rows it shows) or in
// idle time, never during a listing: a hundred thousand units list as fast
// as without the checks, and the count of units with findings follows once
// every row is judged.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "checks/check.h"
#include "units/record_rows.h"

namespace ui {

class RowChecks {
public:
    explicit RowChecks(const units::RecordRows& rows) : rows_(rows) {}

    // New figures: every row is judged again.
    void setFigures(const checks::RegionalFigures& figures);
    const checks::RegionalFigures& figures() const { return figures_; }

    // The row's summary, judged now when it is not yet; none for a row out of range.
    checks::Summary summary(int row);
    checks::Level level(int row) { return summary(row).level(); }

    // Judges rows not judged yet, front to back, `count` at most; true when
    // every row is judged.
    bool judgeSome(int count);
    bool complete() const { return judged_ == rows_.size(); }

    struct Tally {
        int withFindings = 0;  // units with any finding
        int attention = 0;     // of them, with a contradiction or a likely violation
    };
    // Over the rows judged so far; over all rows once complete().
    Tally tally() const { return tally_; }

    // The rows' texts changed: every row is judged again.
    void forget();
    // The rows took a new order, or were narrowed, as RecordRows::reorder()
    // with `order` puts them: the judgements go with them.
    void reorder(const std::vector<int>& order);

    // The rows with findings, worst first (checks::worstFirst); judges every row first.
    std::vector<int> worstFirst();

private:
    void judge(std::size_t row);

    const units::RecordRows& rows_;
    checks::RegionalFigures figures_;
    std::vector<checks::Summary> summaries_;  // by row; valid where judged
    std::vector<bool> isJudged_;
    int judged_ = 0;
    std::size_t next_ = 0;  // every row before it is judged
    Tally tally_;
};

// The status bar's text for a tally: while rows are still being judged,
// that they are; then how many listed units have findings.
std::string tallyText(const RowChecks::Tally& tally, bool complete);

}  // namespace ui
