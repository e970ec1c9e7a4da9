// vo-bench-list-tools DB OUT.csv: in the main window on DB (every unit
// listed), a header click's sort by a text column and by a number column
// (and the second click on each), from the click to the rows painted, and
// the sort of the rows alone; then the export of every unit to OUT.csv as
// the pop-up menu writes it. Each figure is the best of three.
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "tools/bench/bench_support.h"
#include "ui/main/export.h"
#include "ui/main/main_window.h"
#include "ui/main/row_order.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: vo-bench-list-tools DB OUT.csv\n");
        return 2;
    }
    bench::WindowBench scope;
    ui::MainWindow window(bench::connectionFor(argv[1]), {});
    if (!window.create()) return 1;
    ShowWindow(window.hwnd(), SW_SHOW);
    UpdateWindow(window.hwnd());
    ui::RecordList& list = window.list();
    const int rows = list.rowCount();

    const struct {
        const char* what;
        int column;
    } columns[] = {{"text", 2}, {"number", 26}};  // 单位名称, 从业人员总数
    for (const auto& c : columns) {
        std::vector<std::string_view> cells;
        for (int r = 0; r < rows; ++r) cells.push_back(list.rows().text(r, c.column));
        const bool numeric = ui::isNumberColumn(cells);
        const auto click = [&] {
            list.sortBy(c.column);
            UpdateWindow(window.hwnd());
        };
        // Each run starts from the database's order, as after a listing.
        double first = 1e9, second = 1e9;
        for (int i = 0; i < 3; ++i) {
            window.fullListing();
            UpdateWindow(window.hwnd());
            first = std::min(first, bench::seconds(click));
            second = std::min(second, bench::seconds(click));
        }
        // The rows alone, without the view.
        double model = 1e9;
        for (int i = 0; i < 3; ++i) {
            window.fullListing();
            model = std::min(model, bench::seconds([&] { ui::sortRows(list.rows(), c.column, false); }));
        }
        std::printf("sort %s column %d (%s order), %d rows: click to painted %.3f s, second click %.3f s; rows alone %.3f s\n",
                    c.what, c.column, numeric ? "numeric" : "byte", rows, first, second, model);
    }
    window.fullListing();
    bool ok = true;
    double exported = 1e9;
    for (int i = 0; i < 3; ++i)
        exported = std::min(exported, bench::seconds([&] { ok = ui::writeExportFile(argv[2], list.rows()).ok && ok; }));
    std::printf("export %d units: %.3f s%s\n", rows, exported, ok ? "" : " (FAILED)");
    DestroyWindow(window.hwnd());
    return ok ? 0 : 1;
}
