#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "checks/figure_settings.h"

using checks::kFigureSettings;

namespace {

const checks::FigureSetting& kMonthly = kFigureSettings[0];
const checks::FigureSetting& kHourly = kFigureSettings[1];
const checks::FigureSetting& kQuota = kFigureSettings[2];

struct TypedCase {
    const checks::FigureSetting& setting;
    const char* typed;
    std::optional<double> value;
    const char* problem;  // "" when fine
};

const TypedCase kTyped[] = {
    {kMonthly, "", std::nullopt, ""},
    {kMonthly, " 　", std::nullopt, ""},
    {kMonthly, "2690", 2690, ""},
    {kMonthly, " ２６９０元 ", 2690, ""},
    {kHourly, "26.4", 26.4, ""},
    {kQuota, "1.5", 1.5, ""},
    {kQuota, "100", 100, ""},
    {kMonthly, "abc", std::nullopt, "月最低工资标准“abc”不是数字，请填写数字，例如 2690；不检查请留空。"},
    {kHourly, "24元每小时", std::nullopt, "小时最低工资标准“24元每小时”不是数字，请填写数字，例如 24；不检查请留空。"},
    {kMonthly, "-2690", std::nullopt, "月最低工资标准不能是负数，请填写大于 0 的数字；不检查请留空。"},
    {kHourly, "－２４", std::nullopt, "小时最低工资标准不能是负数，请填写大于 0 的数字；不检查请留空。"},
    {kMonthly, "0", std::nullopt, "月最低工资标准必须大于 0；不检查请留空。"},
    {kQuota, "100.5", std::nullopt, "残疾人就业比例不能大于 100，例如 1.5。"},
    {kQuota, "1.5%", 1.5, ""},
    {kQuota, "1.5 ％", 1.5, ""},
    {kQuota, "%", std::nullopt, "残疾人就业比例“%”不是数字，请填写数字，例如 1.5；不检查请留空。"},
    {kMonthly, "2690%", std::nullopt, "月最低工资标准“2690%”不是数字，请填写数字，例如 2690；不检查请留空。"},
};

}  // namespace

TEST(FigureSettings, TypedFiguresAreCheckedWithAClearMessage) {
    for (const TypedCase& c : kTyped) {
        const checks::FigureEntry e = checks::readFigure(c.setting, c.typed);
        EXPECT_EQ(e.problem, c.problem) << c.typed;
        EXPECT_EQ(e.value, c.value) << c.typed;
    }
}

TEST(FigureSettings, StoredTextsReadBackAsTheFigures) {
    for (double v : {2690.0, 26.4, 1.5, 0.01, 100.0, 2690.5, 1e15}) {
        const std::string text = checks::storedText(v);
        EXPECT_EQ(text.find_first_not_of("0123456789."), std::string::npos) << text;
        EXPECT_DOUBLE_EQ(*checks::readFigure(kMonthly, text).value, v) << text;
    }
    EXPECT_EQ(checks::storedText(2690), "2690");
    EXPECT_EQ(checks::storedText(26.4), "26.4");
    EXPECT_EQ(checks::storedText(std::nullopt), "");
}

TEST(FigureSettings, AFigureKeptWrongCountsAsNotSet) {
    const checks::RegionalFigures f = checks::figuresFrom({"2690", "abc", "150"});
    EXPECT_EQ(f.monthlyWage, 2690);
    EXPECT_FALSE(f.hourlyWage);
    EXPECT_FALSE(f.disabilityQuota);
    const checks::RegionalFigures none = checks::figuresFrom({"", "", ""});
    EXPECT_FALSE(none.monthlyWage || none.hourlyWage || none.disabilityQuota);
}
