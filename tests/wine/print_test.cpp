// The print command from the main window, on a real printer driver (Wine's
// PostScript driver writing to a file): the preview of the selected unit,
// the standard print dialog answered as a user would, the job read back
// with ghostscript, and what the user is told when there is no selection,
// no printer, or the printer fails.
#include <gtest/gtest.h>

#include <windows.h>
#include <dlgs.h>

#include <string>

#include "file_printer.h"
#include "picture.h"
#include "print_fixture.h"
#include "ui/forms/form_layout.h"

using namespace testing_support;
using printing::PreviewWindow;
using ui::MainWindow;

namespace {

// These are the texts the program must show word for word, compared through MessageBoxes.
const char kNoPrinter[] = "这台电脑还没有安装打印机，无法打印。\r\n请先在Windows的“设备和打印机”中添加打印机，再打印。";
const char kAborted[] = "打印过程中打印机出错，这次打印已经取消。\r\n请检查打印机后重新打印。";

}  // namespace

TEST_F(PrintTest, WithoutSelectionTheButtonAndTheMenuSaySo) {
    makeUnits(2);
    openPrinting();
    // Both commands are sent as WM_COMMAND, each with a fresh MessageBoxes so that each one's box
    // is checked alone.
    for (int command : {MainWindow::kPrint, MainWindow::kMenuPrint}) {
        MessageBoxes boxes;
        SendMessageA(window_->hwnd(), WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
        ASSERT_TRUE(boxes.showedOne("请选择一条要操作的信息！", "错误操作:", MB_ICONERROR)) << command;
        EXPECT_EQ(PreviewWindow::open(), nullptr);
    }
}

TEST_F(PrintTest, WithoutPrinterTheUserIsTold) {
    // The test holds only where no printer is installed.
    if (installedPrinters() != 0) GTEST_SKIP() << "this machine has printers of its own";
    makeUnits(2);
    openPrinting();
    select(1);
    MessageBoxes boxes;
    press(MainWindow::kPrint);
    ASSERT_TRUE(boxes.showedOne(kNoPrinter, "无法打印", MB_ICONWARNING));
    EXPECT_EQ(PreviewWindow::open(), nullptr);
    // After the warning, the main window still takes commands.
    press(MainWindow::kShowAll);  // the window goes on working
    EXPECT_EQ(rowsShown(), 2);
}

TEST_F(PrintTest, PreviewShowsTheSelectedUnitPageByPage) {
    FilePrinter printer(job_);
    ASSERT_TRUE(printer.installed());
    makeUnits(3);
    openPrinting();
    select(1);
    MessageBoxes boxes;
    bool seen = false;
    printWithPreview([&](PreviewWindow& preview) {
        seen = true;
        EXPECT_EQ(text(preview.hwnd()), "打印预览 - 用人单位信息 - 单位2-3");
        const printing::Sheet& sheet = preview.sheet();
        const int pages = static_cast<int>(sheet.pages.size());
        ASSERT_GE(pages, 2);
        std::string title, heading, values;
        // Title and heading are gathered from the first page only, but values come from every
        // page.
        for (const auto& t : sheet.pages[0].texts) {
            if (t.face == printing::Face::Title) title += t.text;
            if (t.face == printing::Face::Heading) heading += t.text;
        }
        for (const auto& page : sheet.pages)
            for (const auto& t : page.texts)
                if (t.face == printing::Face::Value) values += t.text + "|";
        EXPECT_EQ(title, "单位2-3 用人单位信息表");
        EXPECT_EQ(heading, text(control(MainWindow::kBannerTitle)));
        // Every one of the 71 cells of row 1 must appear as a printed value.
        for (int k = 0; k < 71; ++k) EXPECT_NE(values.find(cell(1, k) + "|"), std::string::npos) << k;

        // The page is drawn: dark text on the white paper.
        EXPECT_EQ(text(preview.control(PreviewWindow::kPageText)), "第 1 页 共 " + std::to_string(pages) + " 页");
        // paperRect is in the view's client coordinates, which is what paintedBy's picture uses.
        const RECT paper = preview.view().paperRect();
        EXPECT_GT(paper.right - paper.left, 600) << "a readable size";
        const Picture page = paintedBy(preview.control(PreviewWindow::kView), WM_PRINTCLIENT);
        // A step of 2 samples every other row and column, a quarter of the pixels.
        const int dark = darkPixels(page, paper, 100, 2), white = pixelsOf(page, paper, RGB(255, 255, 255), 2);
        EXPECT_GT(dark, 1000);
        EXPECT_GT(white, dark);

        EXPECT_FALSE(IsWindowEnabled(preview.control(PreviewWindow::kPrevious)));
        click(preview.control(PreviewWindow::kNext));
        EXPECT_EQ(preview.shownPage(), 1);
        EXPECT_EQ(text(preview.control(PreviewWindow::kPageText)), "第 2 页 共 " + std::to_string(pages) + " 页");
        EXPECT_TRUE(IsWindowEnabled(preview.control(PreviewWindow::kPrevious)));
        click(preview.control(PreviewWindow::kClose));
    });
    EXPECT_TRUE(seen);
    EXPECT_EQ(PreviewWindow::open(), nullptr);
    EXPECT_TRUE(boxes.shown().empty());
    // The job file is deleted in SetUp, so any file here came from this test.
    EXPECT_FALSE(jobWritten()) << "closing the preview prints nothing";
    EXPECT_TRUE(IsWindowEnabled(window_->hwnd()));
}

TEST_F(PrintTest, PrintsTheUnitWithEveryLabelAndValue) {
    FilePrinter printer(job_);
    ASSERT_TRUE(printer.installed());
    makeUnits(3);
    openPrinting();
    select(2);
    MessageBoxes boxes;
    int pages = 0;
    printWithPreview([&](PreviewWindow& preview) {
        pages = static_cast<int>(preview.sheet().pages.size());
        answerNextDialog(IDOK);
        click(preview.control(PreviewWindow::kPrint));
    });
    EXPECT_TRUE(dialogSeen());
    EXPECT_EQ(PreviewWindow::open(), nullptr) << "the preview closes once printed";
    EXPECT_TRUE(boxes.shown().empty());
    ASSERT_TRUE(jobWritten());
    const std::string postScript = readFile(jobDos_);
    // The PostScript page count must match the number of pages the preview laid out.
    EXPECT_NE(postScript.find("%%Pages: " + std::to_string(pages)), std::string::npos);
    // Blanks are removed from the printed text and from each expected text, so only the order of
    // characters is compared.
    const std::string printed = withoutBlanks(postScriptText(job_));
    ASSERT_FALSE(printed.empty()) << "ghostscript read nothing";
    EXPECT_NE(printed.find(utf8("单位3-3用人单位信息表")), std::string::npos);
    EXPECT_NE(printed.find(utf8(withoutBlanks(text(control(MainWindow::kBannerTitle))))), std::string::npos);
    for (const auto& row : forms::kFieldRows) {
        EXPECT_NE(printed.find(utf8(row.label)), std::string::npos) << row.label;
        // The cell column for a field is row.field minus one.
        EXPECT_NE(printed.find(utf8(cell(2, row.field - 1))), std::string::npos) << row.field;
    }
    // The footer of the last page, numbered pages of pages.
    EXPECT_NE(printed.find(utf8(withoutBlanks(printing::pageFooter(pages, pages)))), std::string::npos);
}

TEST_F(PrintTest, CancelInTheDialogPrintsNothingAndSaysNothing) {
    FilePrinter printer(job_);
    ASSERT_TRUE(printer.installed());
    makeUnits(1);
    openPrinting();
    select(0);
    MessageBoxes boxes;
    // Cancelling must return to the preview and leave no job file.
    const bool stillOpen = printAnswering(IDCANCEL);
    EXPECT_TRUE(dialogSeen());
    EXPECT_TRUE(stillOpen) << "back in the preview";
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_FALSE(jobWritten());
}

TEST_F(PrintTest, PrinterFailureEndsTheJobAndSaysSo) {
    FilePrinter printer(printDirUnix() + "/no-such-folder/job.ps");  // the job cannot be delivered
    ASSERT_TRUE(printer.installed());
    makeUnits(2);
    openPrinting();
    select(0);
    MessageBoxes boxes;
    const bool stillOpen = printAnswering(IDOK);
    ASSERT_TRUE(boxes.showedOne(kAborted, "打印出错", MB_ICONERROR));
    EXPECT_TRUE(stillOpen) << "the preview stays, to try again";
    // The main window still responds after the error message.
    press(MainWindow::kShowAll);
    EXPECT_EQ(rowsShown(), 2);
}

TEST_F(PrintTest, PagesAndCopiesAsChosenInTheDialog) {
    FilePrinter printer(job_);
    ASSERT_TRUE(printer.installed());
    makeUnits(1);
    openPrinting();
    select(0);
    MessageBoxes boxes;
    int pages = 0;
    printWithPreview([&](PreviewWindow& preview) {
        pages = static_cast<int>(preview.sheet().pages.size());
        answerNextDialog(IDOK, [](HWND dialog) {
            // In the standard print dialog, rad3 picks a page range, edt1 and edt2 hold its first
            // and last page, and edt3 holds the copies.
            CheckRadioButton(dialog, rad1, rad3, rad3);
            SetDlgItemInt(dialog, edt1, 2, FALSE);
            SetDlgItemInt(dialog, edt2, 2, FALSE);
            SetDlgItemInt(dialog, edt3, 2, FALSE);
        });
        click(preview.control(PreviewWindow::kPrint));
    });
    EXPECT_TRUE(boxes.shown().empty());
    ASSERT_TRUE(jobWritten());
    // The driver leaves the copies to the program: page 2, twice.
    const std::string printed = withoutBlanks(postScriptText(job_));
    const auto count = [&](const std::string& part) {
        int n = 0;
        // Counts matches that do not overlap, moving past each one found.
        for (std::size_t at = 0; (at = printed.find(part, at)) != std::string::npos; at += part.size()) ++n;
        return n;
    };
    EXPECT_EQ(count(utf8(withoutBlanks(printing::pageFooter(2, pages)))), 2);
    EXPECT_EQ(count(utf8(withoutBlanks(printing::pageFooter(1, pages)))), 0);
    // The title is expected twice, once on each copy of page 2.
    EXPECT_EQ(count(utf8("单位1-3用人单位信息表")), 2);
}

// The sheet ends with the unit's findings under the office's figures, or says that none was found.
TEST_F(PrintTest, TheSheetEndsWithTheUnitsFindings) {
    FilePrinter printer(job_);
    ASSERT_TRUE(printer.installed());
    records::UnitTexts low{}, clean{};
    low[2] = "低工资公司";
    low[60] = "2000";  // 最底月工资
    low[47] = "否";    // 是否建立职工名册
    clean[2] = "守法公司";
    makeDatabase({low, clean});
    // The figures are set here, before openPrinting, whose print action reads figures_.
    figures_ = {2690, 24, 1.5};
    openPrinting();
    const struct {
        int row;
        std::vector<const char*> printed;
    } cases[] = {
        {0, {"四、检查结果", "B3疑似违法：", "最低月工资低于当地月最低工资标准（最底月工资：2000）", "依据：劳动法第四十八条",
             "B9疑似违法：", "未建立职工名册"}},
        {1, {"四、检查结果", "检查结果：", "未发现问题。"}},
    };
    for (const auto& c : cases) {
        // Each case deletes the job first, so jobWritten and the text checked belong to this
        // case's print.
        DeleteFileA(jobDos_.c_str());
        select(c.row);
        MessageBoxes boxes;
        printWithPreview([&](PreviewWindow& preview) {
            answerNextDialog(IDOK);
            click(preview.control(PreviewWindow::kPrint));
        });
        ASSERT_TRUE(jobWritten()) << c.row;
        const std::string printed = withoutBlanks(postScriptText(job_));
        for (const char* part : c.printed) EXPECT_NE(printed.find(utf8(part)), std::string::npos) << part;
        EXPECT_EQ(printed.find(utf8("未检查")), std::string::npos) << "every figure is set";
    }
}
