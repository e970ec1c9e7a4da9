// The merge window's two lists: the file's units with their matches and what
// becomes of them (a virtual list over the comparisons, each row in the
// colour of its match), and the pane that sets the selected unit beside the
// office's: its differing fields, or the office's units sharing its key.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "merge/compare.h"
#include "units/record_rows.h"

namespace merge_ui {

class ComparisonView {
public:
    // The list's columns.
    enum Column { kRowColumn, kNameColumn, kKeyColumn, kMatchColumn, kChoiceColumn };

    // Shows what these hold; they outlive the view.
    ComparisonView(const std::vector<merge::Comparison>& plan, const units::RecordRows& office,
                   const units::RecordRows& file)
        : plan_(plan), office_(office), file_(file) {}
    void attach(HWND units, HWND heading, HWND details);

    // The comparisons changed: as many rows as there are, each drawn anew.
    void refresh();
    void redrawRow(int row);
    // The selected unit's row; -1 when none is.
    int selected() const;
    // The office's row picked in the pane for a unit whose key several share; -1 when none is.
    int pickedCandidate() const;
    // Fills the pane for the selected unit.
    void showDetails();
    // Handles the list's notifications; true when `n` was one of them.
    // `selectionChanged` tells whether the selected unit changed.
    bool onNotify(const NMHDR* n, LRESULT* result, bool* selectionChanged);

private:
    std::string cell(int row, int column) const;
    LRESULT onCustomDraw(NMLVCUSTOMDRAW* draw) const;

    const std::vector<merge::Comparison>& plan_;
    const units::RecordRows& office_;
    const units::RecordRows& file_;
    HWND units_ = nullptr, heading_ = nullptr, details_ = nullptr;
};

}  // namespace merge_ui
