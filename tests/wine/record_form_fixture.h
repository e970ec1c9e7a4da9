// The add form and the edit form over a real main window and database.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "main_window_fixture.h"
#include "records/result.h"
#include "tests/stored_unit.h"
#include "ui/common/tooltips.h"
#include "ui/forms/record_form.h"

namespace testing_support {

class RecordFormTest : public MainWindowTest {
public:
    void TearDown() override {
        forms_.reset();
        MainWindowTest::TearDown();
    }

    void openWithForms(forms::FormChecks checks = {}) {
        forms_ = std::make_unique<forms::RecordForms>(
            [this]() -> ui::MainWindow* { return window_ && window_->exists() ? window_.get() : nullptr; },
            std::move(checks));
        ui::MainWindow::Actions actions;
        actions.openAddForm = [this] { forms_->openAdd(); };
        actions.openEditForm = [this](const records::Unit& unit) { forms_->openEdit(unit); };
        open(std::move(actions));
    }
    forms::RecordForm* addForm() { return forms_->addForm(); }
    forms::RecordForm* editForm() { return forms_->editForm(); }

    // The unit as the database holds it now; nothing when it is gone.
    std::optional<records::UnitTexts> stored(std::int32_t number) {
        return vo_test_files::storedUnit(connection_, number);
    }
    std::int32_t lastStoredNumber() {
        records::Connection db;
        EXPECT_TRUE(db.openWith(connection_));
        records::Result r(db, "select max(编号) from 单位信息");
        r.first();
        return records::recordNumber(r.read(0));
    }
    records::UnitTexts rowTexts(int row) {
        records::UnitTexts u;
        for (std::size_t k = 0; k < u.size(); ++k) u[k] = window_->list().text(row, static_cast<int>(k));
        return u;
    }
    static void fillForm(forms::RecordForm& form, const records::UnitTexts& values) {
        for (int n = 1; n <= 71; ++n) form.writeField(n, values[static_cast<std::size_t>(n - 1)]);
    }
    // The title of page `page` (from 1) on the form's tab control.
    static std::string pageTitle(const forms::RecordForm& form, int page) {
        char title[64] = {};
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = title;
        item.cchTextMax = sizeof title;
        SendMessageA(form.control(forms::RecordForm::kTab), TCM_GETITEMA, static_cast<WPARAM>(page - 1),
                     reinterpret_cast<LPARAM>(&item));
        return title;
    }
    static std::size_t toolCount() {
        return static_cast<std::size_t>(SendMessageA(ui::tooltips::shared(), TTM_GETTOOLCOUNT, 0, 0));
    }

    std::unique_ptr<forms::RecordForms> forms_;
};

// The tests of what a save does, on an Access file and on the server.
using RecordFormSaveTest = OnEachDatabase<RecordFormTest>;

}  // namespace testing_support
