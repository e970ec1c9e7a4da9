#include <gtest/gtest.h>

#include <string>

#include "checks/reading.h"

using checks::Reading;

namespace {

constexpr auto E = Reading::Empty;
constexpr auto V = Reading::Value;
constexpr auto U = Reading::Unreadable;

struct NumberCase {
    const char* text;
    Reading reading;
    double value;
};

const NumberCase kNumbers[] = {
    {"", E, 0}, {"   ", E, 0}, {"　\t", E, 0},
    {"25", V, 25}, {"0", V, 0}, {"007", V, 7}, {" 25 ", V, 25}, {"　25　", V, 25},
    // Full-width digits, point and comma, alone or mixed with ASCII ones.
    {"２５", V, 25}, {"2５", V, 25}, {"１２．５", V, 12.5}, {"１，２００", V, 1200},
    {"2690.50", V, 2690.5}, {".5", V, 0.5}, {"5.", V, 5},
    // Grouping commas in threes before the point, and nowhere else.
    {"1,200", V, 1200}, {"12,345,678.9", V, 12345678.9}, {"1,20", U, 0}, {"1,2000", U, 0},
    {"1200,000", U, 0}, {",5", U, 0}, {"1.200,5", U, 0}, {"1,200.5,5", U, 0},
    // A unit word after the number, with or without a blank.
    {"25人", V, 25}, {"25 人", V, 25}, {"3个", V, 3}, {"2690元", V, 2690}, {"24元/小时", V, 24},
    {"3.5万元", V, 35000}, {"２万", V, 20000}, {"1,200万元", V, 12000000},
    // None, said in words.
    {"无", V, 0}, {" 没有 ", V, 0},
    // Anything else: signs, exponents, inner blanks, words around the number.
    {"abc", U, 0}, {"-5", U, 0}, {"+5", U, 0}, {"1e3", U, 0}, {"1 000", U, 0}, {"约25人", U, 0},
    {"25人左右", U, 0}, {"25人人", U, 0}, {".", U, 0}, {"1..2", U, 0}, {"1.2.3", U, 0}, {"二十五", U, 0},
    {"元", U, 0}, {"25美元", U, 0}, {"无人", U, 0},
    // A lone lead byte at the end or a full-width letter is no digit.
    {"25\xA3", U, 0}, {"\xA3\xC1", U, 0},
};

struct AnswerCase {
    const char* text;
    Reading reading;
    bool yes;
};

const AnswerCase kAnswers[] = {
    {"", E, false}, {"  　", E, false},
    {"是", V, true}, {"否", V, false}, {" 是 ", V, true}, {"有", V, true}, {"无", V, false},
    {"已", V, true}, {"未", V, false}, {"√", V, true}, {"×", V, false},
    {"y", V, true}, {"Yes", V, true}, {"N", V, false}, {"no", V, false}, {"x", V, false},
    {"没有", V, false}, {"不是", V, false},
    // The first word of a longer answer.
    {"已建立", V, true}, {"未批准", V, false}, {"是，已批准", V, true}, {"否（整改中）", V, false},
    {"没有建立", V, false}, {"不按时发放", V, false}, {"有工会", V, true},
    // Unknown, asked, or no answer at all.
    {"是否", U, false}, {"有无", U, false}, {"不详", U, false}, {"不清楚", U, false}, {"未知", U, false},
    {"未核实", U, false}, {"无法确认", U, false}, {"待查", U, false}, {"部分", U, false}, {"1", U, false},
    {"yes!", U, false}, {"好", U, false},
};

}  // namespace

TEST(Reading, NumbersAreReadLeniently) {
    for (const NumberCase& c : kNumbers) {
        const checks::Number n = checks::readNumber(c.text);
        EXPECT_EQ(n.reading, c.reading) << c.text;
        if (c.reading == V) {
            EXPECT_DOUBLE_EQ(n.value, c.value) << c.text;
        }
    }
}

TEST(Reading, AnswersAreReadLeniently) {
    for (const AnswerCase& c : kAnswers) {
        const checks::Answer a = checks::readAnswer(c.text);
        EXPECT_EQ(a.reading, c.reading) << c.text;
        if (c.reading == V) {
            EXPECT_EQ(a.yes, c.yes) << c.text;
        }
    }
}

// GBK character by character: a trailing byte that looks like a full-width
// digit belongs to its double-byte character (the blanks: gbk_test).
TEST(Reading, DoubleByteCharactersAreNeverSplit) {
    // B0 A3 B5: a character ending in A3, then B5; no full-width 5 in it.
    EXPECT_EQ(checks::readNumber("\xB0\xA3\xB5").reading, U);
}

TEST(Reading, VeryLongDigitRunsStayFinite) {
    EXPECT_EQ(checks::readNumber(std::string(400, '9')).reading, U);
    const checks::Number n = checks::readNumber("0." + std::string(400, '0') + "1");
    EXPECT_EQ(n.reading, V);
    EXPECT_GE(n.value, 0);
}
