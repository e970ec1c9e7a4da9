#include "ui/merge/comparison_view.h"

#include <algorithm>
#include <cstring>

#include "ui/merge/comparison_texts.h"

namespace merge_ui {

namespace {

using merge::Choice;
using merge::Match;

const char kHint[] = "在左边的列表中选择一个单位，这里列出它与本单位的不同之处。";

struct Columns {
    const char* header;
    int width;
};
constexpr Columns kUnitColumns[] = {{"序号", 38}, {"单位名称", 132}, {"标识", 130}, {"比较结果", 64}, {"处理", 94}};
constexpr Columns kFieldColumns[] = {{"项目", 140}, {"本单位的内容", 124}, {"文件中的内容", 124}};
constexpr Columns kCandidateColumns[] = {{"本单位的单位", 140}, {"单位名称", 124}, {"与文件中的比较", 124}};

COLORREF matchColor(Match m) {
    switch (m) {
    case Match::New: return RGB(0, 120, 0);
    case Match::Identical: return RGB(120, 120, 120);
    case Match::Different: return RGB(180, 80, 0);
    case Match::Ambiguous: return RGB(200, 0, 0);
    case Match::BlankKey: return RGB(0, 70, 170);
    }
    return RGB(0, 0, 0);
}

// The columns' headers and widths: inserted once, set again as the pane changes what it lists.
template <std::size_t N>
void setColumns(HWND list, const Columns (&columns)[N], bool insert) {
    for (std::size_t i = 0; i < N; ++i) {
        LVCOLUMNA c{};
        c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        c.pszText = const_cast<char*>(columns[i].header);
        c.cx = columns[i].width;
        c.iSubItem = static_cast<int>(i);
        SendMessageA(list, insert ? LVM_INSERTCOLUMNA : LVM_SETCOLUMNA, i, reinterpret_cast<LPARAM>(&c));
    }
}

void copyText(const std::string& text, LVITEMA& item) {
    if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0) return;
    const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
    std::memcpy(item.pszText, text.data(), n);
    item.pszText[n] = '\0';
}

int selectedIn(HWND list) {
    return static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

}  // namespace

void ComparisonView::attach(HWND units, HWND heading, HWND details) {
    units_ = units, heading_ = heading, details_ = details;
    for (HWND list : {units_, details_})
        ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER);
    setColumns(units_, kUnitColumns, true);
    setColumns(details_, kFieldColumns, true);
}

void ComparisonView::refresh() {
    ListView_SetItemCountEx(units_, static_cast<int>(plan_.size()), LVSICF_NOSCROLL);
    InvalidateRect(units_, nullptr, FALSE);
}

void ComparisonView::redrawRow(int row) { ListView_RedrawItems(units_, row, row); }

int ComparisonView::selected() const {
    const int row = selectedIn(units_);
    return row >= 0 && row < static_cast<int>(plan_.size()) ? row : -1;
}

int ComparisonView::pickedCandidate() const {
    const int row = selected(), pick = selectedIn(details_);
    if (row < 0 || pick < 0) return -1;
    const std::vector<int>& candidates = plan_[static_cast<std::size_t>(row)].officeRows;
    return plan_[static_cast<std::size_t>(row)].match == Match::Ambiguous && pick < static_cast<int>(candidates.size())
               ? candidates[static_cast<std::size_t>(pick)]
               : -1;
}

bool ComparisonView::onNotify(const NMHDR* n, LRESULT* result, bool* selectionChanged) {
    *selectionChanged = false;
    if (n->hwndFrom != units_) return false;
    *result = 0;
    switch (n->code) {
    case LVN_GETDISPINFOA: {
        LVITEMA& item = reinterpret_cast<NMLVDISPINFOA*>(const_cast<NMHDR*>(n))->item;
        if (item.iItem >= 0 && item.iItem < static_cast<int>(plan_.size())) copyText(cell(item.iItem, item.iSubItem), item);
        return true;
    }
    case LVN_ITEMCHANGED: {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
        *selectionChanged = (change->uChanged & LVIF_STATE) && ((change->uOldState ^ change->uNewState) & LVIS_SELECTED);
        return true;
    }
    case NM_CUSTOMDRAW: *result = onCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(const_cast<NMHDR*>(n))); return true;
    default: return false;
    }
}

LRESULT ComparisonView::onCustomDraw(NMLVCUSTOMDRAW* draw) const {
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (draw->nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
    const auto row = static_cast<std::size_t>(draw->nmcd.dwItemSpec);
    if (row < plan_.size()) draw->clrText = matchColor(plan_[row].match);
    return CDRF_NEWFONT;
}

std::string ComparisonView::cell(int row, int column) const {
    const merge::Comparison& c = plan_[static_cast<std::size_t>(row)];
    switch (column) {
    case kRowColumn: return std::to_string(c.fileRow + 1);
    case kNameColumn: return std::string(file_.text(c.fileRow, merge::keyField(merge::KeyKind::Name) - 1));
    case kKeyColumn: return keyText(c, file_);
    case kMatchColumn: return matchText(c.match);
    case kChoiceColumn: return choiceText(c, office_);
    default: return {};
    }
}

void ComparisonView::showDetails() {
    const int row = selected();
    Details d;
    if (row >= 0)
        d = detailsOf(plan_[static_cast<std::size_t>(row)], office_, file_);
    else if (!plan_.empty())
        d.heading = kHint;
    SetWindowTextA(heading_, d.heading.c_str());
    SendMessageA(details_, WM_SETREDRAW, FALSE, 0);
    ListView_DeleteAllItems(details_);
    if (d.candidates)
        setColumns(details_, kCandidateColumns, false);
    else
        setColumns(details_, kFieldColumns, false);
    for (std::size_t i = 0; i < d.rows.size(); ++i) {
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(i);
        item.pszText = const_cast<char*>(d.rows[i].label.c_str());
        SendMessageA(details_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        ListView_SetItemText(details_, item.iItem, 1, const_cast<char*>(d.rows[i].office.c_str()));
        ListView_SetItemText(details_, item.iItem, 2, const_cast<char*>(d.rows[i].file.c_str()));
    }
    // A unit taken into one of several shows which.
    if (row >= 0 && d.candidates) {
        const merge::Comparison& c = plan_[static_cast<std::size_t>(row)];
        for (std::size_t i = 0; i < c.officeRows.size(); ++i)
            if (c.choice == Choice::Take && c.officeRows[i] == c.target)
                ListView_SetItemState(details_, static_cast<int>(i), LVIS_SELECTED | LVIS_FOCUSED,
                                      LVIS_SELECTED | LVIS_FOCUSED);
    }
    SendMessageA(details_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(details_, nullptr, TRUE);
}

}  // namespace merge_ui
