// How a unit's free text is read when a check needs a number or a yes/no
// answer. Inspectors type these fields by hand, so the reading is lenient:
// ASCII and full-width digits, a decimal point, grouping commas, blanks
// around, and a unit word after the number ("人", "万元" = 10,000 yuan ...).
// Texts are GBK. Nothing here fails: a text is empty, a value, or unreadable.
#pragma once

#include <string_view>

namespace checks {

enum class Reading : unsigned char {
    Empty,       // blanks or nothing: the value is unknown
    Value,       // read
    Unreadable,  // text that says no number (or no yes/no)
};

struct Number {
    Reading reading = Reading::Empty;
    double value = 0;  // when read: finite and never negative
};

struct Answer {
    Reading reading = Reading::Empty;
    bool yes = false;  // when read
};

// A count or an amount: "25", "２５人", " 1,200.50 元", "3.5万元" (35000),
// "无" (0). Signs, exponents and words around the number are unreadable.
Number readNumber(std::string_view text);

// A yes/no answer: 是/否, 有/无, 已/未, √/×, Y/N ..., also leading a longer
// text ("已建立", "未批准", "否（整改中）"). Texts that say the answer is
// not known ("不详", "未知") or ask it ("是否") are unreadable.
Answer readAnswer(std::string_view text);

}  // namespace checks
