// vo-bench-forms DB: the record forms on the main window of DB. Times the
// add button press to the add form shown (controls, choice lists and help
// texts built and painted), and one add and one edit through the forms.
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "tools/bench/bench_support.h"
#include "ui/common/window.h"
#include "ui/forms/record_form.h"
#include "ui/main/main_window.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

void press(HWND button) { SendMessageA(button, BM_CLICK, 0, 0); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: vo-bench-forms DB\n");
        return 2;
    }
    bench::WindowBench scope;
    ui::MainWindow* main = nullptr;
    forms::RecordForms forms([&] { return main; });
    ui::MainWindow::Actions actions;
    actions.openAddForm = [&] { forms.openAdd(); };
    actions.openEditForm = [&](const records::Unit& unit) { forms.openEdit(unit); };
    ui::MainWindow window(bench::connectionFor(argv[1]), actions);
    main = &window;
    if (!window.create()) return 1;
    ShowWindow(window.hwnd(), SW_SHOW);
    UpdateWindow(window.hwnd());
    ui::pumpPending();
    const int units = window.list().rowCount();

    std::vector<double> opens;
    for (int i = 0; i < 7; ++i) {
        const auto t0 = Clock::now();
        press(window.control(ui::MainWindow::kAdd));
        if (!forms.addForm()) return 1;
        UpdateWindow(forms.addForm()->hwnd());
        opens.push_back(ms(t0, Clock::now()));
        if (i < 6) forms.addForm()->destroy();
        ui::pumpPending();
    }
    std::sort(opens.begin(), opens.end());

    forms::RecordForm& add = *forms.addForm();
    for (int n = 1; n <= 71; ++n) add.writeField(n, "基准单位-" + std::to_string(n));
    auto t0 = Clock::now();
    press(add.control(forms::RecordForm::kAction));
    const double addMs = ms(t0, Clock::now());
    const bool added = !add.exists() && window.list().rowCount() == units + 1;

    const int row = window.list().rowCount() - 1;
    ListView_SetItemState(window.control(ui::MainWindow::kList), row, LVIS_SELECTED, LVIS_SELECTED);
    t0 = Clock::now();
    press(window.control(ui::MainWindow::kEdit));
    if (forms.editForm()) UpdateWindow(forms.editForm()->hwnd());
    const double editOpenMs = ms(t0, Clock::now());
    if (!forms.editForm()) return 1;
    forms::RecordForm& edit = *forms.editForm();
    edit.writeField(3, "基准单位-改");
    t0 = Clock::now();
    press(edit.control(forms::RecordForm::kAction));
    const double editMs = ms(t0, Clock::now());
    const bool edited = !edit.exists() && window.list().text(row, 2) == "基准单位-改";

    std::printf("units %d open-add-form ms best %.1f median %.1f worst %.1f; add %.1f ms (%s); "
                "open-edit-form %.1f ms; edit %.1f ms (%s)\n",
                units, opens.front(), opens[opens.size() / 2], opens.back(), addMs, added ? "ok" : "FAILED",
                editOpenMs, editMs, edited ? "ok" : "FAILED");
    // The unit added here is taken out again, so the file can be reused.
    ListView_SetItemState(window.control(ui::MainWindow::kList), row, LVIS_SELECTED, LVIS_SELECTED);
    press(window.control(ui::MainWindow::kDelete));
    DestroyWindow(window.hwnd());
    return added && edited ? 0 : 1;
}
