#include "ui/main/record_list.h"

#include <algorithm>
#include <cstring>

#include "base/resource_ids.h"
#include "records/schema.h"
#include "ui/main/row_order.h"
#include "ui/common/window.h"

namespace ui {

RecordList::~RecordList() = default;

void RecordList::attach(HWND listView) {
    view_ = listView;
    ListView_SetExtendedListViewStyle(view_, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER);
    if (!images_) {
        // In the order of checks::Level, as pictureOf() numbers them.
        const int pictures[] = {IDI_ROW, IDI_ROW_INFORMATION, IDI_ROW_ATTENTION};
        images_.reset(ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 3, 1));
        for (int id : pictures) {
            base::ScopedIcon row(
                static_cast<HICON>(LoadImageA(instance(), MAKEINTRESOURCEA(id), IMAGE_ICON, 16, 16, 0)));
            ImageList_AddIcon(images_.get(), row.get());
        }
    }
    ListView_SetImageList(view_, images_.get(), LVSIL_SMALL);
    // Seventy-one columns go in at once, laid out and drawn once at the end.
    SendMessageA(view_, WM_SETREDRAW, FALSE, 0);
    for (std::size_t k = 0; k < records::kFieldCount; ++k) {
        LVCOLUMNA c{};
        c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        c.pszText = const_cast<char*>(records::kFields[k].header);
        c.cx = records::kFields[k].width;
        c.iSubItem = static_cast<int>(k);
        SendMessageA(view_, LVM_INSERTCOLUMNA, k, reinterpret_cast<LPARAM>(&c));
    }
    SendMessageA(view_, WM_SETREDRAW, TRUE, 0);
}

int RecordList::appendRow(std::int32_t recordNumber) {
    const int row = rows_.append(recordNumber);
    refresh();
    return row;
}

std::string RecordList::text(int row, int column) const { return std::string(rows_.text(row, column)); }

void RecordList::removeAll() {
    rows_.clear();
    checks_.forget();
    sortColumn_ = -1;
    descending_ = false;
    if (!view_) return;
    showSortArrow();
    clearStates();
    ListView_SetItemCountEx(view_, 0, 0);
}

void RecordList::keep(const std::vector<int>& rows) {
    rows_.reorder(rows);
    checks_.reorder(rows);
    sortColumn_ = -1;
    descending_ = false;
    if (!view_) return;
    showSortArrow();
    clearStates();
    ListView_SetItemCountEx(view_, rows_.size(), 0);
}

// The view selects one row at most: clearing that one row's states is
// cheap, where clearing "every row" walks all of a large list.
void RecordList::clearStates() {
    for (UINT state : {LVNI_SELECTED, LVNI_FOCUSED}) {
        const int row = static_cast<int>(SendMessageA(view_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), state));
        if (row >= 0) ListView_SetItemState(view_, row, 0, LVIS_SELECTED | LVIS_FOCUSED);
    }
}

int RecordList::selection() const {
    return view_ ? static_cast<int>(SendMessageA(view_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)) : -1;
}

void RecordList::refresh() {
    if (view_) ListView_SetItemCountEx(view_, rows_.size(), LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL);
}

void RecordList::sortBy(int column) {
    if (column < 0 || column >= units::RecordRows::kColumns) return;
    descending_ = column == sortColumn_ && !descending_;
    sortColumn_ = column;
    sort();
}

void RecordList::sortAgain() {
    if (sortColumn_ >= 0) sort();
}

void RecordList::sort() {
    const auto at = [this](UINT which) {
        return view_ ? static_cast<int>(SendMessageA(view_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), which)) : -1;
    };
    const int selected = at(LVNI_SELECTED), focused = at(LVNI_FOCUSED);
    const std::vector<int> order = sortRows(rows_, sortColumn_, descending_);
    checks_.reorder(order);
    if (!view_) return;
    const std::vector<int> moved = newPositions(order);
    showSortArrow();
    // The view keeps states by index: move the one selected and the one
    // focused row (the list selects one row at most) to their new places.
    const auto move = [&](int row, UINT state) {
        if (row < 0 || row >= rows_.size()) return -1;
        ListView_SetItemState(view_, row, 0, state);
        const int now = moved[static_cast<std::size_t>(row)];
        ListView_SetItemState(view_, now, state, state);
        return now;
    };
    move(focused, LVIS_FOCUSED);
    const int nowSelected = move(selected, LVIS_SELECTED);
    if (nowSelected >= 0) ListView_EnsureVisible(view_, nowSelected, FALSE);
    InvalidateRect(view_, nullptr, FALSE);
}

void RecordList::showSortArrow() {
    HWND header = ListView_GetHeader(view_);
    for (int k = 0; k < units::RecordRows::kColumns; ++k) {
        HDITEMA item{};
        item.mask = HDI_FORMAT;
        if (!SendMessageA(header, HDM_GETITEMA, k, reinterpret_cast<LPARAM>(&item))) continue;
        int format = item.fmt & ~(HDF_SORTUP | HDF_SORTDOWN);
        if (k == sortColumn_) format |= descending_ ? HDF_SORTDOWN : HDF_SORTUP;
        if (format == item.fmt) continue;
        item.fmt = format;
        SendMessageA(header, HDM_SETITEMA, k, reinterpret_cast<LPARAM>(&item));
    }
}

bool RecordList::onNotify(const NMHDR* n, LRESULT* result) {
    if (n->hwndFrom != view_ || n->code != LVN_GETDISPINFOA) return false;
    auto* info = reinterpret_cast<NMLVDISPINFOA*>(const_cast<NMHDR*>(n));
    LVITEMA& item = info->item;
    if (item.mask & LVIF_TEXT && item.pszText && item.cchTextMax > 0) {
        const std::string_view cell = rows_.text(item.iItem, item.iSubItem);
        const std::size_t n = std::min<std::size_t>(cell.size(), static_cast<std::size_t>(item.cchTextMax - 1));
        std::memcpy(item.pszText, cell.data(), n);
        item.pszText[n] = '\0';
    }
    // Judged when first shown: a listing costs no check of rows nobody sees yet.
    if (item.mask & LVIF_IMAGE) item.iImage = pictureOf(checks_.level(item.iItem));
    if (item.mask & LVIF_PARAM) item.lParam = rows_.recordNumber(item.iItem);
    *result = 0;
    return true;
}

}  // namespace ui
