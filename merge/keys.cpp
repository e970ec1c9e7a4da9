#include "merge/keys.h"

#include "base/gbk.h"

namespace merge {

Cells cellsOf(const records::UnitTexts& unit) {
    Cells cells;
    for (std::size_t k = 0; k < cells.size(); ++k) cells[k] = unit[k];
    return cells;
}

records::UnitTexts textsOf(const Cells& cells) {
    records::UnitTexts unit;
    for (std::size_t k = 0; k < cells.size(); ++k) unit[k] = std::string(cells[k]);
    return unit;
}

int keyField(KeyKind kind) {
    switch (kind) {
    case KeyKind::Registration: return 1;  // 社会保险登记证编码
    case KeyKind::Organisation: return 2;  // 组织机构代码
    case KeyKind::Name: return 3;          // 单位名称
    case KeyKind::None: break;
    }
    return 0;
}

Key unitKey(const Cells& unit) {
    for (KeyKind kind : {KeyKind::Registration, KeyKind::Organisation, KeyKind::Name}) {
        const std::string_view text = base::gbkTrimBlanks(unit[static_cast<std::size_t>(keyField(kind) - 1)]);
        if (!text.empty()) return Key{kind, text};
    }
    return Key{};
}

}  // namespace merge
