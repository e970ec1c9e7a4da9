// What identifies an employer across two offices' databases: the
// social-insurance registration number when it is filled, else the
// organisation code, else the unit's name, each without surrounding blanks.
#pragma once

#include <string_view>

#include "records/sql_text.h"

namespace merge {

// The key's kinds in their order of precedence; None: all three are blank.
enum class KeyKind { None, Registration, Organisation, Name };

struct Key {
    KeyKind kind = KeyKind::None;
    std::string_view text;  // trimmed
};

// The field (1..71) each kind of key is taken from.
int keyField(KeyKind kind);

Key unitKey(const records::UnitCells& unit);

}  // namespace merge
