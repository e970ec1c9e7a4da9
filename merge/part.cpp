#include "merge/part.h"

#include "base/gbk.h"
#include "records/database_file.h"
#include "records/result.h"
#include "records/transaction.h"
#include "units/unit_store.h"

namespace merge {

namespace {

using Kind = PartOutcome::Kind;

PartOutcome outcome(Kind kind) {
    PartOutcome o;
    o.kind = kind;
    return o;
}

PartOutcome fill(records::Connection& db, const units::RecordRows& units,
                 const std::function<bool(int done, int total)>& progress) {
    if (db.execute(records::tableDefinition()) != 1) return outcome(Kind::Failed);
    PartOutcome o = outcome(Kind::Written);
    units::RecordRows unused;
    units::UnitStore limits(db, unused);
    for (int r = 0; r < units.size(); ++r) {
        TooLongValue v;
        v.fileRow = r;
        if (tooLong(limits, records::textsOf(units.cells(r)), nullptr, v)) o.tooLong.push_back(v);
    }
    if (!o.tooLong.empty()) {
        o.kind = Kind::TooLong;
        return o;
    }
    records::Transaction transaction(db);
    for (int r = 0; r < units.size(); ++r) {
        if (db.execute(records::insertStatement(records::textsOf(units.cells(r)))) != 1) return outcome(Kind::Failed);
        if (progress && !progress(r + 1, units.size())) return outcome(Kind::Stopped);
    }
    if (!transaction.commit()) return outcome(Kind::Failed);
    o.written = units.size();
    return o;
}

}  // namespace

PartOutcome writePart(const std::string& path, const units::RecordRows& units, Files& files,
                      const std::function<bool(int done, int total)>& progress) {
    const FileFacts target = files.facts(path);
    if (target.exists) return outcome(Kind::Exists);
    // The Access driver makes the file (CREATE_DBV4 never replaces one).
    const records::MadeDatabaseFile made = records::makeDatabaseFile(target.fullPath);
    if (!made.made) {
        PartOutcome o = outcome(Kind::NotMade);
        o.why = made.reasons;
        return o;
    }
    PartOutcome o;
    {
        records::Connection db;
        o = db.open(target.fullPath) ? fill(db, units, progress) : outcome(Kind::Failed);
    }
    // Half a file would only fail later, at a colleague's: leave none.
    if (o.kind != Kind::Written) files.remove(target.fullPath);
    return o;
}

std::string message(const PartOutcome& o, const std::string& path, const units::RecordRows& units) {
    switch (o.kind) {
    case Kind::Written: return "已把 " + std::to_string(o.written) + " 个单位写入新的数据库文件：" + path;
    case Kind::Exists: return "这个文件已经存在，没有改动它：" + path + "\r\n请换一个文件名。";
    case Kind::NotMade:
        return "Access 数据库驱动程序没能建立数据库文件：" + path + (o.why.empty() ? "" : "（" + o.why + "）");
    case Kind::TooLong: {
        const TooLongValue& v = o.tooLong.front();
        const std::string_view name = base::gbkTrimBlanks(units.text(v.fileRow, keyField(KeyKind::Name) - 1));
        return "单位“" + std::string(name) + "”：" + tooLongText(v, units) + "，新的数据库文件放不下，没有写出文件。";
    }
    case Kind::Stopped: return "已取消，没有写出文件。";
    case Kind::Failed: return "写入新的数据库文件时出错，没有写出文件：" + path;
    }
    return {};
}

}  // namespace merge
