// The print preview and the printed page of a full unit, as a person sees
// them: the preview on a real display (Xvfb) and the printer's PostScript
// turned into pictures by ghostscript, all kept in the build tree's
// screenshots folder to be looked at.
#include <gtest/gtest.h>

#include <windows.h>

#include "file_printer.h"
#include "print_fixture.h"
#include "picture.h"
#include "process_run.h"
#include "tools/sampledb/sample_units.h"

using namespace testing_support;
using printing::PreviewWindow;

TEST_F(PrintTest, PreviewAndPrintedPagesOfAFullUnit) {
    records::UnitTexts unit = sampledb::UnitMaker(18).next();
    unit[12] = "滨江区解放大道399号乗风国际商务中心A座十二层1201至1208室（原江滨工业园区三号厂房）";
    unit[70] = "2012年3月专项检查：该单位未与17名农民工订立书面劳动合同，已下达限期改正指令书。\r\n"
               "2012年5月复查：已全部补签，并按规定缴纳工资保障金。\r\n"
               "联系人说明：劳资科日常由张科长负责，周末值班电话见单位联系电话。";
    makeDatabase({unit});
    FilePrinter printer(job_);
    ASSERT_TRUE(printer.installed());
    openPrinting();
    select(0);
    CreateDirectoryA(VO_SCREENSHOT_DIR, nullptr);
    const std::string shots = unixPathOf(VO_SCREENSHOT_DIR);
    MessageBoxes boxes;
    int pages = 0;
    printWithPreview([&](PreviewWindow& preview) {
        pages = static_cast<int>(preview.sheet().pages.size());
        SetForegroundWindow(preview.hwnd());
        for (int page = 0; page < 2; ++page) {
            preview.showPage(page);
            RedrawWindow(preview.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            pump(300);
            const Picture shot = captureScreen(preview.hwnd());
            const std::string png =
                std::string(VO_SCREENSHOT_DIR) + "\\print-preview-page" + std::to_string(page + 1) + ".png";
            EXPECT_TRUE(savePng(shot, png));
            EXPECT_FALSE(looksBlank(loadAsShown(png))) << png;
            // The paper as the screen shows it: text and rules on it.
            RECT paper = preview.view().paperRect();
            MapWindowPoints(preview.control(PreviewWindow::kView), nullptr, reinterpret_cast<POINT*>(&paper), 2);
            RECT window;
            GetWindowRect(preview.hwnd(), &window);
            OffsetRect(&paper, -window.left, -window.top);
            EXPECT_GT(darkPixels(shot, paper, 96), 5000) << "page " << page + 1;
        }
        answerNextDialog(IDOK);
        click(preview.control(PreviewWindow::kPrint));
    });
    EXPECT_TRUE(boxes.shown().empty());
    ASSERT_TRUE(jobWritten());
    // The printed pages at 100 dpi.
    EXPECT_TRUE(runUnix("rm -f '" + shots + "'/printed-page*.png; /usr/bin/gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=png16m -r100 -sOutputFile='" + shots +
                        "/printed-page%d.png' '" + job_ + "'"));
    for (int page = 1; page <= pages; ++page) {
        const std::string png = std::string(VO_SCREENSHOT_DIR) + "\\printed-page" + std::to_string(page) + ".png";
        EXPECT_NE(GetFileAttributesA(png.c_str()), INVALID_FILE_ATTRIBUTES) << png;
    }
}
