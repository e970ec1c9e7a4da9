#include "merge/keys.h"

#include "base/gbk.h"

namespace merge {

int keyField(KeyKind kind) {
    switch (kind) {
    case KeyKind::Registration: return 1;  // 社会保险登记证编码
    case KeyKind::Organisation: return 2;  // 组织机构代码
    case KeyKind::Name: return 3;          // 单位名称
    case KeyKind::None: break;
    }
    return 0;
}

Key unitKey(const records::UnitCells& unit) {
    for (KeyKind kind : {KeyKind::Registration, KeyKind::Organisation, KeyKind::Name}) {
        const std::string_view text = base::gbkTrimBlanks(unit[static_cast<std::size_t>(keyField(kind) - 1)]);
        if (!text.empty()) return Key{kind, text};
    }
    return Key{};
}

}  // namespace merge
