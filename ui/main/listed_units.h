// What the record list shows, in words: which units (for the statistics'
// coverage), and what a list of chosen units could not show.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ui {

enum class Listed {
    All,        // the full listing (and units added since)
    Search,     // a keyword search's result
    Attention,  // the units with findings, worst first
    Chosen,     // the units of a bar of the statistics
};

// "全部 1234 个单位", "查询结果 56 个单位", "检查发现问题的 7 个单位", "统计图中选出的 3 个单位".
std::string coverageText(Listed listed, std::size_t units);

// Why units asked for by record number (`asked`) are missing when `listed`
// of them were listed: a unit without a record number yet (0), or one
// stored no more. Empty when none is missing.
std::string notListedText(const std::vector<std::int32_t>& asked, int listed);

}  // namespace ui
