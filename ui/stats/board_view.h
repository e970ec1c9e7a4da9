// The statistics window's picture of the report: its tables and charts as
// cards, laid out again for every width (side by side when wide, one under
// the other when narrow), scrolled up and down when taller than the view.
// A bar's row lights up under the mouse; a click on it chooses it.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <memory>

#include "base/scoped.h"
#include "ui/common/vertical_scroll.h"
#include "ui/common/window.h"
#include "ui/print/printer_win.h"
#include "ui/stats/report_layout.h"

namespace stats {

class BoardView : public ui::Window {
public:
    // Chart `chart`'s bar `bar` was chosen.
    using Choose = std::function<void(std::size_t chart, std::size_t bar)>;

    BoardView() = default;
    ~BoardView() override { destroy(); }

    bool create(HWND parent, int id, const RECT& place, Choose choose);
    // Shows the report from its top; it must outlive the view or the next show().
    void show(const Report& report);
    const Board& board() const { return board_; }
    // Where the board's point (x, y) is in the view's client area, as scrolled now.
    POINT clientPoint(int x, int y) const { return {x, y - scroll_.position()}; }
    void scrollBy(int pixels);

private:
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void paint(HDC dc, const RECT& client);
    void onSize();
    void onMouseMove(int x, int y);
    void onButtonDown(int x, int y);
    void onButtonUp(int x, int y);
    bool onSetCursor();
    void layOut();
    void updateScrollBar();
    // The bar under the client point, if any (its place in board_.bars, else -1).
    int barAt(int x, int y) const;
    void setHot(int bar);

    const Report* report_ = nullptr;
    Choose choose_;
    std::unique_ptr<printing::SheetFonts> fonts_;
    base::ScopedDC measuring_;  // a screen-compatible DC the layout measures texts on
    Board board_;
    ui::VerticalScroll scroll_;
    int hot_ = -1;     // the bar under the mouse
    int pressed_ = -1; // the bar the left button went down on
};

}  // namespace stats
