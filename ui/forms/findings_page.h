// The record form's findings page, shown by a button under the pages that
// says how many there are: the findings of the checks over what the form
// holds, updated as the user types; a finding chosen (double-click, or
// Enter) takes the user to its field, a finding selected shows whole under
// the list. The rules left unchecked for want of the office's figures are
// named there while none is selected, with a button to the settings window
// where the program offers one.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include "base/scoped.h"
#include "checks/check.h"
#include "ui/common/controls.h"
#include "ui/forms/finding_rows.h"

namespace forms {

class FindingsPage {
public:
    // Control ids on the form.
    enum Id { kShow = 130, kNote, kList, kDetail, kSettings };

    // Creates the page's controls on the page `pageId` of `form` (the form
    // made the button that shows it, kShow, with its own); places on the
    // page are relative to the tab control, whose display area begins at `page`.
    bool create(HWND form, ui::Controls& controls, int pageId, POINT page, bool withSettings);
    void show(const checks::Findings& findings);
    // Under the list: the selected finding whole, or the rules not checked.
    void showDetail();

    std::size_t count() const { return rows_.size(); }
    const std::vector<FindingRow>& rows() const { return rows_; }
    HWND list() const { return list_; }
    // The field the selected finding names first; 0 when none is selected.
    int selectedField() const;

private:
    std::vector<FindingRow> rows_;
    std::string skipped_;
    HWND button_ = nullptr, list_ = nullptr, note_ = nullptr, detail_ = nullptr;
    base::ScopedImageList images_;
};

}  // namespace forms
