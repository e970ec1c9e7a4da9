// The record form as drawn on a real display (Xvfb): each page's labels in
// their colour over the page's own background, the choice lists dropping
// as far as they should. Each page is also saved as a PNG picture in the
// build tree, to be looked at, and read back: it must show the page.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <vector>

#include "records/connection.h"
#include "records/sql_text.h"
#include "picture.h"
#include "support.h"
#include "tests/empty_database.h"
#include "ui/forms/record_form.h"
#include "ui/main/main_window.h"

using namespace testing_support;
using forms::RecordForm;
using ui::MainWindow;

TEST(RecordFormOnScreen, PagesDrawTheirLabelsOverThePage) {
    const std::string path = tempPath("form-screen.mdb");
    ASSERT_TRUE(vo_test_files::writeEmptyDatabase(path));
    {
        records::Connection db;
        ASSERT_TRUE(db.open(path));
        ASSERT_EQ(db.execute(records::tableDefinition()), 1);
    }
    auto main = std::make_unique<MainWindow>(records::connectionText(path), MainWindow::Actions{});
    ASSERT_TRUE(main->create());
    forms::RecordForms forms([&]() -> MainWindow* { return main.get(); });
    forms.openAdd();
    RecordForm& form = *forms.addForm();
    ASSERT_TRUE(form.exists());
    SetForegroundWindow(form.hwnd());
    CreateDirectoryA(VO_SCREENSHOT_DIR, nullptr);

    for (int page = 1; page <= forms::kPageCount; ++page) {
        form.showPage(page);
        RedrawWindow(form.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        pump(300);
        const Picture shot = captureScreen(form.hwnd());
        ASSERT_FALSE(looksBlank(shot)) << "page " << page << " as the screen shows it";
        const std::string file =
            std::string(VO_SCREENSHOT_DIR) + "\\record-form-page" + std::to_string(page) + ".png";
        ASSERT_TRUE(savePng(shot, file)) << file;
        const Picture saved = loadAsShown(file);
        EXPECT_FALSE(looksBlank(saved)) << file;
        EXPECT_TRUE(saved.pixels == shot.pixels) << file << " shows what the screen showed";
        // The page's background, where no control lies: left of the fields.
        const RECT pageArea = placeInWindow(form.hwnd(), form.control(RecordForm::kPageBase + page));
        const COLORREF background = shot.at(pageArea.left + 8, pageArea.top + 200);
        for (const forms::FieldRow& row : forms::kFieldRows) {
            if (row.page != page) continue;
            const RECT label = placeInWindow(form.hwnd(), form.control(RecordForm::kLabelBase + row.field));
            int inColour = 0, onBackground = 0;
            for (int y = label.top; y < label.bottom; ++y)
                for (int x = label.left; x < label.right; ++x) {
                    if (shot.at(x, y) == forms::kLabelColor) ++inColour;
                    if (shot.at(x, y) == background) ++onBackground;
                }
            EXPECT_GT(inColour, 10) << "label of field " << row.field << " drawn in its colour";
            const int area = (label.right - label.left) * (label.bottom - label.top);
            EXPECT_GT(onBackground, area / 3) << "label of field " << row.field << " over the page's background";
        }
        if (page == 3) {
            const RECT remark = placeInWindow(form.hwnd(), form.fieldControl(71));
            EXPECT_EQ(shot.at((remark.left + remark.right) / 2, remark.bottom - 6), forms::kRemarkColor);
        }
    }

    // A long list drops as far as the box's place allows.
    form.showPage(1);
    HWND longest = form.fieldControl(10);
    SendMessageA(longest, CB_SHOWDROPDOWN, TRUE, 0);
    pump(100);
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    ASSERT_TRUE(GetComboBoxInfo(longest, &parts));
    RECT box, list;
    GetWindowRect(longest, &box);
    GetWindowRect(parts.hwndList, &list);
    EXPECT_EQ(list.top, box.bottom);
    EXPECT_LE(list.bottom - box.top, forms::kDroppedListReach);
    EXPECT_GE(list.bottom - box.top, forms::kDroppedListReach - 4);
    SendMessageA(longest, CB_SHOWDROPDOWN, FALSE, 0);

    form.destroy();
    main.reset();
    pump();
    MSG m;
    while (PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    DeleteFileA(path.c_str());
}
