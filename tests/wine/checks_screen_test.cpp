// What the checks show, as a person sees it on a real display (Xvfb): the
// record list of sample units with each row's picture and the count of
// units with findings, and the record form's findings page. Both kept in
// the build tree's screenshots folder, to be looked at.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "main_window_fixture.h"
#include "picture.h"
#include "tools/sampledb/sample_units.h"
#include "ui/forms/record_form.h"

using namespace testing_support;
using forms::RecordForm;
using ui::MainWindow;

namespace {

// The pictures' own colours: the warning triangle's orange, the information mark's blue.
constexpr COLORREF kWarning = RGB(0xf0, 0xa0, 0x00), kInformation = RGB(0x2f, 0x7c, 0xc4);

// Pixels near `colour` in a part of the picture.
int pixelsLike(const Picture& p, const RECT& part, COLORREF colour) {
    int n = 0;
    for (int y = part.top; y < part.bottom; ++y)
        for (int x = part.left; x < part.right; ++x) {
            const COLORREF c = p.at(x, y);
            n += std::abs(GetRValue(c) - GetRValue(colour)) < 24 && std::abs(GetGValue(c) - GetGValue(colour)) < 24 &&
                 std::abs(GetBValue(c) - GetBValue(colour)) < 24;
        }
    return n;
}

}  // namespace

TEST_F(MainWindowTest, TheChecksOnTheScreen) {
    std::vector<records::UnitTexts> units;
    sampledb::UnitMaker maker(25);
    for (int i = 0; i < 120; ++i) units.push_back(maker.next());
    makeDatabase(units);
    open();
    window_->setFigures({2690, 24, 1.5});
    ASSERT_TRUE(pumpUntil([this] {
        char buf[256] = {};
        SendMessageA(control(MainWindow::kStatusBar), SB_GETTEXTA, MainWindow::kTallyPart, reinterpret_cast<LPARAM>(buf));
        return std::string(buf).rfind("检查发现问题的单位：", 0) == 0;
    }));
    CreateDirectoryA(VO_SCREENSHOT_DIR, nullptr);
    const Picture list = savedShot(window_->hwnd(), std::string(VO_SCREENSHOT_DIR) + "\\main-window-checks.png");
    // The first column's pictures: some warnings and some information among the plain cards.
    RECT pictures = placeInWindow(window_->hwnd(), control(MainWindow::kList));
    pictures.right = pictures.left + 24;
    EXPECT_GT(pixelsLike(list, pictures, kWarning), 20);

    // The units with findings alone: the warnings first.
    press(MainWindow::kAttention);
    const Picture attention = savedShot(window_->hwnd(), std::string(VO_SCREENSHOT_DIR) + "\\main-window-attention.png");
    EXPECT_GT(pixelsLike(attention, pictures, kWarning), pixelsLike(list, pictures, kWarning));

    // The form's findings page, with what a user might have typed.
    forms::RecordForms forms([this]() -> MainWindow* { return window_.get(); },
                             {[] { return checks::RegionalFigures{2690, 24, 1.5}; }, [](HWND) {}});
    forms.openAdd();
    RecordForm& form = *forms.addForm();
    const std::pair<int, const char*> typed[] = {
        {3, "某某市测试机械制造有限公司"}, {27, "20"}, {28, "25人"}, {33, "很多"}, {48, "否"}, {61, "2000"}, {63, "否"},
    };
    for (const auto& [field, value] : typed) form.writeField(field, value);
    form.recheck();
    form.showPage(RecordForm::kFindingsPage);
    ListView_SetItemState(form.findings().list(), 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    const Picture page = savedShot(form.hwnd(), std::string(VO_SCREENSHOT_DIR) + "\\record-form-findings.png");
    const RECT findings = placeInWindow(form.hwnd(), form.findings().list());
    EXPECT_GT(pixelsLike(page, findings, kWarning), 20);
    EXPECT_GT(pixelsLike(page, findings, kInformation), 20) << "the unreadable count";
    form.destroy();
    pump();
}
