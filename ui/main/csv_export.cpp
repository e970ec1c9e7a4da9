#include "ui/main/csv_export.h"

#include <cstdio>

#include "base/gbk.h"
#include "records/schema.h"

namespace ui::csv {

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

bool writeRows(const units::RecordRows& rows, const std::function<bool(std::string_view)>& write) {
    constexpr std::size_t kChunk = 1 << 20;
    std::string out;
    out.reserve(kChunk + 64 * 1024);
    // Headed by the field names: the list's header of field 39 is not its name.
    for (std::size_t k = 0; k < records::kFieldCount; ++k) {
        if (k) out += ',';
        appendField(out, records::kFields[k].name);
    }
    out += "\r\n";
    for (int r = 0; r < rows.size(); ++r) {
        const auto cells = rows.cells(r);
        for (std::size_t k = 0; k < cells.size(); ++k) {
            if (k) out += ',';
            appendField(out, cells[k]);
        }
        out += "\r\n";
        if (out.size() >= kChunk) {
            if (!write(out)) return false;
            out.clear();
        }
    }
    return write(out);
}

std::string proposedFileName(const LocalTime& today) {
    char date[16];
    std::snprintf(date, sizeof date, "%04d%02d%02d", today.year, today.month, today.day);
    return std::string("单位信息") + date + ".csv";
}

}  // namespace ui::csv
