// The settings window of the office's figures answered as a user would.
#pragma once

#include <string>

#include "support.h"
#include "ui/checks/figures_window.h"

namespace testing_support {

// While alive: the settings window, once open, gets `monthly` typed as the
// monthly minimum wage and is closed with its OK button.
class FiguresTyped {
public:
    explicit FiguresTyped(std::string monthly)
        : monthly_(std::move(monthly)), ticker_(20, [this](int) {
              checks_ui::FiguresWindow* w = checks_ui::FiguresWindow::open();
              if (!w) return true;
              SetWindowTextA(w->control(checks_ui::FiguresWindow::kMonthly), monthly_.c_str());
              click(w->control(checks_ui::FiguresWindow::kOk));
              typed_ = true;
              return false;
          }) {}
    bool typed() const { return typed_; }

private:
    std::string monthly_;
    bool typed_ = false;
    Ticker ticker_;
};

}  // namespace testing_support
