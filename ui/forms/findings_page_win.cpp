#include "ui/forms/findings_page.h"

#include <commctrl.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "base/resource_ids.h"
#include "ui/common/tooltips.h"
#include "ui/common/window.h"

namespace forms {

namespace {

struct Column {
    const char* header;
    int width;
};
constexpr Column kColumns[] = {{"类别", 70}, {"字段", 168}, {"问题", 264}, {"依据", 260}};

const char kShowTip[] = "按现在填写的内容检查发现的问题，随填写即时更新；检查不影响保存.";
const char kSettingsTip[] = "设置本地区的最低工资标准和残疾人就业比例；设置后这些检查才进行.";

// On the page, relative to the tab control as the fields' places.
constexpr ui::ControlSpec kControls[] = {
    {FindingsPage::kNote, ui::Kind::TransparentLabel, "", 12, 40, 400, 20},
    {FindingsPage::kSettings, ui::Kind::Button, "检查标准设置...", 420, 34, 118, 26},
    {FindingsPage::kList, ui::Kind::ListView, "", 12, 64, 526, 318},
    {FindingsPage::kDetail, ui::Kind::WrappingLabel, "", 12, 392, 526, 96},
};

// The picture of a finding: the list's rows' own, information or attention.
int pictureOf(checks::Severity s) { return s == checks::Severity::Information ? 0 : 1; }

}  // namespace

bool FindingsPage::create(HWND form, ui::Controls& controls, int pageId, POINT page, bool withSettings) {
    ui::ControlSpec specs[std::size(kControls)];
    std::size_t n = 0;
    for (ui::ControlSpec c : kControls) {
        if (c.id == kSettings && !withSettings) continue;
        c.x -= page.x;
        c.y -= page.y;
        c.container = pageId;
        specs[n++] = c;
    }
    if (!controls.create(form, specs, n)) return false;
    button_ = controls[kShow];
    list_ = controls[kList];
    note_ = controls[kNote];
    detail_ = controls[kDetail];
    ui::tooltips::attach(button_, kShowTip);
    if (withSettings) ui::tooltips::attach(controls[kSettings], kSettingsTip);
    ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_INFOTIP);
    images_.reset(ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 1));
    for (int id : {IDI_ROW_INFORMATION, IDI_ROW_ATTENTION}) {
        base::ScopedIcon icon(
            static_cast<HICON>(LoadImageA(ui::instance(), MAKEINTRESOURCEA(id), IMAGE_ICON, 16, 16, 0)));
        ImageList_AddIcon(images_.get(), icon.get());
    }
    ListView_SetImageList(list_, images_.get(), LVSIL_SMALL);
    for (std::size_t k = 0; k < std::size(kColumns); ++k) {
        LVCOLUMNA c{};
        c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        c.pszText = const_cast<char*>(kColumns[k].header);
        c.cx = kColumns[k].width;
        c.iSubItem = static_cast<int>(k);
        SendMessageA(list_, LVM_INSERTCOLUMNA, k, reinterpret_cast<LPARAM>(&c));
    }
    return true;
}

void FindingsPage::show(const checks::Findings& findings) {
    std::vector<FindingRow> rows = findingRows(findings);
    const std::string note = findingsNote(rows.size()), button = findingsButtonText(rows.size());
    if (ui::windowText(note_) != note) SetWindowTextA(note_, note.c_str());
    if (ui::windowText(button_) != button) SetWindowTextA(button_, button.c_str());
    skipped_ = checks::skippedNote(findings);
    // Typing that changes nothing found leaves the list, and its selection, alone.
    const auto same = [](const FindingRow& a, const FindingRow& b) {
        return a.kind == b.kind && a.fields == b.fields && a.problem == b.problem && a.source == b.source;
    };
    if (rows.size() == rows_.size() && std::equal(rows.begin(), rows.end(), rows_.begin(), same)) {
        showDetail();
        return;
    }
    const int selected = ListView_GetNextItem(list_, -1, LVNI_SELECTED);
    rows_ = std::move(rows);
    SendMessageA(list_, WM_SETREDRAW, FALSE, 0);
    ListView_DeleteAllItems(list_);
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const FindingRow& row = rows_[r];
        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = static_cast<int>(r);
        item.iImage = pictureOf(row.severity);
        item.pszText = const_cast<char*>(row.kind.c_str());
        SendMessageA(list_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        const std::string* cells[] = {&row.fields, &row.problem, &row.source};
        for (int k = 1; k <= 3; ++k) {
            LVITEMA cell{};
            cell.iSubItem = k;
            cell.pszText = const_cast<char*>(cells[k - 1]->c_str());
            SendMessageA(list_, LVM_SETITEMTEXTA, r, reinterpret_cast<LPARAM>(&cell));
        }
    }
    if (selected >= 0 && selected < static_cast<int>(rows_.size()))
        ListView_SetItemState(list_, selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SendMessageA(list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, TRUE);
    showDetail();
}

void FindingsPage::showDetail() {
    const int r = ListView_GetNextItem(list_, -1, LVNI_SELECTED);
    const std::string detail = r >= 0 && r < static_cast<int>(rows_.size())
                                   ? findingDetail(rows_[static_cast<std::size_t>(r)])
                                   : skipped_;
    if (ui::windowText(detail_) != detail) SetWindowTextA(detail_, detail.c_str());
}

int FindingsPage::selectedField() const {
    const int r = ListView_GetNextItem(list_, -1, LVNI_SELECTED);
    return r >= 0 && r < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(r)].field : 0;
}

}  // namespace forms
