// The keyword search: the statements that find every unit holding a typed
// text in its record number or any field, and the check that tells whether
// a unit really holds it.
//
// A keyword is taken literally: the characters LIKE would read as wildcards
// or lists are escaped in the database's own way. The Access driver takes at
// most 40 clauses in a WHERE clause, no parameter compared with its long
// text (the remark) and no LIKE on a number, so the 72 terms go out as
// several statements of at most 40 clauses, each in the order of the record
// number, whose rows are merged; the remark is compared with a string
// constant, and the record number as text. Where a pattern cannot say the
// keyword exactly (a constant holds at most 255 characters and no "|"), it
// says less, finding more, and the rows found are checked with
// unitContains().
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/sql_text.h"

namespace records {

// Clauses the Access driver takes in one WHERE clause.
inline constexpr std::size_t kMaxWhereClauses = 40;
// Characters of a string constant, and of a short text parameter, there.
inline constexpr std::size_t kMaxPatternChars = 255;

// Whose LIKE the patterns are written for.
enum class LikeDialect {
    Access,      // bracket lists: [%] is a percent sign
    PostgreSQL,  // the backslash escapes
};
// By SQL_DBMS_NAME: PostgreSQL's own, the Access driver's for any other.
LikeDialect likeDialectOf(std::string_view dbmsName);

// The keyword as a part of a LIKE pattern that matches exactly its
// characters, walking GBK characters (a second byte is never escaped).
std::string escapeLike(std::string_view keyword, LikeDialect dialect);

struct Search {
    std::string keyword;
    std::vector<Statement> statements;  // each "select * ... order by" the record number
    // Every pattern matches exactly the units that hold the keyword; else
    // the rows found must pass unitContains().
    bool exact = true;
};
Search searchStatements(std::string_view keyword, LikeDialect dialect);

// Whether the unit holds the keyword in its record number's decimal text or
// any of its fields, character by character (GBK), ASCII letters without
// regard to case, as both databases' LIKE compare.
bool unitContains(std::string_view keyword, std::int32_t number, const UnitTexts& fields);

}  // namespace records
