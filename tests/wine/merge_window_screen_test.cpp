// The merge window as drawn on a real display (Xvfb): a colleague's file
// compared, a unit that differs selected with its fields side by side, saved
// as a PNG picture in the build tree to be looked at; and the main window's
// sidebar with the button that opens it.
#include <gtest/gtest.h>

#include <windows.h>

#include "merge_window_fixture.h"
#include "picture.h"

using namespace testing_support;
using M = MergeWindow;

TEST_F(MergeWindowTest, OnTheScreenWithADifferentUnitSelected) {
    prepare();
    CreateDirectoryA(VO_SCREENSHOT_DIR, nullptr);
    SetForegroundWindow(window_->hwnd());
    pump(300);
    ASSERT_TRUE(savePng(captureScreen(window_->hwnd()), std::string(VO_SCREENSHOT_DIR) + "\\main-window-merge-button.png"));
    openMerge();
    choose(exchange_);
    click(mergeControl(M::kAddAllNew));
    selectUnit(1);
    SetFocus(mergeControl(M::kUnits));  // as a click on the row leaves it
    SetForegroundWindow(merge_->hwnd());
    RedrawWindow(merge_->hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pump(300);
    const Picture shot = captureScreen(merge_->hwnd());
    ASSERT_FALSE(looksBlank(shot));
    ASSERT_TRUE(savePng(shot, std::string(VO_SCREENSHOT_DIR) + "\\merge-window.png"));
    // The different unit's row in its colour, and every control inside the client area.
    RECT list, outer, client;
    GetWindowRect(mergeControl(M::kUnits), &list);
    GetWindowRect(merge_->hwnd(), &outer);
    OffsetRect(&list, -outer.left, -outer.top);
    EXPECT_GT(pixelsOf(shot, list, RGB(0, 120, 0)), 30) << "the new units' rows in green";
    GetClientRect(merge_->hwnd(), &client);
    for (int id = M::kFileCaption; id <= M::kClose; ++id) {
        RECT rc;
        GetWindowRect(mergeControl(id), &rc);
        MapWindowPoints(nullptr, merge_->hwnd(), reinterpret_cast<POINT*>(&rc), 2);
        EXPECT_LE(rc.right, client.right) << id;
        EXPECT_LE(rc.bottom, client.bottom) << id;
    }
}
