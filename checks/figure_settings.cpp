#include "checks/figure_settings.h"

#include <cstdio>

#include "base/gbk.h"
#include "checks/reading.h"

namespace checks {

namespace {

// A number after a minus sign, ASCII or full-width.
bool negative(std::string_view s) {
    for (std::string_view minus : {std::string_view("-"), std::string_view("－")})
        if (s.substr(0, minus.size()) == minus) return readNumber(s.substr(minus.size())).reading == Reading::Value;
    return false;
}

}  // namespace

FigureEntry readFigure(const FigureSetting& setting, std::string_view typed) {
    const std::string_view text = base::gbkTrimBlanks(typed);
    if (text.empty()) return {};
    std::string_view number = text;
    for (std::string_view sign : {std::string_view("%"), std::string_view("％")})
        if (setting.percent && number.size() > sign.size() && number.substr(number.size() - sign.size()) == sign)
            number = base::gbkTrimBlanks(number.substr(0, number.size() - sign.size()));
    const std::string name = setting.name;
    const std::string leaveEmpty = "；不检查请留空。";
    const Number n = readNumber(number);
    if (n.reading != Reading::Value) {
        if (negative(number)) return {std::nullopt, name + "不能是负数，请填写大于 0 的数字" + leaveEmpty};
        return {std::nullopt, name + "“" + std::string(text) + "”不是数字，请填写数字，例如 " + setting.example +
                                  leaveEmpty};
    }
    if (n.value <= 0) return {std::nullopt, name + "必须大于 0" + leaveEmpty};
    if (setting.most > 0 && n.value > setting.most)
        return {std::nullopt, name + "不能大于 " + storedText(setting.most) + "，例如 " + setting.example + "。"};
    return {n.value, {}};
}

std::string storedText(std::optional<double> value) {
    if (!value) return {};
    // Fixed notation, whatever the size: the reader takes no exponent.
    std::string text(400, '\0');
    text.resize(static_cast<std::size_t>(std::snprintf(text.data(), text.size(), "%.6f", *value)));
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

RegionalFigures figuresFrom(const std::array<std::string, kFigureCount>& stored) {
    RegionalFigures figures;
    for (std::size_t i = 0; i < kFigureCount; ++i) {
        const FigureEntry entry = readFigure(kFigureSettings[i], stored[i]);
        if (!entry.problem.empty()) continue;
        switch (kFigureSettings[i].figure) {
        case Figure::MonthlyWage: figures.monthlyWage = entry.value; break;
        case Figure::HourlyWage: figures.hourlyWage = entry.value; break;
        case Figure::DisabilityQuota: figures.disabilityQuota = entry.value; break;
        case Figure::None: break;
        }
    }
    return figures;
}

}  // namespace checks
