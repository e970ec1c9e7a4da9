// The office's regional figures as settings: kept as texts in a section of
// their own of the program's settings file, typed by the user in the
// settings window, and checked here before they are kept.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "checks/rules.h"

namespace checks {

inline constexpr char kFigureSection[] = "checks";

struct FigureSetting {
    Figure figure;
    const char* key;    // in kFigureSection
    const char* label;  // in the settings window
    const char* name;   // in messages
    const char* tip;      // the edit box's help text
    const char* example;  // a value as it might be typed
    double most;          // the largest value allowed; 0 for no limit
    bool percent;         // a percent sign after the number is allowed
};

inline constexpr std::size_t kFigureCount = 3;
inline constexpr std::array<FigureSetting, kFigureCount> kFigureSettings{{
    {Figure::MonthlyWage, "monthly_wage", "月最低工资标准（元/月）：", "月最低工资标准",
     "本地区现行的月最低工资标准，单位元，例如 2690。不填则不检查最低月工资。", "2690", 0, false},
    {Figure::HourlyWage, "hourly_wage", "小时最低工资标准（元/小时）：", "小时最低工资标准",
     "本地区现行的非全日制用工小时最低工资标准，单位元，例如 24。不填则不检查非全日制小时工资。", "24", 0, false},
    {Figure::DisabilityQuota, "disability_quota", "残疾人就业比例（%）：", "残疾人就业比例",
     "本省规定的安排残疾人就业比例，百分数，不低于 1.5，例如 1.5。不填则不检查残疾人就业比例。", "1.5", 100, true},
}};

// A figure as the user typed it: blank for not set, else a number over 0
// (and at most the setting's limit), read as the checks read numbers. `problem` says what is wrong, naming
// the figure; it is empty when the text is fine.
struct FigureEntry {
    std::optional<double> value;
    std::string problem;
};
FigureEntry readFigure(const FigureSetting& setting, std::string_view typed);

// The text kept in the file for a value: plain ASCII digits, "2690", "26.4".
std::string storedText(std::optional<double> value);

// The figures from the texts kept (in the order of kFigureSettings); a text
// that is not a fine figure counts as not set.
RegionalFigures figuresFrom(const std::array<std::string, kFigureCount>& stored);

}  // namespace checks
