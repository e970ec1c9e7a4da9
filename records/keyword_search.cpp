#include "records/keyword_search.h"

#include "base/gbk.h"
#include "base/gbk_search.h"

namespace records {

namespace {

// "%", as much of the keyword as fits, escaped, and "%".
struct Pattern {
    std::string text;
    bool exact = true;  // the whole keyword is in it, exactly
};

std::string escapedChar(std::string_view c, LikeDialect dialect) {
    if (c.size() != 1) return std::string(c);
    switch (c[0]) {
    case '%':
    case '_':
        return dialect == LikeDialect::Access ? "[" + std::string(c) + "]" : "\\" + std::string(c);
    case '[':
    case '*':  // the Access driver hands patterns to Jet, whose wildcards these are
    case '?':
    case '#':
        return dialect == LikeDialect::Access ? "[" + std::string(c) + "]" : std::string(c);
    case '\\': return dialect == LikeDialect::PostgreSQL ? "\\\\" : "\\";
    default: return std::string(c);
    }
}

// Written into a string constant (`constant`), a quote is doubled and a
// "|", which no constant of the Access driver may hold (nor a GBK character
// ending in its byte), becomes the one-character wildcard.
Pattern containsPattern(std::string_view keyword, LikeDialect dialect, bool constant) {
    constexpr std::size_t budget = kMaxPatternChars - 2;  // the two "%"
    Pattern p;
    p.text = "%";
    std::size_t chars = 0;
    for (std::size_t i = 0; i < keyword.size();) {
        const std::size_t n = base::gbkCharLength(keyword, i);
        const std::string_view c = keyword.substr(i, n);
        std::string piece;
        if (constant && c.back() == '|') {
            piece = "_";
            p.exact = false;
        } else if (constant && c == "'") {
            piece = "''";
        } else {
            piece = escapedChar(c, dialect);
        }
        const std::size_t pieceChars = base::gbkCharCount(piece);
        if (chars + pieceChars > budget) {
            p.exact = false;  // a prefix of the keyword: it finds more
            break;
        }
        p.text += piece;
        chars += pieceChars;
        i += n;
    }
    p.text += '%';
    return p;
}

// Whether the keyword could be part of a record number's decimal text.
bool numberLike(std::string_view keyword) {
    if (keyword.empty()) return false;
    for (char c : keyword)
        if ((c < '0' || c > '9') && c != '-') return false;
    return true;
}

}  // namespace

LikeDialect likeDialectOf(std::string_view dbmsName) {
    return dbmsName == "PostgreSQL" ? LikeDialect::PostgreSQL : LikeDialect::Access;
}

std::string escapeLike(std::string_view keyword, LikeDialect dialect) {
    std::string out;
    for (std::size_t i = 0; i < keyword.size(); i += base::gbkCharLength(keyword, i))
        out += escapedChar(keyword.substr(i, base::gbkCharLength(keyword, i)), dialect);
    return out;
}

Search searchStatements(std::string_view keyword, LikeDialect dialect) {
    Search search;
    search.keyword = std::string(keyword);
    const std::size_t keywordChars = base::gbkCharCount(keyword);
    const Pattern asParam = containsPattern(keyword, dialect, false);
    const Pattern asConstant = containsPattern(keyword, dialect, true);

    std::vector<std::string> terms;
    Params params;  // one per term, empty for a term without a marker
    if (numberLike(keyword)) {
        // LIKE on a number is not the Access driver's: its text is compared.
        terms.push_back(std::string("{fn CONVERT(") + kIdColumn + ", SQL_VARCHAR)} like ?");
        params.push_back(Param{"%" + std::string(keyword) + "%"});
    }
    for (const Field& f : kFields) {
        if (f.maxChars == 0) {
            // Long text is compared with a string constant only.
            terms.push_back(searchName(f) + " like '" + asConstant.text + "'");
            params.push_back(Param{});
            search.exact = search.exact && asConstant.exact;
        } else if (keywordChars <= static_cast<std::size_t>(f.maxChars)) {
            terms.push_back(searchName(f) + " like ?");
            params.push_back(Param{asParam.text});
            search.exact = search.exact && asParam.exact;
        }
    }
    for (std::size_t first = 0; first < terms.size(); first += kMaxWhereClauses) {
        Statement s;
        s.text = std::string("select * from ") + kTable + " where ";
        for (std::size_t t = first; t < terms.size() && t < first + kMaxWhereClauses; ++t) {
            if (t > first) s.text += " or ";
            s.text += terms[t];
            if (terms[t].back() == '?') s.params.push_back(params[t]);
        }
        s.text += std::string(" order by ") + kIdColumn;
        search.statements.push_back(std::move(s));
    }
    return search;
}

bool unitContains(std::string_view keyword, std::int32_t number, const UnitTexts& fields) {
    // The keyword is lowered once for the unit's 72 texts.
    const std::string k = base::gbkLowerAscii(keyword);
    const auto holds = [&](std::string_view text) {
        return base::findText(base::gbkLowerAscii(text), k) != std::string_view::npos;
    };
    if (holds(std::to_string(number))) return true;
    for (const std::string& f : fields)
        if (holds(f)) return true;
    return false;
}

}  // namespace records
