#include "stats_bars.h"

#include <gtest/gtest.h>

#include "support.h"

namespace testing_support {

const stats::BarPlace& barOf(const stats::StatsWindow& w, const std::string& title, const std::string& label) {
    const stats::Report& r = w.report();
    for (const stats::BarPlace& b : w.board().board().bars)
        if (r.charts[b.chart].chart.title == title && r.charts[b.chart].chart.bars[b.bar].label == label) return b;
    ADD_FAILURE() << title << " has no bar " << label;
    return w.board().board().bars.front();
}

POINT barInSight(stats::StatsWindow& w, const stats::BarPlace& bar) {
    HWND view = w.control(stats::StatsWindow::kBoard);
    RECT client;
    GetClientRect(view, &client);
    const int x = (bar.rect.left + bar.rect.right) / 2, y = (bar.rect.top + bar.rect.bottom) / 2;
    POINT p = w.board().clientPoint(x, y);
    if (p.y < 0 || p.y >= client.bottom) {
        const_cast<stats::BoardView&>(w.board()).scrollBy(p.y - client.bottom / 2);
        p = w.board().clientPoint(x, y);
    }
    return p;
}

void pressOnBoard(stats::StatsWindow& w, POINT at, POINT to) {
    HWND view = w.control(stats::StatsWindow::kBoard);
    PostMessageA(view, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    PostMessageA(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    PostMessageA(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    PostMessageA(view, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    pump();
}

void clickBar(stats::StatsWindow& w, const std::string& title, const std::string& label) {
    const POINT p = barInSight(w, barOf(w, title, label));
    pressOnBoard(w, p, p);
}

}  // namespace testing_support
