#include "ui/merge/comparison_texts.h"

#include <cstdio>

#include "base/gbk.h"
#include "merge/keys.h"
#include "records/schema.h"

namespace merge_ui {

namespace {

using merge::Choice;
using merge::Comparison;
using merge::KeyKind;
using merge::Match;

const char* keyKindText(KeyKind kind) {
    switch (kind) {
    case KeyKind::Registration: return "登记证编码";
    case KeyKind::Organisation: return "组织机构代码";
    case KeyKind::Name: return "单位名称";
    case KeyKind::None: break;
    }
    return "";
}

std::string keyOf(const Comparison& c, const units::RecordRows& file) {
    return std::string(base::gbkTrimBlanks(file.text(c.fileRow, merge::keyField(c.key) - 1)));
}

std::string number(std::int32_t n) { return std::to_string(n); }

// The file unit's filled fields, with nothing on the office's side.
void fileFields(Details& d, const Comparison& c, const units::RecordRows& file) {
    for (int n = 1; n <= units::RecordRows::kColumns; ++n) {
        const std::string_view value = file.text(c.fileRow, n - 1);
        if (!value.empty()) d.rows.push_back({records::field(n).header, "", std::string(value)});
    }
}

}  // namespace

const char* matchText(Match m) {
    switch (m) {
    case Match::New: return "新单位";
    case Match::Identical: return "相同";
    case Match::Different: return "不同";
    case Match::Ambiguous: return "多个匹配";
    case Match::BlankKey: return "无标识";
    }
    return "";
}

std::string keyText(const Comparison& c, const units::RecordRows& file) {
    if (c.key == KeyKind::None) return {};
    return std::string(keyKindText(c.key)) + " " + keyOf(c, file);
}

std::string choiceText(const Comparison& c, const units::RecordRows& office) {
    switch (c.choice) {
    case Choice::Add: return "添加";
    case Choice::Take:
        if (c.match == Match::Ambiguous) return "采用到编号 " + number(office.recordNumber(c.target));
        return "采用文件的内容";
    case Choice::Keep: break;
    }
    switch (c.match) {
    case Match::Identical: return "不需要";
    case Match::New:
    case Match::BlankKey: return "不添加";
    case Match::Different:
    case Match::Ambiguous: break;
    }
    return "保留本单位的";
}

Details detailsOf(const Comparison& c, const units::RecordRows& office, const units::RecordRows& file) {
    Details d;
    const std::string key = std::string(keyKindText(c.key)) + "“" + keyOf(c, file) + "”";
    switch (c.match) {
    case Match::New:
        d.heading = "本单位没有" + key + "的单位，可以作为新单位添加。文件中这个单位的内容：";
        fileFields(d, c, file);
        break;
    case Match::BlankKey:
        d.heading = "这个单位的社会保险登记证编码、组织机构代码和单位名称都是空的，无法与本单位的单位比较，"
                    "可以作为新单位添加。文件中这个单位的内容：";
        fileFields(d, c, file);
        break;
    case Match::Identical:
        d.heading = "与本单位编号 " + number(office.recordNumber(c.officeRows[0])) + " 的单位完全相同，不需要合并。";
        break;
    case Match::Different: {
        const int o = c.officeRows[0];
        d.heading = "本单位编号 " + number(office.recordNumber(o)) + " 的单位与文件中的这个单位有 " +
                    std::to_string(c.differing.size()) + " 项不同：";
        for (int n : c.differing)
            d.rows.push_back({records::field(n).header, std::string(office.text(o, n - 1)),
                              std::string(file.text(c.fileRow, n - 1))});
        break;
    }
    case Match::Ambiguous: {
        d.heading = "本单位有 " + std::to_string(c.officeRows.size()) + " 个单位的" + key +
                    "，不能确定是哪一个。要采用文件的内容，请先在下面选择其中的一个：";
        d.candidates = true;
        const records::UnitCells mine = file.cells(c.fileRow);
        for (int o : c.officeRows) {
            const std::size_t differing = merge::differingFields(office.cells(o), mine).size();
            d.rows.push_back({"编号 " + number(office.recordNumber(o)),
                              std::string(office.text(o, merge::keyField(KeyKind::Name) - 1)),
                              differing ? std::to_string(differing) + " 项不同" : "完全相同"});
        }
        break;
    }
    }
    if (c.sameKeyInFile > 1)
        d.heading += "（文件中有 " + std::to_string(c.sameKeyInFile) + " 个单位是这个" + keyKindText(c.key) + "。）";
    return d;
}

std::string summaryText(const std::vector<Comparison>& plan) {
    int n[5] = {};
    for (const Comparison& c : plan) ++n[static_cast<int>(c.match)];
    std::string text = "文件中共 " + std::to_string(plan.size()) + " 个单位：";
    for (Match m : {Match::New, Match::Identical, Match::Different, Match::Ambiguous, Match::BlankKey}) {
        if (m != Match::New) text += "，";
        text += std::string(matchText(m)) + " " + std::to_string(n[static_cast<int>(m)]);
    }
    return text + "。";
}

std::string countsText(const merge::PlanCounts& n) {
    if (n.add == 0 && n.take == 0) return "还没有选择要添加或采用的单位。";
    return "将添加 " + std::to_string(n.add) + " 个新单位，用文件的内容修改 " + std::to_string(n.take) + " 个单位。";
}

std::string confirmText(const merge::PlanCounts& n, const std::string& fileName, bool backup) {
    return "把“" + fileName + "”中的单位合并到本单位的数据库：\r\n" + countsText(n) + "\r\n\r\n" +
           (backup ? "合并之前先把数据库复制一份，备份在本程序的文件夹中（文件名中有日期和时间）。\r\n"
                   : "数据库在服务器上，不另做备份。\r\n") +
           "所有改动一次写入；中途出错或取消，数据库保持原样。\r\n\r\n确定合并吗？";
}

std::string proposedPartName(int year, int month, int day, int units) {
    char date[16];
    std::snprintf(date, sizeof date, "%04d%02d%02d", year, month, day);
    return std::string("单位信息") + date + "-" + std::to_string(units) + "个单位.mdb";
}

}  // namespace merge_ui
