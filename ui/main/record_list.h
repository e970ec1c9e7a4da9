// The record list: a report-style list view over the rows model. The view
// asks for the cells it shows (a virtual list), so a hundred thousand units
// show at once; what the other windows use goes through the model. Each
// row's picture says what the checks found in its unit: nothing,
// information only, or something that calls for attention.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/scoped.h"
#include "ui/main/row_checks.h"
#include "units/record_rows.h"

namespace ui {

class RecordList {
public:
    RecordList() = default;
    ~RecordList();
    RecordList(const RecordList&) = delete;
    RecordList& operator=(const RecordList&) = delete;

    // Sets up the view: the 71 columns, the rows' pictures, full-row selection.
    void attach(HWND listView);
    HWND hwnd() const { return view_; }

    units::RecordRows& rows() { return rows_; }
    const units::RecordRows& rows() const { return rows_; }
    int appendRow(std::int32_t recordNumber);
    std::string text(int row, int column) const;
    std::int32_t itemValue(int row) const { return rows_.recordNumber(row); }
    // Removes every row and shows the rows unsorted again.
    void removeAll();
    // Keeps only the rows at these indices, in this order, shown unsorted
    // and none selected.
    void keep(const std::vector<int>& rows);
    int rowCount() const { return rows_.size(); }
    int selection() const;

    // Tells the view how many rows the model holds after the model changed.
    void refresh();

    // Sorts the rows by `column`, ascending, or the other way round when
    // they are sorted by it already; the header shows the direction and the
    // selection follows its unit.
    void sortBy(int column);
    // Sorts again as the user last asked (rows may have come in since);
    // nothing when the rows are not sorted.
    void sortAgain();
    // What the checks say of each row; the picture of a row follows its level.
    RowChecks& checks() { return checks_; }
    // The picture the view shows for each level (checks::Level), from 0.
    static int pictureOf(checks::Level level) { return static_cast<int>(level); }

    // Handles the view's notifications; true when `n` was one of them.
    bool onNotify(const NMHDR* n, LRESULT* result);

private:
    HWND view_ = nullptr;
    base::ScopedImageList images_;
    units::RecordRows rows_;
    RowChecks checks_{rows_};
    int sortColumn_ = -1;  // -1: the rows stand in the order they came in
    bool descending_ = false;

    void sort();
    void showSortArrow();
    void clearStates();
};

}  // namespace ui
