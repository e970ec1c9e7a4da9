#include "merge/compare.h"

#include <algorithm>
#include <unordered_map>

namespace merge {

namespace {

records::UnitCells keyCells(const units::RecordRows& rows, int row) {
    records::UnitCells cells;  // only the key fields are wanted: the others stay empty
    for (KeyKind kind : {KeyKind::Registration, KeyKind::Organisation, KeyKind::Name}) {
        const int k = keyField(kind) - 1;
        cells[static_cast<std::size_t>(k)] = rows.text(row, k);
    }
    return cells;
}

// The rows of a set of units by key, built once: per kind of key, the text
// leads to the first row, and rows sharing a key are chained.
class KeyIndex {
public:
    explicit KeyIndex(const units::RecordRows& rows) : next_(static_cast<std::size_t>(rows.size()), -1) {
        for (auto& m : first_) m.reserve(static_cast<std::size_t>(rows.size()));
        // Backwards, so that each chain runs in row order.
        for (int r = rows.size() - 1; r >= 0; --r) {
            const Key key = unitKey(keyCells(rows, r));
            if (key.kind == KeyKind::None) continue;
            auto [it, added] = map(key.kind).try_emplace(key.text, r);
            if (!added) {
                next_[static_cast<std::size_t>(r)] = it->second;
                it->second = r;
            }
        }
    }
    std::vector<int> rows(const Key& key) const {
        std::vector<int> out;
        const auto& m = first_[index(key.kind)];
        const auto it = m.find(key.text);
        for (int r = it == m.end() ? -1 : it->second; r >= 0; r = next_[static_cast<std::size_t>(r)]) out.push_back(r);
        return out;
    }

private:
    static std::size_t index(KeyKind kind) { return static_cast<std::size_t>(kind) - 1; }
    std::unordered_map<std::string_view, int>& map(KeyKind kind) { return first_[index(kind)]; }

    // The views point into the rows' own texts, which outlive the index.
    std::array<std::unordered_map<std::string_view, int>, 3> first_;
    std::vector<int> next_;
};

}  // namespace

std::vector<int> differingFields(const records::UnitCells& a, const records::UnitCells& b) {
    std::vector<int> out;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (a[k] != b[k]) out.push_back(static_cast<int>(k) + 1);
    return out;
}

std::vector<Comparison> compare(const units::RecordRows& office, const units::RecordRows& file) {
    const KeyIndex officeKeys(office), fileKeys(file);
    std::vector<Comparison> out(static_cast<std::size_t>(file.size()));
    for (int r = 0; r < file.size(); ++r) {
        Comparison& c = out[static_cast<std::size_t>(r)];
        c.fileRow = r;
        const records::UnitCells cells = file.cells(r);
        const Key key = unitKey(cells);
        c.key = key.kind;
        if (key.kind == KeyKind::None) {
            c.match = Match::BlankKey;
            continue;
        }
        c.sameKeyInFile = static_cast<int>(fileKeys.rows(key).size());
        c.officeRows = officeKeys.rows(key);
        if (c.officeRows.empty()) {
            c.match = Match::New;
        } else if (c.officeRows.size() > 1) {
            c.match = Match::Ambiguous;
        } else {
            c.differing = differingFields(office.cells(c.officeRows[0]), cells);
            c.match = c.differing.empty() ? Match::Identical : Match::Different;
        }
    }
    return out;
}

}  // namespace merge
