// The announcement window: shows the page whose address stands in the
// settings file beside the program, fetched anew each time it opens.
#pragma once

#include <string>

#include "ui/common/controls.h"
#include "ui/common/window.h"

class HTTP类;

namespace net {

class AnnouncementWindow : public ui::SingleWindow<AnnouncementWindow> {
public:
    enum Id { kHeading = 101, kText };

    // `address` is the program-wide announcement address, which the window
    // sets from `settingsFile` before each fetch.
    AnnouncementWindow(HTTP类& web, std::string& address, std::string settingsFile);
    ~AnnouncementWindow() override;
    // Created hidden; the page is fetched once the window runs (after it is shown).
    bool create(HWND owner);
    HWND control(int id) const { return controls_[id]; }
    bool filled() const { return filled_; }

protected:
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    static constexpr UINT kFillMessage = WM_APP + 1;
    bool onCreate();
    void fill();
    void showText(const std::string& text);

    HTTP类& web_;
    std::string& address_;
    std::string settingsFile_;
    ui::Controls controls_;
    bool filled_ = false;
};

// What the main window's announcement button does: runs the window modally
// over `owner`, or brings the open one to the front.
void runAnnouncementWindow(HTTP类& web, std::string& address, HWND owner);

}  // namespace net
