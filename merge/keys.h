// What identifies an employer across two offices' databases: the
// social-insurance registration number when it is filled, else the
// organisation code, else the unit's name, each without surrounding blanks.
#pragma once

#include <array>
#include <string_view>

#include "records/schema.h"
#include "records/sql_text.h"

namespace merge {

// A unit's 71 field texts, as views (into rows or into UnitTexts).
using Cells = std::array<std::string_view, records::kFieldCount>;

Cells cellsOf(const records::UnitTexts& unit);
records::UnitTexts textsOf(const Cells& cells);

// The key's kinds in their order of precedence; None: all three are blank.
enum class KeyKind { None, Registration, Organisation, Name };

struct Key {
    KeyKind kind = KeyKind::None;
    std::string_view text;  // trimmed
};

// The field (1..71) each kind of key is taken from.
int keyField(KeyKind kind);

Key unitKey(const Cells& unit);

}  // namespace merge
