// The statistics window: the figures of the units the record list showed
// when it was opened (all units, or a search's result), with a bar chart
// for each grouping and for the findings of the unit checks. Choosing a bar
// has the main window list exactly that bar's units; the figures go to a
// CSV file or, after a preview, to the printer.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "checks/rules.h"
#include "stats/summary.h"
#include "ui/common/controls.h"
#include "ui/common/window.h"
#include "ui/stats/board_view.h"
#include "ui/stats/report.h"

namespace stats {

// What the window is given: the units, what they are, and the office's own
// figures for the checks and heading for the print-out.
struct Scope {
    const Units* units = nullptr;  // read while the window is opened or refreshed only
    std::string coverage;          // "全部 1234 个单位" or "查询结果 56 个单位" (coverageText)
    checks::RegionalFigures figures;
    std::string heading;  // the office's heading over the printed figures
};

// Lists exactly these units (by record number) in the main window.
using ListUnits = std::function<void(const std::vector<std::int32_t>& recordNumbers)>;

class StatsWindow : public ui::SingleWindow<StatsWindow> {
public:
    enum Id { kCoverage = 101, kHint, kExport, kPrint, kClose, kBoard };

    StatsWindow(const Scope& scope, ListUnits list);
    ~StatsWindow() override;
    // Created hidden, centred over `owner` (which it stays above).
    bool create(HWND owner);
    // Summarises the units of `scope` afresh and shows them.
    void show(const Scope& scope);

    HWND control(int id) const { return id == kBoard ? board_.hwnd() : controls_[id]; }
    const BoardView& board() const { return board_; }
    const Summary& summary() const { return summary_; }
    const Report& report() const { return report_; }

    void exportFigures();
    void print();
    void close() { destroy(); }

protected:
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    struct Table;
    bool onCreate();
    void onCommand(int id);
    void onSize();
    void onChoose(std::size_t chart, std::size_t bar);

    std::string heading_;
    ListUnits list_;
    Summary summary_;
    Report report_;  // points into summary_
    ui::Controls controls_;
    BoardView board_;
    bool commandRunning_ = false;
};

// The program's statistics window, open at most once: asked to open while
// it is open, it shows the units it is given now and comes to the front.
class Statistics {
public:
    explicit Statistics(ListUnits list) : list_(std::move(list)) {}
    void open(HWND owner, const Scope& scope);
    StatsWindow* window() const { return window_ && window_->exists() ? window_.get() : nullptr; }

private:
    ListUnits list_;
    std::unique_ptr<StatsWindow> window_;
};

}  // namespace stats
