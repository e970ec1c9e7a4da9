#include "ui/main/row_order.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace ui {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number split for exact comparison, whatever its length (an
// 18-digit code is compared digit for digit, never rounded).
struct Decimal {
    bool negative = false;
    std::string_view whole;     // without leading zeros
    std::string_view fraction;  // without trailing zeros

    static Decimal of(std::string_view s) {
        Decimal d;
        if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
            d.negative = s[0] == '-';
            s.remove_prefix(1);
        }
        const std::size_t point = s.find('.');
        d.whole = s.substr(0, point);
        if (point != std::string_view::npos) d.fraction = s.substr(point + 1);
        while (!d.whole.empty() && d.whole.front() == '0') d.whole.remove_prefix(1);
        while (!d.fraction.empty() && d.fraction.back() == '0') d.fraction.remove_suffix(1);
        if (d.whole.empty() && d.fraction.empty()) d.negative = false;  // -0 is 0
        return d;
    }

    // Compares magnitudes: -1, 0 or 1.
    static int compareMagnitude(const Decimal& a, const Decimal& b) {
        if (a.whole.size() != b.whole.size()) return a.whole.size() < b.whole.size() ? -1 : 1;
        if (int c = a.whole.compare(b.whole)) return c < 0 ? -1 : 1;
        if (int c = a.fraction.compare(b.fraction)) return c < 0 ? -1 : 1;
        return 0;
    }

    friend bool operator<(const Decimal& a, const Decimal& b) {
        if (a.negative != b.negative) return a.negative;
        const int c = compareMagnitude(a, b);
        return a.negative ? c > 0 : c < 0;
    }
};

// Whole numbers of up to 18 digits, the common case (counts, amounts,
// codes), sort faster as 64-bit integers.
bool isShortWholeNumber(std::string_view s) {
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
    return s.size() <= 18 && s.find('.') == std::string_view::npos;
}

std::int64_t wholeNumber(std::string_view s) {
    const bool negative = s[0] == '-';
    if (s[0] == '+' || s[0] == '-') s.remove_prefix(1);
    std::int64_t n = 0;
    for (char c : s) n = n * 10 + (c - '0');
    return negative ? -n : n;
}

template <class Key>
struct Keyed {
    Key key;
    int row;
};

// Appends the rows sorted by key, stably: rows that compare equal keep the
// order they came in, whichever the direction.
template <class Key>
void appendSorted(std::vector<Keyed<Key>>& keyed, bool descending, std::vector<int>& out) {
    if (descending)
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return b.key < a.key; });
    else
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    for (const auto& k : keyed) out.push_back(k.row);
}

template <class Key, class MakeKey>
void appendSortedBy(const std::vector<std::string_view>& cells, const std::vector<int>& rows, bool descending,
                    MakeKey makeKey, std::vector<int>& out) {
    std::vector<Keyed<Key>> keyed;
    keyed.reserve(rows.size());
    for (int r : rows) keyed.push_back({makeKey(cells[static_cast<std::size_t>(r)]), r});
    appendSorted(keyed, descending, out);
}

void appendNumbersSorted(const std::vector<std::string_view>& cells, const std::vector<int>& rows, bool descending,
                         std::vector<int>& out) {
    const bool allShort = std::all_of(rows.begin(), rows.end(),
                                      [&](int r) { return isShortWholeNumber(cells[static_cast<std::size_t>(r)]); });
    if (allShort)
        appendSortedBy<std::int64_t>(cells, rows, descending, &wholeNumber, out);
    else
        appendSortedBy<Decimal>(cells, rows, descending, &Decimal::of, out);
}

void appendTextsSorted(const std::vector<std::string_view>& cells, const std::vector<int>& rows, bool descending,
                       std::vector<int>& out) {
    // string_view compares bytes as unsigned values: GBK byte order.
    appendSortedBy<std::string_view>(cells, rows, descending, [](std::string_view c) { return c; }, out);
}

}  // namespace

bool isDecimalNumber(std::string_view s) {
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
    bool digit = false, point = false;
    for (char c : s) {
        if (isDigit(c))
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

bool isNumberColumn(const std::vector<std::string_view>& cells) {
    return std::all_of(cells.begin(), cells.end(), [](std::string_view c) { return c.empty() || isDecimalNumber(c); });
}

std::vector<int> sortedOrder(const std::vector<std::string_view>& cells, bool descending) {
    std::vector<int> numbers, texts, empty;
    for (std::size_t r = 0; r < cells.size(); ++r) {
        const int row = static_cast<int>(r);
        if (cells[r].empty())
            empty.push_back(row);
        else if (isDecimalNumber(cells[r]))
            numbers.push_back(row);
        else
            texts.push_back(row);
    }
    std::vector<int> out;
    out.reserve(cells.size());
    if (descending) {
        appendTextsSorted(cells, texts, true, out);
        appendNumbersSorted(cells, numbers, true, out);
    } else {
        appendNumbersSorted(cells, numbers, false, out);
        appendTextsSorted(cells, texts, false, out);
    }
    out.insert(out.end(), empty.begin(), empty.end());
    return out;
}

std::vector<int> newPositions(const std::vector<int>& order) {
    std::vector<int> to(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) to[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
    return to;
}

std::vector<int> sortRows(units::RecordRows& rows, int column, bool descending) {
    std::vector<std::string_view> cells;
    cells.reserve(static_cast<std::size_t>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) cells.push_back(rows.text(r, column));
    const std::vector<int> order = sortedOrder(cells, descending);
    cells.clear();  // they point into the rows about to move
    rows.reorder(order);
    return order;
}

}  // namespace ui
