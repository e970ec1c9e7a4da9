// Sending a part of the office: the units listed at that moment (after a
// search, say) written to a new database file in the MDB folder, for upload
// to a colleague. A small window shows how far the writing is and stops it.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>

#include "merge/part.h"
#include "ui/common/controls.h"
#include "ui/common/window.h"
#include "units/record_rows.h"

namespace merge_ui {

class PartWindow : public ui::SingleWindow<PartWindow> {
public:
    enum Id { kText = 101, kStop };

    PartWindow() = default;
    ~PartWindow() override;
    // Created hidden, centred over `owner`.
    bool create(HWND owner);
    HWND control(int id) const { return controls_[id]; }

    // Writes `units` to the new file at `path` while the window is shown
    // (`owner` meanwhile takes no input); the window is gone afterwards.
    merge::PartOutcome write(const std::string& path, const units::RecordRows& units, HWND owner);
    void stop() { stop_ = true; }

protected:
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    struct Table;

    ui::Controls controls_;
    std::atomic<bool> stop_{false};
    std::atomic<int> done_{0};
    bool commandRunning_ = false;
};

// The main window's command: asks where (a name in the MDB folder proposed),
// writes the units as `listed` holds them now, and says how it went.
void sendPart(HWND owner, const units::RecordRows& listed);

}  // namespace merge_ui
