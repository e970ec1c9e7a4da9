#include "checks/reading.h"

#include <cmath>
#include <cstdint>

#include "base/gbk.h"

namespace checks {

namespace {

using std::string_view;

// The ASCII form of the digit, point or comma at s[i], ASCII or full-width,
// with its length in bytes; 0 for any other character.
char numericAt(string_view s, std::size_t i, std::size_t& length) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
        length = 1;
        return (b >= '0' && b <= '9') || b == '.' || b == ',' ? static_cast<char>(b) : 0;
    }
    length = base::gbkCharLength(s, i);
    if (length != 2 || b != 0xA3) return 0;  // the full-width ASCII block
    const auto t = static_cast<unsigned char>(s[i + 1]);
    if (t >= 0xB0 && t <= 0xB9) return static_cast<char>('0' + (t - 0xB0));
    if (t == 0xAE) return '.';
    if (t == 0xAC) return ',';
    return 0;
}

bool startsWith(string_view s, string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

using namespace std::string_view_literals;

struct UnitWord {
    string_view text;
    double factor;
};

// What may follow a number; the longer of two words that start alike first.
constexpr UnitWord kUnitWords[] = {
    {"人"sv, 1}, {"名"sv, 1},       {"个"sv, 1},     {"位"sv, 1}, {"元/小时"sv, 1},
    {"元/月"sv, 1}, {"元"sv, 1}, {"万元"sv, 10000}, {"万"sv, 10000},
};

// Texts that mean "none" where a count or an amount is asked.
constexpr string_view kNoneWords[] = {"无"sv, "没有"sv, "暂无"sv, "零"sv};

// Answers typed whole; ASCII letters in any case.
struct AnswerWord {
    string_view text;
    bool yes;
};
constexpr AnswerWord kAnswerWords[] = {
    {"是"sv, true},   {"有"sv, true},   {"已"sv, true},     {"√"sv, true},   {"Y"sv, true},    {"YES"sv, true},
    {"否"sv, false},  {"无"sv, false},  {"未"sv, false},    {"×"sv, false},  {"X"sv, false},   {"N"sv, false},
    {"NO"sv, false},  {"没有"sv, false}, {"不"sv, false},    {"不是"sv, false},
};

// Longer texts whose first word gives the answer ("已建立", "未批准").
constexpr AnswerWord kLeadingWords[] = {
    {"是"sv, true},  {"有"sv, true},  {"已"sv, true},  {"否"sv, false},
    {"无"sv, false}, {"未"sv, false}, {"没"sv, false}, {"不"sv, false},
};

// Leading words that say the answer is unknown or ask the question: these
// win over the leading words above.
constexpr string_view kNotAnAnswer[] = {"是否"sv, "是不是"sv, "有无"sv, "有没有"sv, "已否"sv,
                                       "不详"sv, "不清楚"sv, "不知"sv,  "不明"sv,   "未知"sv,
                                       "未核"sv, "未确认"sv, "无法"sv,  "待"sv};

// Parses the digits, points and commas at the start of `s` as one number;
// `used` is the bytes taken. False when they do not make a number.
bool leadingNumber(string_view s, double& value, std::size_t& used) {
    double digits = 0;
    int whole = 0, fraction = 0, group = 0;
    bool comma = false, point = false;
    std::size_t i = 0, length = 0;
    for (char c; i < s.size() && (c = numericAt(s, i, length)) != 0; i += length) {
        if (c == ',') {
            // Grouping in threes, before the point only: "1,200", "12,345.5".
            if (point || whole == 0 || (group != 3 && (comma || group > 3))) return false;
            comma = true;
            group = 0;
        } else if (c == '.') {
            if (point || (comma && group != 3)) return false;
            point = true;
        } else {
            digits = digits * 10 + (c - '0');
            if (point) {
                ++fraction;
            } else {
                ++whole;
                if (++group > 3 && comma) return false;
            }
        }
    }
    if (whole + fraction == 0 || (comma && !point && group != 3)) return false;
    value = fraction ? digits / std::pow(10.0, fraction) : digits;
    used = i;
    return std::isfinite(value);
}

bool sameAsciiCaseless(string_view a, string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

// Plain ASCII digits, as most counts are typed: read without more ado.
bool plainDigits(string_view text, double& value) {
    if (text.empty() || text.size() > 15) return false;
    std::uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
    }
    value = static_cast<double>(v);
    return true;
}

}  // namespace

Number readNumber(string_view text) {
    if (text.empty()) return {};
    if (double value; plainDigits(text, value)) return {Reading::Value, value};
    const string_view s = base::gbkTrimBlanks(text);
    if (s.empty()) return {};
    for (string_view none : kNoneWords)
        if (s == none) return {Reading::Value, 0};
    double value = 0;
    std::size_t used = 0;
    if (!leadingNumber(s, value, used)) return {Reading::Unreadable, 0};
    const string_view rest = base::gbkTrimBlanks(s.substr(used));
    if (rest.empty()) return {Reading::Value, value};
    for (const UnitWord& w : kUnitWords)
        if (rest == w.text) return {Reading::Value, value * w.factor};
    return {Reading::Unreadable, 0};
}

Answer readAnswer(string_view text) {
    if (text.empty()) return {};
    // The two answers of the forms' choice lists, as picked.
    if (text == "是"sv) return {Reading::Value, true};
    if (text == "否"sv) return {Reading::Value, false};
    const string_view s = base::gbkTrimBlanks(text);
    if (s.empty()) return {};
    for (const AnswerWord& w : kAnswerWords)
        if (sameAsciiCaseless(s, w.text)) return {Reading::Value, w.yes};
    for (string_view word : kNotAnAnswer)
        if (startsWith(s, word)) return {Reading::Unreadable, false};
    for (const AnswerWord& w : kLeadingWords)
        if (startsWith(s, w.text)) return {Reading::Value, w.yes};
    return {Reading::Unreadable, false};
}

}  // namespace checks
