#include "ui/forms/save_messages.h"

#include "base/gbk.h"
#include "records/record_size.h"
#include "ui/common/text_lines.h"
#include "ui/forms/form_layout.h"

namespace forms {

namespace {

constexpr std::size_t kValueChars = 40;
constexpr int kFieldsShown = 6;
constexpr std::size_t kLongestShown = 3;

// A value on one line of the box: line breaks shown as blanks, long ones cut.
std::string shown(std::string_view value) {
    if (value.empty()) return "（空）";
    std::string line = ui::shortened(value, kValueChars);
    for (char& c : line)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    return line;
}

}  // namespace

const char kSaveCaption[] = "保存不了";
const char kGoneMessage[] =
    "这条单位信息已经不在数据库中了（可能在您修改时被删除）。\r\n\r\n"
    "您填写的内容都还在表单里：再按一次“添 加 到 数 据 库”，就把它作为新单位添加；不想添加就关闭窗口。";
const char kConflictCaption[] = "这条单位信息已被修改";

std::string tooLongMessage(int field, int limit, std::size_t chars) {
    return "“" + fieldLabel(field) + "”（第" + std::to_string(fieldRow(field).page) + "页）的内容太长：最多可以填" +
           std::to_string(limit) + "个字，现在有" + std::to_string(chars) + "个字。\r\n\r\n请改短以后再保存，其他内容都保留着。";
}

std::string recordTooLargeMessage(const records::UnitTexts& values, std::size_t limit) {
    std::string s = "这条单位信息的内容太多，保存不了：除“" + fieldLabel(71) + "”以外，各项合计最多可以填" +
                    std::to_string(limit) + "个字，现在有" + std::to_string(records::recordChars(values)) +
                    "个字。\r\n\r\n最长的几项：";
    for (int field : records::longestFields(values, kLongestShown))
        s += "\r\n    “" + fieldLabel(field) + "”（第" + std::to_string(fieldRow(field).page) + "页）：" +
             std::to_string(base::gbkCharCount(values[static_cast<std::size_t>(field - 1)])) + "个字";
    s += "\r\n\r\n请把较长的内容改短；大段的文字可以写在“" + fieldLabel(71) +
         "”里，那里不受这个限制。其他内容都保留着。";
    return s;
}

std::string conflictMessage(const records::UnitTexts& original, const records::UnitTexts& current,
                            const records::UnitTexts& yours, const std::vector<int>& conflicts) {
    std::string s = "您打开修改窗口以后，有人修改了这条单位信息并已保存。下面几项您和他人都改了，改得不一样：\r\n";
    int listed = 0;
    for (int field : conflicts) {
        if (listed == kFieldsShown) break;
        ++listed;
        const std::size_t k = static_cast<std::size_t>(field - 1);
        s += "\r\n" + fieldLabel(field) + "\r\n    原来是：" + shown(original[k]) + "\r\n    他人改为：" + shown(current[k]) +
             "\r\n    您改为：" + shown(yours[k]);
    }
    if (conflicts.size() > static_cast<std::size_t>(listed))
        s += "\r\n……另外还有" + std::to_string(conflicts.size() - static_cast<std::size_t>(listed)) + "项";
    s += "\r\n\r\n其他各项里他人的修改和您的修改都会保留。\r\n\r\n"
         "是：这几项保存您改的内容（他人对这几项的修改被覆盖）\r\n"
         "否：这几项换成他人的内容，放进表单，先不保存\r\n"
         "取消：什么也不改，表单保持您填写的内容，数据库保持他人的修改";
    return s;
}

}  // namespace forms
