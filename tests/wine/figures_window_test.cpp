// The settings window for the regional figures, driven in-process with real
// messages against a settings file of the test's own.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "checks/figure_settings.h"
#include "support.h"
#include "ui/checks/figure_store.h"
#include "ui/checks/figures_window.h"
#include "ui/common/tooltips.h"

using namespace testing_support;
using checks_ui::FiguresWindow;

namespace {

const char kCheckCaption[] = "请 检 查：";
const int kEdits[] = {FiguresWindow::kMonthly, FiguresWindow::kHourly, FiguresWindow::kQuota};

class FiguresWindowTest : public testing::Test {
protected:
    void SetUp() override { writeFile(path_, kOtherSettings); }
    void TearDown() override {
        window_.reset();
        pump();  // the last program window gone posts a quit; take it off the queue
        DeleteFileA(path_.c_str());
    }

    FiguresWindow& open() {
        window_ = std::make_unique<FiguresWindow>(path_);
        EXPECT_TRUE(window_->create(nullptr));
        ShowWindow(window_->hwnd(), SW_SHOW);
        pump();
        return *window_;
    }
    HWND control(int id) { return window_->control(id); }
    // The edit reports the change to its window (EN_CHANGE) as typing does.
    void type(int id, const char* text) { SendMessageA(control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)); }
    void typeAll(const char* monthly, const char* hourly, const char* quota) {
        type(FiguresWindow::kMonthly, monthly);
        type(FiguresWindow::kHourly, hourly);
        type(FiguresWindow::kQuota, quota);
    }
    void press(int id) {
        click(control(id));
        pump();
    }
    std::string kept(const char* key) {
        char value[256] = "";
        GetPrivateProfileStringA(checks::kFigureSection, key, "<none>", value, sizeof value, path_.c_str());
        return value;
    }

    static constexpr char kOtherSettings[] = "[set]\r\ngonggao=http://intranet.example/notice.htm\r\n";
    const std::string path_ = tempPath("figures-zir_set.ini");
    MessageBoxes boxes_;
    std::unique_ptr<FiguresWindow> window_;
};

}  // namespace

TEST_F(FiguresWindowTest, ShowsTheFiguresKeptWithHelpOnEachBox) {
    WritePrivateProfileStringA("checks", "monthly_wage", "2690", path_.c_str());
    WritePrivateProfileStringA("checks", "disability_quota", "abc", path_.c_str());
    open();
    EXPECT_EQ(text(window_->hwnd()), "本地区标准（单位检查用）");
    EXPECT_EQ(text(control(FiguresWindow::kMonthly)), "2690");
    EXPECT_EQ(text(control(FiguresWindow::kHourly)), "");
    // A figure kept wrong shows as kept, with what is wrong with it.
    EXPECT_EQ(text(control(FiguresWindow::kQuota)), "abc");
    EXPECT_EQ(text(control(FiguresWindow::kProblem)), "残疾人就业比例“abc”不是数字，请填写数字，例如 1.5；不检查请留空。");
    for (std::size_t i = 0; i < checks::kFigureCount; ++i) {
        EXPECT_EQ(ui::tooltips::textOf(control(kEdits[i])), checks::kFigureSettings[i].tip);
        EXPECT_EQ(text(GetDlgItem(window_->hwnd(), kEdits[i] - 1)), checks::kFigureSettings[i].label);
    }
    EXPECT_EQ(text(control(FiguresWindow::kOk)), "确 定");
    EXPECT_FALSE(ui::tooltips::textOf(control(FiguresWindow::kOk)).empty());
    EXPECT_FALSE(ui::tooltips::textOf(control(FiguresWindow::kCancel)).empty());
    EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(FiguresWindowTest, RightFiguresAreKeptBesideTheOtherSettings) {
    open();
    typeAll(" ２６９０元 ", "26.4", "");
    EXPECT_EQ(text(control(FiguresWindow::kProblem)), "");
    press(FiguresWindow::kOk);
    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_FALSE(window_->exists());
    EXPECT_TRUE(window_->saved());
    EXPECT_EQ(kept("monthly_wage"), "2690");
    EXPECT_EQ(kept("hourly_wage"), "26.4");
    EXPECT_EQ(kept("disability_quota"), "");
    const checks::RegionalFigures f = checks_ui::loadFigures(path_);
    EXPECT_EQ(f.monthlyWage, 2690);
    EXPECT_EQ(f.hourlyWage, 26.4);
    EXPECT_FALSE(f.disabilityQuota);
    char announcement[256] = "";
    GetPrivateProfileStringA("set", "gonggao", "", announcement, sizeof announcement, path_.c_str());
    EXPECT_STREQ(announcement, "http://intranet.example/notice.htm");
}

// A wrong figure is told as it is typed and again, in a box, on 确定; then
// nothing is kept, the others right or not, and the window stays to put it right.
TEST_F(FiguresWindowTest, AWrongFigureIsRefusedAndNothingIsKept) {
    struct Wrong {
        const char *monthly, *hourly, *quota;
        int box;  // the edit that is wrong and gets the focus
        const char* message;
    };
    const Wrong cases[] = {
        {"abc", "24", "1.5", FiguresWindow::kMonthly, "月最低工资标准“abc”不是数字，请填写数字，例如 2690；不检查请留空。"},
        {"2690", "-24", "1.5", FiguresWindow::kHourly, "小时最低工资标准不能是负数，请填写大于 0 的数字；不检查请留空。"},
        {"2690", "24", "150", FiguresWindow::kQuota, "残疾人就业比例不能大于 100，例如 1.5。"},
        {"0", "24", "1.5", FiguresWindow::kMonthly, "月最低工资标准必须大于 0；不检查请留空。"},
    };
    WritePrivateProfileStringA("checks", "monthly_wage", "2420", path_.c_str());
    const std::string before = readFile(path_);
    open();
    for (const Wrong& c : cases) {
        SCOPED_TRACE(c.message);
        typeAll(c.monthly, c.hourly, c.quota);
        EXPECT_EQ(text(control(FiguresWindow::kProblem)), c.message);
        press(FiguresWindow::kOk);
        ASSERT_TRUE(boxes_.showedOne(c.message, kCheckCaption, MB_OK | MB_ICONWARNING));
        boxes_.clear();
        ASSERT_TRUE(window_->exists());
        EXPECT_EQ(GetFocus(), control(c.box));
        EXPECT_EQ(readFile(path_), before);
    }
    // Put right, the figures are kept.
    typeAll("2690", "24", "1.5");
    EXPECT_EQ(text(control(FiguresWindow::kProblem)), "");
    press(FiguresWindow::kOk);
    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_EQ(kept("monthly_wage"), "2690");
    EXPECT_EQ(kept("disability_quota"), "1.5");
}

TEST_F(FiguresWindowTest, CancelKeepsNothing) {
    const std::string before = readFile(path_);
    open();
    typeAll("2690", "24", "1.5");
    press(FiguresWindow::kCancel);
    EXPECT_FALSE(window_->exists());
    EXPECT_FALSE(window_->saved());
    EXPECT_EQ(readFile(path_), before);
    EXPECT_TRUE(boxes_.shown().empty());
}

// A settings file that cannot be written is told, and the window stays open.
TEST_F(FiguresWindowTest, AFailedSaveIsToldAndTheWindowStays) {
    window_ = std::make_unique<FiguresWindow>(tempPath("no such folder\\zir_set.ini"));
    ASSERT_TRUE(window_->create(nullptr));
    ShowWindow(window_->hwnd(), SW_SHOW);
    pump();
    typeAll("2690", "24", "1.5");
    press(FiguresWindow::kOk);
    ASSERT_TRUE(boxes_.showedOne("设置没有保存：无法写入设置文件 zir_set.ini。", "保存失败：", MB_OK | MB_ICONERROR));
    EXPECT_TRUE(window_->exists());
    EXPECT_FALSE(window_->saved());
}

namespace {

struct ModalVisit {
    HWND owner = nullptr;
    bool visited = false, ownerDisabled = false, secondOpenIsTheSame = false;
    std::string path;
} visit;

void CALLBACK actWhileModal(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    FiguresWindow* open = FiguresWindow::open();
    if (!open) return;
    visit.visited = true;
    visit.ownerDisabled = !IsWindowEnabled(visit.owner);
    visit.secondOpenIsTheSame = !checks_ui::runFiguresWindow(visit.path, visit.owner) && FiguresWindow::open() == open;
    SendMessageA(open->control(FiguresWindow::kMonthly), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("2420"));
    click(open->control(FiguresWindow::kOk));
}

}  // namespace

TEST_F(FiguresWindowTest, RunsModallyOverItsOwnerAndSaysWhetherItKept) {
    HWND owner = ownerWindow();
    ASSERT_TRUE(owner);
    visit = ModalVisit{};
    visit.owner = owner;
    visit.path = path_;
    SetTimer(nullptr, 0, 50, actWhileModal);
    EXPECT_TRUE(checks_ui::runFiguresWindow(path_, owner));
    EXPECT_TRUE(visit.visited);
    EXPECT_TRUE(visit.ownerDisabled);
    EXPECT_TRUE(visit.secondOpenIsTheSame);
    EXPECT_EQ(FiguresWindow::open(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(owner));
    DestroyWindow(owner);
    EXPECT_EQ(checks_ui::loadFigures(path_).monthlyWage, 2420);
}
