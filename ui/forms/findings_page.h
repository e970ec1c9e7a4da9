// The record form's fourth page: the findings of the checks over what the
// form holds, updated as the user types; a finding chosen (double-click,
// or Enter) takes the user to its field. The rules left unchecked for want
// of the office's figures are named under the list, with a button to the
// settings window where the program offers one.
#pragma once

#include <windows.h>

#include <cstddef>
#include <vector>

#include "base/scoped.h"
#include "checks/check.h"
#include "ui/common/controls.h"
#include "ui/forms/finding_rows.h"

namespace forms {

class FindingsPage {
public:
    // Control ids on the form.
    enum Id { kNote = 130, kList, kSkipped, kSettings };

    // Creates the page's controls on the page `pageId` of `form`; places
    // are relative to the tab control, whose display area begins at `page`.
    bool create(HWND form, ui::Controls& controls, int pageId, POINT page, bool withSettings);
    void show(const checks::Findings& findings);

    std::size_t count() const { return rows_.size(); }
    const std::vector<FindingRow>& rows() const { return rows_; }
    HWND list() const { return list_; }
    // The field the selected finding names first; 0 when none is selected.
    int selectedField() const;

private:
    std::vector<FindingRow> rows_;
    HWND list_ = nullptr, note_ = nullptr, skipped_ = nullptr;
    base::ScopedImageList images_;
};

}  // namespace forms
