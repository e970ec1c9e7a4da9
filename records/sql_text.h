// Statement texts. The values a user typed never stand inside the text: they
// travel as parameters in place of "?" markers, so that quotes, "|" and long
// remarks reach the database as typed. Square brackets quote the awkward
// field names and are turned into the driver's identifier quote by
// replaceBrackets() just before sending.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/schema.h"

namespace records {

using UnitTexts = std::array<std::string, kFieldCount>;
// A unit's 71 texts as views, in field order: what the record list's rows
// give without copying.
using UnitCells = std::array<std::string_view, kFieldCount>;
// Views of the texts (valid while `unit` lives), and texts of their own.
UnitCells cellsOf(const UnitTexts& unit);
UnitTexts textsOf(const UnitCells& cells);

// A value a statement carries in place of one "?" marker.
struct Param {
    std::string text;       // the value's bytes
    bool longText = false;  // bound as long text (the remark), else as a character value
    bool binary = false;    // bound as bytes, not text
    bool operator==(const Param& o) const { return text == o.text && longText == o.longText && binary == o.binary; }
};
using Params = std::vector<Param>;

// A statement text with the values of its markers, in marker order.
struct Statement {
    Statement() = default;
    Statement(std::string t, Params p = {}) : text(std::move(t)), params(std::move(p)) {}  // NOLINT: a text is a statement
    std::string text;
    Params params;
};

// The Access driver's name, as ODBC knows it.
inline constexpr char kAccessDriver[] = "Microsoft Access Driver (*.mdb)";
// Connection text for the Access driver on the file at `path`.
std::string connectionText(std::string_view path);
// The attribute list (ending in its empty string) with which
// SQLConfigDataSource makes the Access driver create an empty file at `path`,
// in the Jet 4.0 format: plain CREATE_DB leaves the format to the driver, and
// on an older one "select @@IDENTITY" does not answer.
std::string createDatabaseAttributes(std::string_view path);
// The connection the program opens: the text configured for it when there
// is one (zir_set.ini, section "db", key "connect"; blanks count as none),
// else the Access file at `path`.
std::string chosenConnection(std::string_view configured, std::string_view path);
// What SQLDriverConnect is given: the connection text without a leading
// "ODBC;", as drivers take keyword=value pairs only.
std::string driverConnectText(std::string_view connection);

// Square brackets outside text literals become `quote`; "[[" and "]]" become
// single brackets. GBK double-byte characters are never split, so a second
// byte of 0x5B/0x5D/0x27 is never taken for a bracket or a quote.
std::string replaceBrackets(std::string_view statement, char quote);

// The unit table in the Access driver's own DDL: the record number a
// COUNTER, each field TEXT(n) for its size, the remark MEMO. The one
// definition the sample database, the tests' fixtures and the database
// creation on a user's machine all use.
std::string tableDefinition();

std::string listingStatement();
// The keyword search's statements are in records/keyword_search.h.
std::string deleteStatement(std::int32_t recordNumber);
// One unit, by its record number.
std::string unitStatement(std::int32_t recordNumber);
// The units of these record numbers (an IN list; keep it to a few hundred).
std::string unitsStatement(const std::vector<std::int32_t>& recordNumbers);
// The add and the edit write every field as a parameter, so that a value is
// stored exactly as typed.
Statement insertStatement(const UnitTexts& values);
Statement updateStatement(const UnitTexts& values, std::int32_t recordNumber);
// Asks for the record number the database gave the last row this
// connection inserted, in the words of the database named `dbmsName`
// (SQL_DBMS_NAME): lastval() on PostgreSQL, @@IDENTITY elsewhere.
std::string lastRecordNumberStatement(std::string_view dbmsName);
// Where that question has no answer (an Access file older than Jet 4.0): the
// highest record number, and the units numbered after one, in their order.
std::string highestRecordNumberStatement();
std::string unitsAfterStatement(std::int32_t recordNumber);

}  // namespace records
