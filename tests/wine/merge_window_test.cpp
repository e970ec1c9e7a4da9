// The merge window and the sending of a part as the user meets them: opened
// from the main window, a colleague's file chosen in the open dialog, its
// units shown with their matches, decisions made with the buttons, the merge
// confirmed (or not) in a real message box, and the office's database read
// back by another connection.
#include <gtest/gtest.h>

#include "merge/exchange_file.h"
#include "merge/plan.h"
#include "merge_window_fixture.h"
#include "ui/common/tooltips.h"
#include "ui/merge/part_window.h"

using namespace testing_support;
using M = MergeWindow;
using V = merge_ui::ComparisonView;

namespace {

const char kCaption[] = "合并数据库";
const char kHeld[] = "正在合并数据库，现在不能保存。请等合并完成后再保存，您填写的内容都还在。";

}  // namespace

TEST_F(MergeWindowTest, OpensFromTheSidebarButtonAndTheMenu) {
    prepare();
    HWND button = control(ui::MainWindow::kMerge);
    EXPECT_EQ(GetParent(button), control(ui::MainWindow::kSidebar));
    EXPECT_EQ(place(button, control(ui::MainWindow::kSidebar)), place(1, 249, 168, 35));
    EXPECT_EQ(text(button), "合并数据库");
    EXPECT_EQ(ui::tooltips::textOf(button), "把同事传来的数据库文件中的单位合并到本单位的数据库.");

    // Modal over the main window: looked at and closed from inside its own loop.
    for (const auto& open : std::vector<std::function<void()>>{
             [&] { click(button); },
             [&] { SendMessageA(window_->hwnd(), WM_COMMAND, ui::MainWindow::kMenuMerge, 0); }}) {
        int seen = 0;
        Ticker ticker(20, [&](int) {
            M* w = M::open();
            if (!w) return true;
            ++seen;
            EXPECT_EQ(text(w->hwnd()), "合并交换来的数据库");
            EXPECT_FALSE(IsWindowEnabled(window_->hwnd()));
            EXPECT_EQ(ui::tooltips::textOf(w->control(M::kApply)),
                      "按上面的选择合并到本单位的数据库：先问您，再备份数据库，然后一次写入.");
            click(w->control(M::kClose));
            return false;
        });
        open();
        EXPECT_EQ(seen, 1);
        EXPECT_EQ(M::open(), nullptr);
        EXPECT_TRUE(IsWindowEnabled(window_->hwnd()));
    }
}

TEST_P(MergeOnEachDatabase, EachMatchShownAndExactlyTheChosenChangesWritten) {
    prepare();
    openMerge();
    MessageBoxes boxes({IDYES});
    choose(exchange_);
    EXPECT_EQ(FileDialogs::folder, mdb_);
    HWND list = mergeControl(M::kUnits);
    EXPECT_EQ(column(list, V::kMatchColumn),
              (std::vector<std::string>{"相同", "不同", "多个匹配", "新单位", "无标识", "新单位"}));
    EXPECT_EQ(column(list, V::kKeyColumn), (std::vector<std::string>{"登记证编码 R1", "登记证编码 R2", "登记证编码 R3",
                                                                     "登记证编码 R9", "", "组织机构代码 O6"}));
    EXPECT_EQ(text(mergeControl(M::kStatus)), "文件中共 6 个单位：新单位 2，相同 1，不同 1，多个匹配 1，无标识 1。");

    // The different unit's fields side by side; the ambiguous one's candidates.
    HWND details = mergeControl(M::kDetails);
    selectUnit(1);
    ASSERT_EQ(ListView_GetItemCount(details), 1);
    EXPECT_EQ(cellOf(details, 0, 0), "法定代表人联系电话");
    EXPECT_EQ(cellOf(details, 0, 1), "111");
    EXPECT_EQ(cellOf(details, 0, 2), "222");
    selectUnit(2);
    EXPECT_EQ(column(details, 0), (std::vector<std::string>{"编号 3", "编号 4"}));
    EXPECT_EQ(column(details, 1), (std::vector<std::string>{"丙一", "丙二"}));
    EXPECT_FALSE(IsWindowEnabled(mergeControl(M::kAdd)));

    // Taken into the candidate picked; the new unit added; all different taken; the blank-keyed one kept.
    selectIn(details, 1);
    click(mergeControl(M::kTake));
    selectUnit(3);
    click(mergeControl(M::kAdd));
    click(mergeControl(M::kTakeAllDifferent));
    selectUnit(4);
    click(mergeControl(M::kAdd));
    click(mergeControl(M::kKeep));
    EXPECT_EQ(column(list, V::kChoiceColumn),
              (std::vector<std::string>{"不需要", "采用文件的内容", "采用到编号 4", "添加", "不添加", "不添加"}));
    EXPECT_EQ(text(mergeControl(M::kCounts)), "将添加 1 个新单位，用文件的内容修改 2 个单位。");
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(storedUnits().size(), kOfficeUnits.size()) << "nothing written before the merge is confirmed";

    click(mergeControl(M::kApply));
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].style, static_cast<UINT>(MB_YESNO | MB_ICONINFORMATION));
    EXPECT_NE(boxes.shown()[0].text.find("将添加 1 个新单位，用文件的内容修改 2 个单位。"), std::string::npos);
    EXPECT_NE(boxes.shown()[0].text.find(onFile() ? "备份在本程序的文件夹中" : "不另做备份"), std::string::npos);
    const std::vector<std::string> copies = backups();
    ASSERT_EQ(copies.size(), onFile() ? 1u : 0u);
    const std::string done = "合并完成：新增 1 个单位，更新 2 个单位。";
    EXPECT_TRUE(isBox(boxes.shown()[1], onFile() ? done + "\r\n合并前的数据库已备份为：" + copies[0] : done, kCaption,
                      MB_OK | MB_ICONINFORMATION));

    const std::vector<records::UnitTexts> file = exchangedUnits();
    std::vector<std::pair<std::int32_t, records::UnitTexts>> expected;
    for (std::size_t i = 0; i < kOfficeUnits.size(); ++i) expected.push_back({static_cast<int>(i) + 1, kOfficeUnits[i]});
    expected[1].second = file[1];
    expected[3].second = file[2];
    expected.push_back({6, file[3]});
    EXPECT_EQ(storedUnits(), expected);
    EXPECT_EQ(rowsShown(), 6) << "the main window lists every unit again";
    EXPECT_EQ(ListView_GetItemCount(list), 0);
    EXPECT_EQ(held_, (std::vector<std::string>{kHeld, "", kHeld, ""}));

    if (onFile()) {
        records::Connection backup;
        ASSERT_TRUE(backup.open(copies[0]));
        units::RecordRows old;
        ASSERT_FALSE(units::readUnits(backup, records::listingStatement(), old).failed);
        ASSERT_EQ(old.size(), 5);
        for (int r = 0; r < old.size(); ++r) EXPECT_EQ(records::textsOf(old.cells(r)), kOfficeUnits[static_cast<std::size_t>(r)]);
    }
}

TEST_P(MergeOnEachDatabase, ACancelOrAStopWritesNothing) {
    prepare();
    openMerge();
    choose(exchange_);
    click(mergeControl(M::kAddAllNew));
    click(mergeControl(M::kTakeAllDifferent));
    EXPECT_EQ(text(mergeControl(M::kCounts)), "将添加 2 个新单位，用文件的内容修改 1 个单位。");
    {
        MessageBoxes boxes({IDNO});
        click(mergeControl(M::kApply));
        EXPECT_EQ(boxes.shown().size(), 1u);
    }
    EXPECT_EQ(backups().size(), 0u);
    // Stopped as the merge begins: its first change is undone.
    whileHeld_ = [&] {
        if (merge_->busy()) click(mergeControl(M::kStop));
    };
    {
        MessageBoxes boxes({IDYES});
        click(mergeControl(M::kApply));
        ASSERT_EQ(boxes.shown().size(), 2u);
        EXPECT_EQ(boxes.shown()[1].text.rfind("已取消合并。没有合并任何单位，数据库没有改动。", 0), 0u) << boxes.shown()[1].text;
    }
    whileHeld_ = nullptr;
    EXPECT_EQ(ListView_GetItemCount(mergeControl(M::kUnits)), 6) << "the decisions stay for another try";
    std::vector<std::pair<std::int32_t, records::UnitTexts>> expected;
    for (std::size_t i = 0; i < kOfficeUnits.size(); ++i) expected.push_back({static_cast<int>(i) + 1, kOfficeUnits[i]});
    EXPECT_EQ(storedUnits(), expected);
    click(mergeControl(M::kClose));
    EXPECT_FALSE(merge_->exists());
    if (onFile()) {
        window_.reset();
        EXPECT_TRUE(readFile(path_) == databaseBytes_) << "the office's file byte for byte as before";
    }
}

TEST_F(MergeWindowTest, EachRefusalShownAndNothingChanged) {
    prepare();
    const std::string textFile = mdb_ + "\\合并测试-笔记.mdb", otherTable = mdb_ + "\\合并测试-别的表.mdb";
    made_ = {textFile, otherTable};
    writeFile(textFile, "这不是数据库，是一段文字。\r\n");
    ASSERT_TRUE(vo_test_files::writeEmptyDatabase(otherTable));
    {
        records::Connection other;
        ASSERT_TRUE(other.open(otherTable));
        ASSERT_EQ(other.execute("create table 别的表 (名称 TEXT(50))"), 1);
    }
    openMerge();
    using K = merge::ExchangeRead::Kind;
    const struct {
        std::string path;
        K kind;
    } cases[] = {{textFile, K::NotADatabase}, {path_, K::OwnDatabase}, {otherTable, K::NoUnitTable}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        MessageBoxes boxes;
        choose(c.path);
        EXPECT_TRUE(boxes.showedOne(merge::message(merge::ExchangeRead{c.kind, ""}, c.path), kCaption,
                                    MB_OK | MB_ICONWARNING));
        EXPECT_EQ(ListView_GetItemCount(mergeControl(M::kUnits)), 0);
        EXPECT_FALSE(IsWindowEnabled(mergeControl(M::kApply)));
    }
    EXPECT_TRUE(held_.empty()) << "the office's connection was never used";
    merge_.reset();
    window_.reset();
    EXPECT_TRUE(readFile(path_) == databaseBytes_);
}

TEST_F(MergeWindowTest, AFormSavesNothingWhileTheMergeUsesTheConnection) {
    prepare();
    forms_->openAdd();
    forms::RecordForm& form = *addForm();
    fillForm(form, mergeUnit("R7", "丁"));
    form.writeField(2, "O7");
    openMerge();
    MessageBoxes boxes;
    whileHeld_ = [&] { click(form.control(forms::RecordForm::kAction)); };
    choose(exchange_);
    EXPECT_TRUE(boxes.showedOne(kHeld, "请稍候", MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ(form.readField(3), "丁") << "the entries stay";
    EXPECT_EQ(storedUnits().size(), kOfficeUnits.size());
    EXPECT_EQ(ListView_GetItemCount(mergeControl(M::kUnits)), 6) << "the merge went on";
    // Once the merge is done, the form saves.
    whileHeld_ = nullptr;
    boxes.clear();
    click(form.control(forms::RecordForm::kAction));
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(storedUnits().size(), kOfficeUnits.size() + 1);
}

TEST_F(MergeWindowTest, TheListedUnitsSentAsAPartAndReadBack) {
    prepare();
    SetWindowTextA(control(ui::MainWindow::kSearchBox), "丙");
    window_->search();
    ASSERT_EQ(rowsShown(), 2);
    const std::string part = mdb_ + "\\合并测试-部分.mdb";
    made_ = {part};
    MessageBoxes boxes;
    FileDialogs::answers = {part};
    SendMessageA(window_->hwnd(), WM_COMMAND, ui::MainWindow::kMenuSendPart, 0);
    ASSERT_EQ(FileDialogs::proposed.size(), 1u);
    EXPECT_NE(FileDialogs::proposed[0].find("-2个单位.mdb"), std::string::npos) << FileDialogs::proposed[0];
    EXPECT_EQ(FileDialogs::folder, mdb_);
    EXPECT_TRUE(boxes.showedOne("已把 2 个单位写入新的数据库文件：" + part, "将所列单位另存为数据库文件",
                                MB_OK | MB_ICONINFORMATION));
    units::RecordRows read;
    ASSERT_EQ(merge::readExchangeFile(part, path_, merge::systemFiles(), read).kind, merge::ExchangeRead::Kind::Read);
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(records::textsOf(read.cells(0)), kOfficeUnits[2]);
    EXPECT_EQ(records::textsOf(read.cells(1)), kOfficeUnits[3]);

    // A name taken already is refused and asked again; nothing replaces the file.
    const std::string before = readFile(part);
    boxes.clear();
    FileDialogs::answers = {part};
    SendMessageA(window_->hwnd(), WM_COMMAND, ui::MainWindow::kMenuSendPart, 0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text.rfind("这个文件已经存在。", 0), 0u);
    EXPECT_EQ(FileDialogs::proposed.size(), 3u) << "asked again, then cancelled";
    EXPECT_TRUE(readFile(part) == before);
}

INSTANTIATE_TEST_SUITE_P(Merge, MergeOnEachDatabase,
                         testing::Values(Database::AccessFile, Database::Server), databaseName);
