// The settings window for the office's regional figures: the monthly and
// hourly minimum wage and the disability quota, checked as they are typed
// and kept in the settings file only when all three are right.
#pragma once

#include <string>

#include "ui/common/controls.h"
#include "ui/common/window.h"

namespace checks_ui {

class FiguresWindow : public ui::SingleWindow<FiguresWindow> {
public:
    enum Id {
        kNote = 101,
        kMonthlyLabel,
        kMonthly,
        kHourlyLabel,
        kHourly,
        kQuotaLabel,
        kQuota,
        kProblem,  // what is wrong with the figures as typed, empty when nothing
        kOk,
        kCancel,
    };

    // `settingsFile` is the INI file the figures are kept in.
    explicit FiguresWindow(std::string settingsFile);
    ~FiguresWindow() override;
    // Created hidden, centred over `owner`; ui::runModal() shows and runs it.
    bool create(HWND owner);
    HWND control(int id) const { return controls_[id]; }
    // Whether the figures were kept before the window closed.
    bool saved() const { return saved_; }

protected:
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    struct Table;

    bool onCreate();
    void onCommand(int id, int code);
    void showProblem();
    void ok();
    void cancel();

    std::string settingsFile_;
    ui::Controls controls_;
    bool commandRunning_ = false;
    bool saved_ = false;
};

// Runs the window modally over `owner`, or brings the open one to the front;
// true when new figures were kept.
bool runFiguresWindow(const std::string& settingsFile, HWND owner);

}  // namespace checks_ui
