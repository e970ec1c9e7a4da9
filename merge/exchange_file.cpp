#include "merge/exchange_file.h"

#include <chrono>

#include "records/result.h"
#include "units/listing.h"

namespace merge {

namespace {

using Kind = ExchangeRead::Kind;
using Clock = std::chrono::steady_clock;

// A driver waits for a file another program holds before it gives up (the
// stand-in 15 s); a file that is no database it refuses at once.
constexpr auto kDriverWaited = std::chrono::seconds(5);

ExchangeRead outcome(Kind kind, std::string column = {}) { return ExchangeRead{kind, std::move(column)}; }

// Whether the unit table is there with every column of the program's.
ExchangeRead checkTable(records::Connection& db) {
    // No unit has the number 0: the columns are described, no row is read.
    records::Result shape(db, records::unitStatement(0));
    if (!shape.ran()) {
        // A table whose record number is missing or no number fails that statement too.
        shape.close();
        return records::Result(db, records::listingStatement()).ran() ? outcome(Kind::OtherShape, records::kIdColumn)
                                                                       : outcome(Kind::NoUnitTable);
    }
    if (shape.column(records::kIdColumn) < 0) return outcome(Kind::OtherShape, records::kIdColumn);
    for (const records::Field& f : records::kFields)
        if (shape.column(f.name) < 0) return outcome(Kind::OtherShape, f.name);
    return outcome(Kind::Read);
}

}  // namespace

ExchangeRead readExchangeFile(const std::string& path, const std::string& ownDatabase, Files& files,
                              units::RecordRows& units, const std::function<bool()>& betweenRows) {
    units.clear();
    const FileFacts file = files.facts(path);
    if (!file.exists) return outcome(Kind::Missing);
    // Before the file is opened in any way: a handle of the program's own
    // database opened and closed here could cost its connection its locks.
    if (!ownDatabase.empty() && sameFile(file, files.facts(ownDatabase))) return outcome(Kind::OwnDatabase);
    if (files.heldByAnother(path)) return outcome(Kind::Locked);

    records::Connection db;
    const auto started = Clock::now();
    if (!db.open(file.fullPath))
        return outcome(Clock::now() - started >= kDriverWaited ? Kind::Locked : Kind::NotADatabase);
    ExchangeRead r = checkTable(db);
    if (r.kind != Kind::Read) return r;
    const units::ListingOutcome read = units::readUnits(db, records::listingStatement(), units, betweenRows);
    if (read.stopped || read.failed) {
        units.clear();
        return outcome(read.stopped ? Kind::Stopped : Kind::Failed);
    }
    return r;
}

std::string message(const ExchangeRead& r, const std::string& path) {
    switch (r.kind) {
    case Kind::Read: return {};
    case Kind::Stopped: return "已停止读取，没有读入任何单位。";
    case Kind::Missing: return "找不到这个文件：" + path;
    case Kind::OwnDatabase: return "这个文件就是本程序正在使用的数据库，不能把它合并到它自己：" + path;
    case Kind::Locked: return "这个文件正被另一个程序使用，现在不能读取：" + path + "\r\n请关闭那个程序后再试。";
    case Kind::NotADatabase: return "这个文件不是本程序能读取的数据库文件，或者已经损坏：" + path;
    case Kind::NoUnitTable:
        return std::string("这个数据库中没有“") + records::kTable + "”表，不是本程序的数据库：" + path;
    case Kind::OtherShape:
        return std::string("这个数据库的“") + records::kTable + "”表与本程序的不同（没有“" + r.column +
               "”一栏），不能合并：" + path;
    case Kind::Failed: return "读取这个文件时出错，没有读完，没有读入任何单位：" + path;
    }
    return {};
}

}  // namespace merge
