#include "ui/main/row_checks.h"

namespace ui {

void RowChecks::setFigures(const checks::RegionalFigures& figures) {
    figures_ = figures;
    forget();
}

void RowChecks::forget() {
    summaries_.clear();
    isJudged_.clear();
    judged_ = 0;
    next_ = 0;
    tally_ = {};
}

void RowChecks::judge(std::size_t row) {
    // Rows come in at the end (a search listing, an add): the judgements grow with them.
    if (row >= summaries_.size()) {
        summaries_.resize(static_cast<std::size_t>(rows_.size()));
        isJudged_.resize(static_cast<std::size_t>(rows_.size()));
    }
    const checks::Summary s = checks::summarize(checks::check(rows_.cells(static_cast<int>(row)), figures_));
    summaries_[row] = s;
    isJudged_[row] = true;
    ++judged_;
    if (s.level() != checks::Level::None) ++tally_.withFindings;
    if (s.level() == checks::Level::Attention) ++tally_.attention;
}

checks::Summary RowChecks::summary(int row) {
    if (row < 0 || row >= rows_.size()) return {};
    const auto r = static_cast<std::size_t>(row);
    if (r >= isJudged_.size() || !isJudged_[r]) judge(r);
    return summaries_[r];
}

bool RowChecks::judgeSome(int count) {
    const auto size = static_cast<std::size_t>(rows_.size());
    for (; next_ < size && count > 0; ++next_) {
        if (next_ < isJudged_.size() && isJudged_[next_]) continue;
        judge(next_);
        --count;
    }
    return complete();
}

void RowChecks::reorder(const std::vector<int>& order) {
    std::vector<checks::Summary> summaries(order.size());
    std::vector<bool> isJudged(order.size());
    judged_ = 0;
    tally_ = {};
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto from = static_cast<std::size_t>(order[i]);
        if (from >= isJudged_.size() || !isJudged_[from]) continue;
        summaries[i] = summaries_[from];
        isJudged[i] = true;
        ++judged_;
        const checks::Level level = summaries[i].level();
        if (level != checks::Level::None) ++tally_.withFindings;
        if (level == checks::Level::Attention) ++tally_.attention;
    }
    summaries_.swap(summaries);
    isJudged_.swap(isJudged);
    next_ = 0;
}

std::vector<int> RowChecks::worstFirst() {
    while (!judgeSome(1 << 16)) {
    }
    std::vector<checks::Summary> all(summaries_.begin(), summaries_.begin() + rows_.size());
    std::vector<int> rows;
    for (std::size_t i : checks::worstFirst(all)) rows.push_back(static_cast<int>(i));
    return rows;
}

std::string tallyText(const RowChecks::Tally& tally, bool complete) {
    if (!complete) return "正在检查单位信息……";
    return "检查发现问题的单位：" + std::to_string(tally.withFindings) + "个，其中需关注" +
           std::to_string(tally.attention) + "个";
}

}  // namespace ui
