#include "merge/apply.h"

#include <algorithm>
#include <unordered_map>

#include "base/gbk.h"
#include "records/record_size.h"
#include "records/result.h"
#include "records/transaction.h"
#include "units/unit_store.h"

namespace merge {

namespace {

using Kind = ApplyOutcome::Kind;

ApplyOutcome outcome(Kind kind) {
    ApplyOutcome o;
    o.kind = kind;
    return o;
}

struct Change {
    const Comparison* plan;
    records::UnitTexts values;  // the file's unit
};

// What may be refused before anything is written; Applied when nothing is.
ApplyOutcome check(records::Connection& office, const units::RecordRows& officeUnits,
                   const std::vector<Change>& changes) {
    ApplyOutcome o = outcome(Kind::Applied);
    if (changes.empty()) return outcome(Kind::Nothing);
    std::unordered_map<int, int> takenBy;  // office row -> file row
    for (const Change& c : changes) {
        if (c.plan->choice != Choice::Take) continue;
        const auto [it, first] = takenBy.emplace(c.plan->target, c.plan->fileRow);
        if (!first) {
            o.kind = Kind::SameTarget;
            o.otherRow = it->second;
            o.fileRow = c.plan->fileRow;
            return o;
        }
    }
    // The limits the add and edit forms apply, as the office's columns have them.
    units::RecordRows unused;
    units::UnitStore limits(office, unused);
    for (const Change& c : changes) {
        TooLongValue v;
        v.fileRow = c.plan->fileRow;
        // A unit taken into may stay as large as it is.
        const bool take = c.plan->choice == Choice::Take;
        const records::UnitTexts stored =
            take ? records::textsOf(officeUnits.cells(c.plan->target)) : records::UnitTexts{};
        if (tooLong(limits, c.values, take ? &stored : nullptr, v)) o.tooLong.push_back(v);
    }
    if (!o.tooLong.empty()) o.kind = Kind::TooLong;
    return o;
}

// Record numbers a statement asks for at once: a few thousand characters.
constexpr std::size_t kNumbersAStatement = 500;

// Whether every office unit to be taken into still holds what was compared
// (or already the file's values), read in a few statements rather than one a
// unit. Applied, Changed (naming the first unit that is not) or Failed.
ApplyOutcome stillAsCompared(records::Connection& office, const units::RecordRows& officeUnits,
                             const std::vector<Change>& changes) {
    std::unordered_map<std::int32_t, const Change*> taken;
    std::vector<std::int32_t> numbers;
    for (const Change& c : changes) {
        if (c.plan->choice != Choice::Take) continue;
        numbers.push_back(officeUnits.recordNumber(c.plan->target));
        taken.emplace(numbers.back(), &c);
    }
    std::unordered_map<std::int32_t, bool> asCompared;  // by number, for the units found
    for (std::size_t from = 0; from < numbers.size(); from += kNumbersAStatement) {
        const auto first = numbers.begin() + static_cast<std::ptrdiff_t>(from);
        const auto last = numbers.begin() + static_cast<std::ptrdiff_t>(std::min(numbers.size(), from + kNumbersAStatement));
        records::Result stored(office, records::unitsStatement({first, last}));
        const records::UnitColumns columns(stored);  // looked up once, not a row at a time
        for (stored.first(); !stored.atEnd(); stored.next()) {
            const auto it = taken.find(records::recordNumber(stored.read(columns.id)));
            if (it == taken.end()) continue;
            const records::UnitTexts now = stored.unitTexts(columns);
            asCompared[it->first] = now == records::textsOf(officeUnits.cells(it->second->plan->target)) || now == it->second->values;
        }
        if (!stored.ran() || stored.failed()) return outcome(Kind::Failed);
    }
    for (std::int32_t number : numbers) {
        const auto it = asCompared.find(number);
        if (it != asCompared.end() && it->second) continue;
        ApplyOutcome o = outcome(Kind::Changed);
        o.officeNumber = number;
        o.fileRow = taken[number]->plan->fileRow;
        return o;
    }
    return outcome(Kind::Applied);
}

ApplyOutcome write(records::Connection& office, const units::RecordRows& officeUnits, const std::vector<Change>& changes,
                   const ApplyOptions& options) {
    if (!office.isOpen()) return outcome(Kind::Failed);
    records::Transaction transaction(office);
    if (!transaction.started()) return outcome(Kind::Failed);  // never change by change
    const int total = static_cast<int>(changes.size());
    ApplyOutcome o = outcome(Kind::Applied);
    if (ApplyOutcome checked = stillAsCompared(office, officeUnits, changes); checked.kind != Kind::Applied)
        return checked;
    for (const Change& c : changes) {
        const bool ok = c.plan->choice == Choice::Add
                            ? office.execute(records::insertStatement(c.values)) == 1
                            : office.execute(records::updateStatement(
                                  c.values, officeUnits.recordNumber(c.plan->target))) == 1;
        if (!ok) return outcome(Kind::Failed);
        ++(c.plan->choice == Choice::Add ? o.added : o.taken);
        if (options.progress && !options.progress(o.added + o.taken, total)) return outcome(Kind::Stopped);
    }
    return transaction.commit() ? o : outcome(Kind::Failed);
}

// A unit of the file as the messages name it.
std::string label(const units::RecordRows& fileUnits, int row) {
    const std::string_view name = base::gbkTrimBlanks(fileUnits.text(row, keyField(KeyKind::Name) - 1));
    if (!name.empty()) return "“" + std::string(name) + "”";
    return "（文件中第 " + std::to_string(row + 1) + " 个单位）";
}

}  // namespace

bool tooLong(units::UnitStore& limits, const records::UnitTexts& values, const records::UnitTexts* stored,
             TooLongValue& v) {
    if ((v.field = limits.firstTooLong(values, &v.limit)) != 0) return true;
    if (!records::recordTooLarge(values, stored)) return false;
    v.limit = static_cast<int>(records::kMaxRecordChars);
    return true;
}

std::string tooLongText(const TooLongValue& v, const units::RecordRows& fileUnits) {
    if (v.field != 0) return "“" + std::string(records::field(v.field).name) + "”最多 " + std::to_string(v.limit) + " 个字";
    return "除“" + std::string(records::field(71).name) + "”以外各项合计 " +
           std::to_string(records::recordChars(records::textsOf(fileUnits.cells(v.fileRow)))) + " 个字，最多 " +
           std::to_string(v.limit) + " 个字";
}

namespace {

std::string tooLongLines(const ApplyOutcome& o, const units::RecordRows& fileUnits) {
    constexpr std::size_t kShown = 10;
    std::string lines;
    for (std::size_t i = 0; i < o.tooLong.size() && i < kShown; ++i) {
        const TooLongValue& v = o.tooLong[i];
        lines += "\r\n" + label(fileUnits, v.fileRow) + "：" + tooLongText(v, fileUnits);
    }
    if (o.tooLong.size() > kShown) lines += "\r\n……共 " + std::to_string(o.tooLong.size()) + " 个单位";
    return lines;
}

}  // namespace

std::string message(const ApplyOutcome& o, const units::RecordRows& fileUnits) {
    const std::string unchanged = "没有合并任何单位，数据库没有改动。";
    std::string text;
    switch (o.kind) {
    case Kind::Applied:
        text = "合并完成：新增 " + std::to_string(o.added) + " 个单位，更新 " + std::to_string(o.taken) + " 个单位。";
        break;
    case Kind::Nothing: return "没有选择要新增或采用的单位，数据库没有改动。";
    case Kind::SameTarget:
        return "文件中的两个单位" + label(fileUnits, o.otherRow) + "和" + label(fileUnits, o.fileRow) +
               "都要写入本单位的同一个单位。请只对其中一个选择采用。\r\n" + unchanged;
    case Kind::TooLong:
        return "下列单位的内容超过了数据库中这一栏能容纳的长度：" + tooLongLines(o, fileUnits) +
               "\r\n请不合并这些单位，再试一次。\r\n" + unchanged;
    case Kind::NoBackup: return "没能备份数据库（" + o.backup.path + "）。\r\n" + unchanged;
    case Kind::Changed:
        text = "本单位数据库中编号为 " + std::to_string(o.officeNumber) +
               " 的单位在比较之后被修改或删除了。请重新比较后再合并。\r\n" + unchanged;
        break;
    case Kind::Stopped: text = "已取消合并。" + unchanged; break;
    case Kind::Failed:
        if (!o.backup.reopened)
            return "备份数据库（" + o.backup.path + "）之后没能重新打开数据库，没有合并任何单位。请稍后再试一次；"
                   "程序会在下一次操作时重新连接数据库。";
        text = "合并失败：数据库拒绝了改动，或者与数据库的连接中断了。\r\n" + unchanged;
        break;
    }
    if (o.backup.made) text += "\r\n合并前的数据库已备份为：" + o.backup.path;
    return text;
}

ApplyOutcome apply(records::Connection& office, const units::RecordRows& officeUnits, const units::RecordRows& fileUnits,
                   const std::vector<Comparison>& plan, const ApplyOptions& options) {
    std::vector<Change> changes;
    for (const Comparison& c : plan)
        if (c.choice != Choice::Keep) changes.push_back(Change{&c, records::textsOf(fileUnits.cells(c.fileRow))});
    ApplyOutcome checked = check(office, officeUnits, changes);
    if (checked.kind != Kind::Applied) return checked;
    BackupOutcome backup;
    if (!options.databaseFile.empty()) {
        backup = backUp(office, options.databaseFile, options.files ? *options.files : systemFiles(), options.now);
        if (!backup.made || !backup.reopened) {
            ApplyOutcome o = outcome(backup.reopened ? Kind::NoBackup : Kind::Failed);
            o.backup = backup;
            return o;
        }
    }
    ApplyOutcome o = write(office, officeUnits, changes, options);
    o.backup = backup;
    return o;
}

}  // namespace merge
