// Exporting the record list from the pop-up menu, with the save dialog's
// answer given through its seam: the proposed name, the file byte for byte,
// replacing a file, cancelling and failing.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <algorithm>
#include <map>
#include <optional>

#include "base/scoped.h"
#include "main_window_fixture.h"

using namespace testing_support;
using ui::MainWindow;

namespace {

void closeFind(HANDLE h) { FindClose(h); }
using ScopedFind = base::Scoped<HANDLE, closeFind>;

const std::string kHeaders = [] {
    std::string line;
    for (std::size_t k = 0; k < records::kFieldCount; ++k) line += (k ? "," : "") + std::string(records::kFields[k].name);
    return line + "\r\n";
}();

class ExportTest : public MainWindowTest {
public:
    void SetUp() override {
        MainWindowTest::SetUp();
        dialog_.emplace();
        file_ = dir_ + "\\导出.csv";
    }
    void TearDown() override {
        dialog_.reset();
        for (const auto& name : filesIn()) {
            const std::string path = dir_ + "\\" + name;
            if (!DeleteFileA(path.c_str())) RemoveDirectoryA(path.c_str());
        }
        MainWindowTest::TearDown();
    }

    void exportTo(const std::string& path) {
        SaveDialog::answer = path;
        SendMessageA(window_->hwnd(), WM_COMMAND, MainWindow::kMenuExport, 0);
    }

    std::vector<std::string> filesIn() {
        std::vector<std::string> names;
        WIN32_FIND_DATAA found;
        HANDLE h = FindFirstFileA((dir_ + "\\*").c_str(), &found);
        ScopedFind find(h == INVALID_HANDLE_VALUE ? nullptr : h);
        for (bool more = bool(find); more; more = FindNextFileA(find.get(), &found)) {
            const std::string name = found.cFileName;
            // Beside the open database its journal may lie (the stand-in's write-ahead log).
            if (name != "." && name != ".." && name.rfind("Database1.mdb-", 0) != 0) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // A unit's line: the tag's plain cells, except the columns given as written.
    static std::string line(const std::string& tag, const std::map<int, std::string>& written) {
        std::string out;
        for (int k = 0; k < 71; ++k) {
            if (k) out += ',';
            const auto w = written.find(k);
            out += w != written.end() ? w->second : tag + "-" + std::to_string(k + 1);
        }
        return out + "\r\n";
    }

    std::string file_;

private:
    std::optional<SaveDialog> dialog_;
};

using ExportFromEachDatabaseTest = OnEachDatabase<ExportTest>;

}  // namespace

// The search, the sort and the export on units the database gave.
TEST_P(ExportFromEachDatabaseTest, ExportsASearchResultAsShown) {
    auto a = taggedUnit("甲"), b = taggedUnit("乙");
    a[0] = "000123";
    a[1] = "123456789012345678";
    a[2] = "=SUM(A1)";
    a[3] = "乗";
    a[10] = b[10] = "标记";
    a[26] = "12";
    a[70] = "行一\r\n行二";
    b[2] = "乙,\"总部\"";
    b[26] = "4";
    makeDatabase({a, taggedUnit("丙"), b});
    open();
    SetWindowTextA(control(MainWindow::kSearchBox), "标记");
    press(MainWindow::kSearch);
    window_->list().sortBy(26);  // staff count: 4 before 12
    ASSERT_EQ(numbers(), (std::vector<int>{3, 1}));

    MessageBoxes boxes;
    exportTo(file_);
    ASSERT_TRUE(boxes.showedOne("已导出2条单位信息。", "导出到Excel表格", MB_ICONINFORMATION));
    const std::string expected =
        kHeaders +
        line("乙", {{2, "\"乙,\"\"总部\"\"\""}, {10, "标记"}, {26, "4"}}) +
        line("甲", {{0, "\"=\"\"000123\"\"\""},
                    {1, "\"=\"\"123456789012345678\"\"\""},
                    {2, "\"=\"\"=SUM(A1)\"\"\""},
                    {3, "\x81\x5C"},
                    {10, "标记"},
                    {26, "12"},
                    {70, "\"行一\r\n行二\""}});
    EXPECT_EQ(readFile(file_), expected);
    const std::vector<std::string> files = server_ ? std::vector<std::string>{"导出.csv"}
                                                   : std::vector<std::string>{"Database1.mdb", "导出.csv"};
    EXPECT_EQ(filesIn(), files) << "no temporary file is left";

    // The dialog proposed today's name in the documents folder.
    SYSTEMTIME now;
    GetLocalTime(&now);
    char date[16];
    wsprintfA(date, "%04d%02d%02d", now.wYear, now.wMonth, now.wDay);
    EXPECT_EQ(SaveDialog::proposed, std::string("单位信息") + date + ".csv");
    char documents[MAX_PATH] = {};
    ASSERT_TRUE(SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents)));
    EXPECT_EQ(SaveDialog::folder, documents);
}

TEST_F(ExportTest, ReplacesTheFileOnlyWhenComplete) {
    makeUnits(0);
    open();
    MessageBoxes boxes;
    CloseHandle(CreateFileA(file_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    // Cancelling writes nothing and says nothing.
    exportTo("");
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(readFile(file_), "");
    // An empty list exports the header line alone, over the old file.
    exportTo(file_);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "已导出0条单位信息。");
    EXPECT_EQ(readFile(file_), kHeaders);

    // A folder that is gone, and a name taken by a folder: one message each,
    // with the reason, and nothing left behind.
    const std::string folder = dir_ + "\\目录.csv";
    CreateDirectoryA(folder.c_str(), nullptr);
    for (const std::string& path : {dir_ + "\\没有\\单位.csv", folder}) {
        boxes.clear();
        exportTo(path);
        ASSERT_EQ(boxes.shown().size(), 1u) << path;
        EXPECT_EQ(boxes.shown()[0].text.rfind("导出失败：", 0), 0u) << boxes.shown()[0].text;
        EXPECT_GT(boxes.shown()[0].text.size(), std::string("导出失败：").size() + 8);
        EXPECT_EQ(boxes.shown()[0].style, static_cast<UINT>(MB_ICONERROR));
    }
    EXPECT_EQ(filesIn(), (std::vector<std::string>{"Database1.mdb", "导出.csv", "目录.csv"}));
    EXPECT_TRUE(GetFileAttributesA(folder.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
}

INSTANTIATE_TEST_SUITE_P(Databases, ExportFromEachDatabaseTest, testing::Values(Database::AccessFile, Database::Server),
                         databaseName);
