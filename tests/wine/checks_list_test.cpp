// What the checks show in the main window, on a database of units each made
// to break one rule: every row's picture, the count of units with findings,
// the units with findings alone and worst first (and all units again), the
// settings window opened from the menu changing a picture, the statistics
// opened over the list with a bar listing exactly its units, and the
// findings exported from the menu.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/field_named.h"
#include "tests/native/csv_records.h"
#include "main_window_fixture.h"
#include "stats_bars.h"
#include "figures_typed.h"
#include "ui/checks/figure_store.h"
#include "ui/main/findings_csv.h"
#include "ui/stats/stats_window.h"

using namespace testing_support;
using checks::Level;
using ui::MainWindow;

using vo_test_files::fieldNamed;

namespace {

const checks::RegionalFigures kFigures{2690, 24, 1.5};

// One unit a rule (and one clean): the rule, what it is, and the fields the unit types.
struct RuleUnit {
    const char* rule;
    Level level;
    std::vector<std::pair<const char*, const char*>> fields;
};
const RuleUnit kRuleUnits[] = {
    {"none", Level::None, {{"从业人员总数", "20"}}},
    {"A1", Level::Attention, {{"从业人员总数", "10"}, {"女职工人数", "11"}}},
    {"A2", Level::Attention, {{"从业人员总数", "10"}, {"本地城镇职工人数", "6"}, {"农民工人数", "6"}}},
    {"A3", Level::Attention, {{"已办理<外国人就业许可证>人数", "3"}, {"外籍职工人数", "2"}}},
    {"A4", Level::Attention, {{"已订立书面劳动合同人数", "9"}, {"未订立书面劳动合同人数", "0"}, {"应订立书面劳动合同人数", "8"}}},
    {"A5", Level::Attention, {{"从业人员总数", "10"}, {"实行标准工时制度的职工数", "8"}, {"实行不定时工时制度的职工数", "3"}}},
    {"A6", Level::Attention,
     {{"实行特殊工时的岗位数", "2"}, {"实行不定时工时制度的职工数", "0"}, {"实行综合计算工时制度的职工数", "0"}}},
    {"A7", Level::Attention, {{"从业人员总数", "10"}, {"参保人数", "6"}, {"未参保人数", "5"}}},  // and B15
    {"A8", Level::Attention, {{"是否缴纳工资保障金", "否"}, {"缴纳工资保障金的金额", "100"}}},
    {"A9", Level::Attention, {{"使用劳务派遣人数", "3"}, {"劳务派遣单位名称", "无"}}},
    {"A10", Level::Attention, {{"最底月工资", "3000"}, {"上年度职工月平均工资", "2500"}}},
    {"A11", Level::Attention, {{"单位累计欠缴金额", "500"}, {"单位参保缴费状态", "参保缴费"}}},  // and B15
    {"A12", Level::Attention, {{"兼职人数", "3"}, {"非全日制用工小时最底工资", "0"}}},
    {"B1", Level::Attention, {{"未订立书面劳动合同人数", "2"}}},
    {"B2", Level::Attention, {{"使用劳务派遣人数", "3"}, {"已订立书面劳动合同人数", "10"}, {"劳务派遣单位名称", "某劳务公司"}}},
    {"B3", Level::Attention, {{"最底月工资", "2000"}}},
    {"B4", Level::Attention, {{"非全日制用工小时最底工资", "20"}, {"兼职人数", "2"}}},
    {"B5", Level::Attention, {{"未成年工人数", "1"}}},
    {"B6", Level::Attention,
     {{"实行不定时工时制度的职工数", "2"}, {"实施特殊工时制度是否经批准", "否"}, {"实行特殊工时的岗位数", "1"}}},
    {"B7", Level::Attention, {{"特殊工种持证人数", "1"}, {"特殊工种岗位数", "3"}}},
    {"B8", Level::Attention, {{"已办理<外国人就业许可证>人数", "1"}, {"外籍职工人数", "2"}}},
    {"B9", Level::Attention, {{"是否建立职工名册", "否"}}},
    {"B10", Level::Attention, {{"是否建立工资支付台帐", "否"}}},
    {"B11", Level::Attention, {{"每月是否按时足额发放工资", "否"}}},
    {"B12", Level::Attention, {{"是否按规定支付加班工资", "否"}}},
    {"B13", Level::Attention, {{"是否执行带薪年休假制度", "否"}}},
    {"B14", Level::Attention, {{"是否制定内部劳动管理规章制度", "否"}}},
    {"B15", Level::Attention, {{"未参保人数", "2"}}},
    {"B16", Level::Attention, {{"使用实习生人数", "3"}, {"从业人员总数", "20"}}},
    {"C1", Level::Information, {{"残疾人数", "0"}, {"从业人员总数", "100"}}},
    {"C2", Level::Information, {{"是否组建工会", "否"}, {"从业人员总数", "30"}}},
    {"U1", Level::Information, {{"从业人员总数", "很多"}}},
    {"U2", Level::Information, {{"是否建立职工名册", "不详"}}},
};
constexpr int kUnits = static_cast<int>(std::size(kRuleUnits));
constexpr int kWithFindings = kUnits - 1, kAttention = kUnits - 5;

records::UnitTexts unitOf(const RuleUnit& u) {
    records::UnitTexts t;
    t[0] = std::string("社保") + u.rule;
    t[1] = std::string("机构") + u.rule;
    t[2] = std::string("单位") + u.rule;
    for (const auto& [field, value] : u.fields) t[static_cast<std::size_t>(fieldNamed(field) - 1)] = value;
    return t;
}

// The rule a unit of the fixture was made for, by its record number (from 1, in table order).
std::string ruleOf(int number) { return kRuleUnits[number - 1].rule; }

class ChecksListTest : public MainWindowTest {
public:
    void makeFixture() {
        std::vector<records::UnitTexts> units;
        for (const RuleUnit& u : kRuleUnits) units.push_back(unitOf(u));
        makeDatabase(units);
    }
    // Opens the window with the office's figures set, once every row is judged.
    void openChecked(ui::MainWindow::Actions actions = {}, const checks::RegionalFigures& figures = kFigures) {
        open(std::move(actions));
        window_->setFigures(figures);
        waitForTally();
    }
    void waitForTally() {
        EXPECT_TRUE(pumpUntil([this] { return tally().rfind("检查发现问题的单位：", 0) == 0; })) << tally();
    }
    std::string tally() {
        char buf[256] = {};
        SendMessageA(control(MainWindow::kStatusBar), SB_GETTEXTA, MainWindow::kTallyPart, reinterpret_cast<LPARAM>(buf));
        return buf;
    }
    static std::string tallyOf(int withFindings, int attention) {
        return "检查发现问题的单位：" + std::to_string(withFindings) + "个，其中需关注" + std::to_string(attention) + "个";
    }
    // The picture the list view shows for the row, as it tells it.
    int picture(int row) {
        LVITEMA item{};
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        SendMessageA(control(MainWindow::kList), LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        return item.iImage;
    }
    std::vector<std::string> rules() {
        std::vector<std::string> out;
        for (int n : numbers()) out.push_back(ruleOf(n));
        return out;
    }
    void searchFor(const char* keyword) {
        SetWindowTextA(control(MainWindow::kSearchBox), keyword);
        press(MainWindow::kSearch);
        waitForTally();
    }
};

}  // namespace

TEST(ChecksFixture, EachUnitBreaksTheRuleItWasMadeFor) {
    for (const RuleUnit& u : kRuleUnits) {
        const checks::Findings found = checks::check(unitOf(u), kFigures);
        std::vector<std::string> ids;
        for (const auto& f : found.list) ids.push_back(f.rule->id);
        if (std::string(u.rule) == "none") {
            EXPECT_TRUE(ids.empty()) << ids.front();
            continue;
        }
        ASSERT_FALSE(ids.empty()) << u.rule;
        EXPECT_EQ(ids.front(), u.rule);
        EXPECT_EQ(checks::summarize(found).level(), u.level) << u.rule;
    }
}

TEST_F(ChecksListTest, EachRowsPictureSaysWhatItsUnitBreaks) {
    makeFixture();
    openChecked();
    ASSERT_EQ(rowsShown(), kUnits);
    for (int r = 0; r < kUnits; ++r)
        EXPECT_EQ(picture(r), ui::RecordList::pictureOf(kRuleUnits[r].level)) << kRuleUnits[r].rule;
    EXPECT_EQ(tally(), tallyOf(kWithFindings, kAttention));
    EXPECT_EQ(text(control(MainWindow::kCount)), "数据库总量：" + std::to_string(kUnits) + "条数据");
    // Sorted, each picture goes with its unit.
    window_->list().sortBy(2);
    for (int r = 0; r < kUnits; ++r)
        EXPECT_EQ(picture(r), ui::RecordList::pictureOf(kRuleUnits[numbers()[static_cast<std::size_t>(r)] - 1].level))
            << r;
    EXPECT_EQ(tally(), tallyOf(kWithFindings, kAttention));
}

TEST_F(ChecksListTest, TheUnitsWithFindingsWorstFirstThenAllAgain) {
    makeFixture();
    openChecked();
    // The two units with two serious findings, the others with one in
    // their order, then those with information only.
    std::vector<std::string> worstFirst{"A7", "A11"};
    for (const RuleUnit& u : kRuleUnits)
        if (u.level == Level::Attention && worstFirst.end() == std::find(worstFirst.begin(), worstFirst.end(), u.rule))
            worstFirst.push_back(u.rule);
    for (const RuleUnit& u : kRuleUnits)
        if (u.level == Level::Information) worstFirst.push_back(u.rule);

    searchFor("单位C");  // from a search result too: every unit of the database is looked at
    ASSERT_EQ(rowsShown(), 2);
    for (int command : {MainWindow::kAttention, MainWindow::kMenuAttention}) {
        SendMessageA(window_->hwnd(), WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
        waitForTally();
        EXPECT_EQ(rules(), worstFirst) << command;
        EXPECT_EQ(rowsShown(), kWithFindings);
        EXPECT_EQ(picture(0), ui::RecordList::pictureOf(Level::Attention));
        EXPECT_EQ(picture(kWithFindings - 1), ui::RecordList::pictureOf(Level::Information));
        EXPECT_EQ(tally(), tallyOf(kWithFindings, kAttention));
        EXPECT_EQ(text(control(MainWindow::kCount)), "数据库总量：" + std::to_string(kUnits) + "条数据")
            << "the count of every unit stays";
        EXPECT_EQ(window_->listed(), ui::Listed::Attention);
        press(MainWindow::kShowAll);
        waitForTally();
        EXPECT_EQ(rowsShown(), kUnits);
        EXPECT_EQ(rules().front(), "none");
    }
}

TEST_F(ChecksListTest, WhenNothingIsFoundTheUserIsTold) {
    makeDatabase({unitOf(kRuleUnits[0]), unitOf(kRuleUnits[0])});
    openChecked();
    EXPECT_EQ(tally(), tallyOf(0, 0));
    MessageBoxes boxes;
    press(MainWindow::kAttention);
    EXPECT_TRUE(boxes.showedOne("检查没有发现问题：没有需关注的单位。", "需关注单位", MB_ICONINFORMATION));
    EXPECT_EQ(rowsShown(), 0);
    EXPECT_EQ(tally(), tallyOf(0, 0));
}

TEST_F(ChecksListTest, NewFiguresFromTheSettingsWindowChangeThePictures) {
    makeFixture();
    const std::string settings = dir_ + "\\zir_set.ini";
    ui::MainWindow::Actions actions;
    actions.editFigures = [this, settings](HWND owner) {
        if (checks_ui::runFiguresWindow(settings, owner)) window_->setFigures(checks_ui::loadFigures(settings));
    };
    openChecked(std::move(actions), {});
    const int b3 = 15, c1 = 29;  // rows of the units of the rules that need figures
    ASSERT_EQ(ruleOf(numbers()[b3]), "B3");
    ASSERT_EQ(ruleOf(numbers()[c1]), "C1");
    EXPECT_EQ(picture(b3), ui::RecordList::pictureOf(Level::None)) << "no minimum wage set: not checked";
    EXPECT_EQ(picture(c1), ui::RecordList::pictureOf(Level::None));
    EXPECT_EQ(tally(), tallyOf(kWithFindings - 3, kAttention - 2));
    FiguresTyped figuresWindow("2690");
    SendMessageA(window_->hwnd(), WM_COMMAND, MainWindow::kMenuFigures, 0);
    EXPECT_TRUE(figuresWindow.typed());
    waitForTally();
    EXPECT_EQ(picture(b3), ui::RecordList::pictureOf(Level::Attention)) << "the wage is below the figure now";
    EXPECT_EQ(picture(c1), ui::RecordList::pictureOf(Level::None)) << "still no quota";
    EXPECT_EQ(tally(), tallyOf(kWithFindings - 2, kAttention - 1));
}

TEST_F(ChecksListTest, TheStatisticsCoverTheListAndABarListsExactlyItsUnits) {
    makeFixture();
    std::string coverage;
    stats::Statistics statistics([this](const std::vector<std::int32_t>& numbers) { window_->listUnits(numbers); });
    ui::MainWindow::Actions actions;
    actions.openStatistics = [&](HWND owner, const stats::Units& units, const std::string& covered) {
        coverage = covered;
        statistics.open(owner, {&units, covered, window_->figures(), "heading"});
    };
    openChecked(std::move(actions));
    const auto shown = [&] { return text(statistics.window()->control(stats::StatsWindow::kCoverage)); };
    press(MainWindow::kStatistics);
    ASSERT_TRUE(statistics.window());
    EXPECT_EQ(shown(), "统计范围：全部 " + std::to_string(kUnits) + " 个单位");

    const char kChart[] = "检查发现问题的单位";
    clickBar(*statistics.window(), kChart, "B15 有职工未参加社会保险");
    waitForTally();
    EXPECT_EQ(rules(), (std::vector<std::string>{"A7", "B15"}));
    EXPECT_EQ(window_->listed(), ui::Listed::Chosen);
    clickBar(*statistics.window(), kChart, "B9 未建立职工名册");
    EXPECT_EQ(rules(), (std::vector<std::string>{"B9"})) << "the window's units, not the list's now";

    // A search narrows what the statistics cover; opened again, they say so.
    searchFor("单位C");
    SendMessageA(window_->hwnd(), WM_COMMAND, MainWindow::kMenuStatistics, 0);
    EXPECT_EQ(shown(), "统计范围：查询结果 2 个单位");
    clickBar(*statistics.window(), kChart, "C2 职工25人以上，尚未组建工会（应当建立，不是监察违法）");
    EXPECT_EQ(rules(), (std::vector<std::string>{"C2"}));
    press(MainWindow::kStatistics);
    EXPECT_EQ(shown(), "统计范围：统计图中选出的 1 个单位");

    // A unit deleted since the statistics were made is missing, and the user is told.
    clickBar(*statistics.window(), "按单位状态", "未填");
    ASSERT_EQ(rowsShown(), 1);
    records::Connection db;
    ASSERT_TRUE(db.openWith(connection_));
    ASSERT_EQ(db.execute(records::deleteStatement(numbers()[0])), 1);
    MessageBoxes boxes;
    clickBar(*statistics.window(), "按单位状态", "未填");
    EXPECT_TRUE(boxes.showedOne("1 个单位已不在数据库中（统计之后被删除了），没有列出。", "提示", MB_ICONINFORMATION));
    EXPECT_EQ(rowsShown(), 0);
    statistics.window()->close();
}

// A window the main window opened (here the figures' settings) leaves the
// statistics window usable; a bar clicked then changes no list under it.
TEST_F(ChecksListTest, ABarWaitsForTheWindowTheMainWindowOpened) {
    makeFixture();
    stats::Statistics statistics([this](const std::vector<std::int32_t>& numbers) { window_->listUnits(numbers); });
    ui::MainWindow::Actions actions;
    actions.openStatistics = [&](HWND owner, const stats::Units& units, const std::string& covered) {
        statistics.open(owner, {&units, covered, window_->figures(), "heading"});
    };
    bool told = false;
    actions.editFigures = [&](HWND) {
        MessageBoxes boxes;
        clickBar(*statistics.window(), "按单位状态", "未填");
        told = boxes.showedOne("主窗口中打开的窗口还没有关闭，请先把它关闭，再点击统计图中的条形。", "提示",
                               MB_ICONINFORMATION);
    };
    openChecked(std::move(actions));
    press(MainWindow::kStatistics);
    ASSERT_TRUE(statistics.window());
    SendMessageA(window_->hwnd(), WM_COMMAND, MainWindow::kMenuFigures, 0);
    EXPECT_TRUE(told);
    EXPECT_EQ(rowsShown(), kUnits);
    EXPECT_EQ(window_->listed(), ui::Listed::All);
    clickBar(*statistics.window(), "按单位状态", "未填");  // once it is closed, the bar lists its units
    EXPECT_EQ(window_->listed(), ui::Listed::Chosen);
    statistics.window()->close();
}

TEST_F(ChecksListTest, TheFindingsOfTheListedUnitsGoToAFile) {
    makeFixture();
    openChecked();
    searchFor("单位A");  // A1 to A12
    SaveDialog dialog;
    const std::string file = dir_ + "\\检查结果.csv";
    SaveDialog::answer = file;
    MessageBoxes boxes;
    SendMessageA(window_->hwnd(), WM_COMMAND, MainWindow::kMenuExportFindings, 0);
    SYSTEMTIME now;
    GetLocalTime(&now);
    EXPECT_EQ(SaveDialog::proposed, ui::csv::findingsFileName({now.wYear, now.wMonth, now.wDay, 0, 0, 0}));
    EXPECT_TRUE(boxes.showedOne("已导出12个单位的14条检查结果。", "导出检查结果", MB_ICONINFORMATION));
    const std::string written = readFile(file);
    std::string expected;
    ui::csv::writeFindings(window_->list().rows(), kFigures, [&](std::string_view s) { return expected.append(s), true; });
    EXPECT_EQ(written, expected);
    const auto lines = parseCsv(written);
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[1][0], "单位A1");
    DeleteFileA(file.c_str());

    // Without the office's figures, the message names the rules left unchecked.
    window_->setFigures({});
    boxes.clear();
    SendMessageA(window_->hwnd(), WM_COMMAND, MainWindow::kMenuExportFindings, 0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find("注意：未设置月最低工资标准，B3 未检查"), std::string::npos);
    DeleteFileA(file.c_str());
}
