// A Database1.mdb that is damaged or no database at all (a broken download,
// an emptied file, a copy cut short, pages spoilt in the middle): the main
// window says the database cannot be opened, or cannot be read, and why; it
// never shows it as an empty database, and leaves the file as it was.
#include <gtest/gtest.h>

#include <windows.h>

#include <random>

#include "record_form_fixture.h"

using namespace testing_support;
using forms::RecordForm;
using ui::MainWindow;

namespace {

const char kDamaged[] = "数据库文件已经损坏，或者不是数据库文件，读不出里面的数据；请用备份的数据库文件替换它。";

std::string randomBytes(std::size_t n) {
    std::mt19937 gen(11);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(gen());
    return s;
}

using DamagedDatabaseTest = RecordFormTest;

}  // namespace

TEST_F(DamagedDatabaseTest, AFileThatCannotBeOpenedIsReportedWithWhy) {
    makeUnits(300);
    const std::string units = readFile(path_);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {{"random bytes", randomBytes(100000)}, {"empty file", ""}, {"cut halfway", units.substr(0, units.size() / 2)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(path_, c.bytes);
        MessageBoxes boxes;
        open();
        ASSERT_TRUE(boxes.showedOne(std::string("打开数据库失败！\r\n") + kDamaged, "警告", MB_ICONWARNING));
        EXPECT_EQ(window_->list().rowCount(), 0);
        EXPECT_EQ(text(control(MainWindow::kCount)), "");
        window_.reset();
        EXPECT_TRUE(readFile(path_) == c.bytes) << "the file stays as it was";
    }
}

// Pages spoilt in the middle: the file opens, but the listing breaks off.
// It says so, and why, instead of showing fewer units or none; a unit added
// then is stored, and the count label goes on saying the listing failed.
TEST_F(DamagedDatabaseTest, AFileThatOpensButCannotBeReadIsNeverShownAsEmpty) {
    makeUnits(400);
    std::string bytes = readFile(path_);
    const std::size_t middle = bytes.size() / 2 / 4096 * 4096;
    bytes.replace(middle, 4 * 4096, randomBytes(4 * 4096));
    writeFile(path_, bytes);
    MessageBoxes boxes;
    openWithForms();
    ASSERT_TRUE(boxes.showedOne(std::string("没能从数据库读出单位信息，列表现在是空的（这不表示数据库里没有单位信息）。\r\n") +
                                    kDamaged,
                                "数据库出错了", MB_ICONERROR));
    EXPECT_EQ(window_->list().rowCount(), 0) << "part of the units is no listing";
    EXPECT_EQ(text(control(MainWindow::kCount)), "读取数据库失败！");

    boxes.clear();
    press(MainWindow::kAdd);
    fillForm(*addForm(), taggedUnit("新"));
    click(addForm()->control(RecordForm::kAction));
    EXPECT_TRUE(boxes.shown().empty());
    ASSERT_FALSE(addForm()->exists());
    ASSERT_EQ(window_->list().rowCount(), 1);
    EXPECT_EQ(stored(window_->list().itemValue(0)), taggedUnit("新")) << "the unit shown is stored";
    EXPECT_EQ(text(control(MainWindow::kCount)), "读取数据库失败！");
}
