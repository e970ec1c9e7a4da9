// Choosing a bar of the statistics window as a user does: the mouse's own
// messages over the board, the bar scrolled into sight first.
#pragma once

#include <windows.h>

#include <string>

#include "ui/stats/stats_window.h"

namespace testing_support {

// The bar of this label in the chart of this title, where the board shows it.
const stats::BarPlace& barOf(const stats::StatsWindow& w, const std::string& title, const std::string& label);
// The middle of the bar's row in the board's client area, scrolled into sight.
POINT barInSight(stats::StatsWindow& w, const stats::BarPlace& bar);
// The mouse moves to the point of the board, goes down there and up at `to`.
void pressOnBoard(stats::StatsWindow& w, POINT at, POINT to);
void clickBar(stats::StatsWindow& w, const std::string& title, const std::string& label);

}  // namespace testing_support
