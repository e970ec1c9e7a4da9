#include "records/sql_text.h"

#include "base/gbk.h"

namespace records {

UnitCells cellsOf(const UnitTexts& unit) {
    UnitCells cells;
    for (std::size_t k = 0; k < cells.size(); ++k) cells[k] = unit[k];
    return cells;
}

UnitTexts textsOf(const UnitCells& cells) {
    UnitTexts unit;
    for (std::size_t k = 0; k < cells.size(); ++k) unit[k] = std::string(cells[k]);
    return unit;
}

std::string connectionText(std::string_view path) {
    std::string text = "ODBC;DBQ=";
    text += path;
    const auto slash = base::gbkFindLast(path, '\\');
    if (slash != std::string_view::npos) {
        text += ";DefaultDir=";
        text += path.substr(0, slash);
    }
    text += ";Driver={";
    text += kAccessDriver;
    text += "};FIL=MS Access;";
    return text;
}

std::string createDatabaseAttributes(std::string_view path) {
    std::string attributes = "CREATE_DBV4=\"";
    attributes += path;
    attributes += "\" General";
    attributes.append(2, '\0');
    return attributes;
}

std::string chosenConnection(std::string_view configured, std::string_view path) {
    if (configured.find_first_not_of(" \t\r\n") == std::string_view::npos) return connectionText(path);
    return std::string(configured);
}

std::string driverConnectText(std::string_view connection) {
    constexpr std::string_view prefix = "ODBC;";
    if (connection.size() >= prefix.size() && base::gbkUpperAscii(connection.substr(0, prefix.size())) == prefix)
        connection.remove_prefix(prefix.size());
    return std::string(connection);
}

std::string replaceBrackets(std::string_view s, char quote) {
    std::string out;
    out.reserve(s.size());
    bool inLiteral = false;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = base::gbkCharLength(s, i);
        const char c = s[i];
        const char next = i + 1 < s.size() ? s[i + 1] : '\0';
        if (n == 2) {
            out.append(s, i, 2);
        } else if (c == '\'') {
            if (next == '\'') {
                out += "''";  // a doubled quote stays a quote, in or out of a literal
                i += 2;
                continue;
            }
            inLiteral = !inLiteral;
            out += c;
        } else if (!inLiteral && (c == '[' || c == ']')) {
            if (next == c) {
                out += c;
                i += 2;
                continue;
            }
            out += quote;
        } else {
            out += c;
        }
        i += n;
    }
    return out;
}

std::string tableDefinition() {
    std::string s = std::string("create table ") + kTable + " (" + kIdColumn + " COUNTER PRIMARY KEY";
    for (const Field& f : kFields) {
        s += "," + bracketedName(f);
        s += f.maxChars > 0 ? " TEXT(" + std::to_string(f.maxChars) + ")" : std::string(" MEMO");
    }
    return s + ")";
}

std::string listingStatement() { return std::string("select * from ") + kTable; }

std::string deleteStatement(std::int32_t recordNumber) {
    return std::string("delete from ") + kTable + " where " + kIdColumn + "=" + std::to_string(recordNumber);
}

std::string unitStatement(std::int32_t recordNumber) {
    return listingStatement() + " where " + kIdColumn + "=" + std::to_string(recordNumber);
}

std::string unitsStatement(const std::vector<std::int32_t>& recordNumbers) {
    std::string s = listingStatement() + " where " + kIdColumn + " in (";
    for (std::size_t i = 0; i < recordNumbers.size(); ++i) {
        if (i) s += ',';
        s += std::to_string(recordNumbers[i]);
    }
    return s + ")";
}

std::string lastRecordNumberStatement(std::string_view dbmsName) {
    return dbmsName == "PostgreSQL" ? "select lastval()" : "select @@IDENTITY";
}

std::string highestRecordNumberStatement() {
    return std::string("select max(") + kIdColumn + ") from " + kTable;
}

std::string unitsAfterStatement(std::int32_t recordNumber) {
    return listingStatement() + " where " + kIdColumn + ">" + std::to_string(recordNumber) + " order by " + kIdColumn;
}

namespace {

// A field's value as the add and the edit bind it: the remark as long text.
Param fieldParam(std::size_t index, std::string text) { return Param{std::move(text), kFields[index].maxChars == 0}; }

}  // namespace

Statement insertStatement(const UnitTexts& values) {
    Statement s;
    s.text = std::string("insert into ") + kTable + " (";
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        if (i) s.text += ',';
        s.text += bracketedName(kFields[i]);
    }
    s.text += ") values (";
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        s.text += i ? ",?" : "?";
        s.params.push_back(fieldParam(i, values[i]));
    }
    s.text += ")";
    return s;
}

Statement updateStatement(const UnitTexts& values, std::int32_t recordNumber) {
    Statement s;
    s.text = std::string("update ") + kTable + " set ";
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        if (i) s.text += ',';
        s.text += searchName(kFields[i]) + "=?";
        s.params.push_back(fieldParam(i, values[i]));
    }
    s.text += std::string(" where ") + kIdColumn + "=" + std::to_string(recordNumber);
    return s;
}

}  // namespace records
