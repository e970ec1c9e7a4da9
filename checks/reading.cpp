#include "checks/reading.h"

#include <cmath>

#include "base/gbk.h"

namespace checks {

namespace {

using std::string_view;

// Length of the blank at s[i] (a whole character), 0 when s[i] is none.
std::size_t blankAt(string_view s, std::size_t i) {
    switch (s[i]) {
    case ' ': case '\t': case '\r': case '\n': return 1;
    default: break;
    }
    return base::gbkCharLength(s, i) == 2 && s.compare(i, 2, "　") == 0 ? 2 : 0;
}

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

struct UnitWord {
    const char* text;
    double factor;
};

// What may follow a number; the longer of two words that start alike first.
const UnitWord kUnitWords[] = {
    {"人", 1},     {"名", 1},       {"个", 1},       {"位", 1},       {"元/小时", 1}, {"元/月", 1},
    {"元", 1},     {"万元", 10000}, {"万", 10000},
};

// Texts that mean "none" where a count or an amount is asked.
const char* const kNoneWords[] = {"无", "没有", "暂无", "零"};

// Answers typed whole; ASCII letters in any case.
struct AnswerWord {
    const char* text;
    bool yes;
};
const AnswerWord kAnswerWords[] = {
    {"是", true},  {"有", true},  {"已", true},   {"√", true},    {"Y", true},    {"YES", true},
    {"否", false}, {"无", false}, {"未", false},  {"×", false},   {"X", false},   {"N", false},
    {"NO", false}, {"没有", false}, {"不", false}, {"不是", false},
};

// Longer texts whose first word gives the answer ("已建立", "未批准").
const AnswerWord kLeadingWords[] = {
    {"是", true}, {"有", true}, {"已", true}, {"否", false}, {"无", false}, {"未", false}, {"没", false}, {"不", false},
};

// Leading words that say the answer is unknown or ask the question: these
// win over the leading words above.
const char* const kNotAnAnswer[] = {"是否", "是不是", "有无", "有没有", "已否", "不详", "不清楚", "不知",
                                    "不明",  "未知",   "未核",  "未确认", "无法", "待"};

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

}  // namespace

string_view trimBlanks(string_view text) {
    std::size_t begin = string_view::npos, end = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t blank = blankAt(text, i);
        if (blank) {
            i += blank;
            continue;
        }
        if (begin == string_view::npos) begin = i;
        i += base::gbkCharLength(text, i);
        end = i;
    }
    return begin == string_view::npos ? string_view() : text.substr(begin, end - begin);
}

Number readNumber(string_view text) {
    const string_view s = trimBlanks(text);
    if (s.empty()) return {};
    for (const char* none : kNoneWords)
        if (s == none) return {Reading::Value, 0};
    double value = 0;
    std::size_t used = 0;
    if (!leadingNumber(s, value, used)) return {Reading::Unreadable, 0};
    const string_view rest = trimBlanks(s.substr(used));
    if (rest.empty()) return {Reading::Value, value};
    for (const UnitWord& w : kUnitWords)
        if (rest == w.text) return {Reading::Value, value * w.factor};
    return {Reading::Unreadable, 0};
}

Answer readAnswer(string_view text) {
    const string_view s = trimBlanks(text);
    if (s.empty()) return {};
    for (const AnswerWord& w : kAnswerWords)
        if (sameAsciiCaseless(s, w.text)) return {Reading::Value, w.yes};
    for (const char* word : kNotAnAnswer)
        if (startsWith(s, word)) return {Reading::Unreadable, false};
    for (const AnswerWord& w : kLeadingWords)
        if (startsWith(s, w.text)) return {Reading::Value, w.yes};
    return {Reading::Unreadable, false};
}

}  // namespace checks
