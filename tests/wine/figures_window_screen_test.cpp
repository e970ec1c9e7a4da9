// The regional figures' settings window as drawn on a real display (Xvfb),
// with a wrong figure typed: saved as a PNG picture in the build tree to be
// looked at, and read back.
#include <gtest/gtest.h>

#include <windows.h>

#include "picture.h"
#include "support.h"
#include "ui/checks/figures_window.h"

using namespace testing_support;
using checks_ui::FiguresWindow;

TEST(FiguresWindowOnScreen, ShowsItsFiguresAndWhatIsWrong) {
    const std::string path = tempPath("figures-screen.ini");
    writeFile(path, "[checks]\r\nmonthly_wage=2690\r\nhourly_wage=24\r\ndisability_quota=\r\n");
    {
        FiguresWindow window(path);
        ASSERT_TRUE(window.create(nullptr));
        ShowWindow(window.hwnd(), SW_SHOW);
        SetForegroundWindow(window.hwnd());
        SendMessageA(window.control(FiguresWindow::kQuota), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("abc"));
        RedrawWindow(window.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        pump(300);
        const Picture shot = captureScreen(window.hwnd());
        ASSERT_FALSE(looksBlank(shot));
        CreateDirectoryA(VO_SCREENSHOT_DIR, nullptr);
        const std::string file = std::string(VO_SCREENSHOT_DIR) + "\\figures-window.png";
        ASSERT_TRUE(savePng(shot, file));
        EXPECT_TRUE(loadAsShown(file).pixels == shot.pixels) << file;
        // What is wrong stands in red under the boxes.
        RECT problem, outer;
        GetWindowRect(window.control(FiguresWindow::kProblem), &problem);
        GetWindowRect(window.hwnd(), &outer);
        OffsetRect(&problem, -outer.left, -outer.top);
        EXPECT_GT(pixelsOf(shot, problem, RGB(200, 0, 0)), 50);
        // Every control lies inside the window's client area.
        RECT client;
        GetClientRect(window.hwnd(), &client);
        for (int id = FiguresWindow::kNote; id <= FiguresWindow::kCancel; ++id) {
            RECT rc;
            GetWindowRect(window.control(id), &rc);
            MapWindowPoints(nullptr, window.hwnd(), reinterpret_cast<POINT*>(&rc), 2);
            EXPECT_LE(rc.right, client.right) << id;
            EXPECT_LE(rc.bottom, client.bottom) << id;
        }
    }
    pump();  // the last program window gone posts a quit; take it off the queue
    DeleteFileA(path.c_str());
}
