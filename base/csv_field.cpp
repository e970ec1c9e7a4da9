#include "base/csv_field.h"

#include "base/gbk.h"

namespace base::csv {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// -?(0|[1-9][0-9]*)(.[0-9]*[1-9])? with at most nine digits and not zero
// with a sign: a spreadsheet shows such a number exactly as written.
bool isShortestNumber(std::string_view s) {
    std::size_t i = 0;
    const bool negative = !s.empty() && s[0] == '-';
    if (negative) ++i;
    const std::size_t wholeStart = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    const std::size_t whole = i - wholeStart;
    if (whole == 0 || (whole > 1 && s[wholeStart] == '0')) return false;
    std::size_t fraction = 0;
    if (i < s.size() && s[i] == '.') {
        ++i;
        const std::size_t start = i;
        while (i < s.size() && isDigit(s[i])) ++i;
        fraction = i - start;
        if (fraction == 0 || s[i - 1] == '0') return false;
    }
    if (i != s.size() || whole + fraction > 9) return false;
    return !(negative && whole == 1 && s[wholeStart] == '0' && fraction == 0);
}

// A first character that no spreadsheet reads as the start of a number,
// a date, a truth value or a formula: a double-byte character outside the
// full-width forms (whose row holds digits, signs and letters).
bool startsWithChineseCharacter(std::string_view s) {
    return base::gbkCharLength(s, 0) == 2 && static_cast<unsigned char>(s[0]) != 0xA3;
}

void appendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void appendPlain(std::string& out, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        out.append(text.data(), text.size());
    else
        appendQuoted(out, text);
}

// ="piece"&"piece"&CHAR(10)&"piece", already quoted as one field: every
// quote of the formula doubled, the field between quotes.
void appendFormula(std::string& out, std::string_view text) {
    constexpr std::size_t kLongestLiteral = 255;
    out += "\"=";
    bool first = true;
    auto joint = [&] {
        if (!first) out += '&';
        first = false;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\r' || text[i] == '\n') {
            joint();
            out += "CHAR(10)";
            i += text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
            continue;
        }
        joint();
        out += "\"\"";
        std::size_t bytes = 0;
        while (i < text.size() && text[i] != '\r' && text[i] != '\n') {
            const std::size_t n = base::gbkCharLength(text, i);
            if (bytes + n > kLongestLiteral) break;
            if (text[i] == '"')
                out += "\"\"\"\"";
            else
                out.append(text.data() + i, n);
            bytes += n;
            i += n;
        }
        out += "\"\"";
    }
    out += '"';
}

}  // namespace

void appendField(std::string& out, std::string_view text) {
    if (text.empty()) return;
    if (isShortestNumber(text) || startsWithChineseCharacter(text))
        appendPlain(out, text);
    else
        appendFormula(out, text);
}

}  // namespace base::csv
