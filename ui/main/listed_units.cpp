#include "ui/main/listed_units.h"

#include <algorithm>
#include <set>

#include "ui/stats/report.h"

namespace ui {

std::string coverageText(Listed listed, std::size_t units) {
    const std::string n = std::to_string(units);
    switch (listed) {
    case Listed::Search: return stats::coverageText(units, true);
    case Listed::Attention: return "检查发现问题的 " + n + " 个单位";
    case Listed::Chosen: return "统计图中选出的 " + n + " 个单位";
    case Listed::All: break;
    }
    return stats::coverageText(units, false);
}

std::string notListedText(const std::vector<std::int32_t>& asked, int listed) {
    const std::set<std::int32_t> numbered(asked.begin(), asked.end());
    const std::size_t unnumbered = static_cast<std::size_t>(std::count(asked.begin(), asked.end(), 0));
    const std::size_t known = numbered.size() - (numbered.count(0) ? 1 : 0);
    const std::size_t gone = known > static_cast<std::size_t>(listed) ? known - static_cast<std::size_t>(listed) : 0;
    std::string text;
    if (gone) text += std::to_string(gone) + " 个单位已不在数据库中（统计之后被删除了），没有列出。";
    if (unnumbered) {
        if (!text.empty()) text += "\r\n";
        text += std::to_string(unnumbered) +
                " 个刚录入的单位还没有记录编号，没有列出：请先点击“全部信息显示”，再打开统计图表。";
    }
    return text;
}

}  // namespace ui
