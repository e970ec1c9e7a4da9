// A Database1.mdb that is no database (a broken download, an emptied file):
// the main window says the database cannot be opened, lists nothing, and
// leaves the file as it was.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <iterator>
#include <random>

#include "support.h"
#include "ui/main/main_window.h"

using namespace testing_support;
using ui::MainWindow;

namespace {

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string randomBytes(std::size_t n) {
    std::mt19937 gen(11);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(gen());
    return s;
}

TEST(DamagedDatabase, OpenFailsWithTheWarningAndTheFileStays) {
    const std::string dir = tempPath("damaged");
    CreateDirectoryA(dir.c_str(), nullptr);
    const std::string path = dir + "\\Database1.mdb";
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {{"random bytes", randomBytes(100000)}, {"empty file", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(c.bytes.data(), c.bytes.size());
        MainWindow window(records::connectionText(path), {});
        MessageBoxes boxes;
        ASSERT_TRUE(window.create());
        pump();
        ASSERT_TRUE(boxes.showedOne("打开数据库失败！", "警告", MB_ICONWARNING));
        EXPECT_EQ(window.list().rowCount(), 0);
        EXPECT_EQ(text(window.control(MainWindow::kCount)), "");
        DestroyWindow(window.hwnd());
        pump();
        EXPECT_EQ(fileBytes(path), c.bytes);
    }
    DeleteFileA(path.c_str());
    RemoveDirectoryA(dir.c_str());
}

}  // namespace
