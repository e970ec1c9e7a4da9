// The record form's labels against their controls, with real windows and
// the type face this system puts in for the one the labels ask for: each
// label stays within its place and off its control, and shows its whole
// text, as the pixels its own font draws tell.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "base/scoped.h"
#include "main_window_fixture.h"
#include "ui/common/fonts.h"
#include "ui/common/text_lines.h"
#include "ui/forms/record_form.h"

using namespace testing_support;
using forms::RecordForm;
using ui::MainWindow;

namespace {

// How far the ink of `text` reaches to the right, drawn with `font` on one
// line: read from the pixels, not from the font's own figures.
int inkWidth(HFONT font, std::string_view text) {
    constexpr int kWidth = 400, kHeight = 32;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = kWidth;
    bi.bmiHeader.biHeight = -kHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    base::ScopedBitmap canvas(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    base::ScopedDC dc(CreateCompatibleDC(nullptr));
    if (!canvas || !dc) return kWidth;
    base::SelectObjectScope keepCanvas(dc.get(), canvas.get());
    base::SelectObjectScope keepFont(dc.get(), font);
    PatBlt(dc.get(), 0, 0, kWidth, kHeight, WHITENESS);
    SetBkMode(dc.get(), TRANSPARENT);
    SetTextColor(dc.get(), RGB(0, 0, 0));
    TextOutA(dc.get(), 0, 0, text.data(), static_cast<int>(text.size()));
    GdiFlush();
    const auto* pixels = static_cast<const DWORD*>(bits);
    for (int x = kWidth - 1; x >= 0; --x)
        for (int y = 0; y < kHeight; ++y)
            if ((pixels[y * kWidth + x] & 0xFFFFFF) != 0xFFFFFF) return x + 1;
    return 0;
}

RECT placeIn(HWND origin, HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, origin, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace

TEST_F(MainWindowTest, RecordFormLabelsStayOffTheirControlsAndShowTheirWholeText) {
    makeUnits(1);
    open();
    forms::RecordForms forms([this]() -> MainWindow* { return window_.get(); });
    forms.openAdd();
    RecordForm* form = forms.addForm();
    ASSERT_TRUE(form && form->exists());
    HWND tab = form->control(RecordForm::kTab);
    int smaller = 0;
    for (const forms::FieldRow& row : forms::kFieldRows) {
        const std::string what = "field " + std::to_string(row.field);
        HWND labelWindow = form->control(RecordForm::kLabelBase + row.field);
        const RECT label = placeIn(tab, labelWindow);
        const RECT control = placeIn(tab, form->fieldControl(row.field));  // a choice box closed
        RECT overlap;
        EXPECT_FALSE(IntersectRect(&overlap, &label, &control)) << what << " covers its control";
        EXPECT_EQ(label.left, row.labelAt.x) << what;
        EXPECT_EQ(label.top, row.labelAt.y) << what;
        EXPECT_EQ(label.bottom, row.labelAt.y + row.labelAt.height) << what;
        EXPECT_LE(label.right, row.labelAt.x + row.labelAt.width) << what << " keeps within its place";

        const auto font = reinterpret_cast<HFONT>(SendMessageA(labelWindow, WM_GETFONT, 0, 0));
        LOGFONTA look{};
        ASSERT_TRUE(GetObjectA(font, sizeof look, &look)) << what;
        EXPECT_EQ(look.lfWeight, FW_BOLD) << what;
        EXPECT_EQ(look.lfCharSet, GB2312_CHARSET) << what;
        EXPECT_LE(-look.lfHeight, forms::kLabelHeight) << what;
        EXPECT_GE(-look.lfHeight, 9) << what;
        if (-look.lfHeight < forms::kLabelHeight) ++smaller;

        const int width = label.right - label.left, height = label.bottom - label.top;
        const std::string caption = text(labelWindow);
        if (!row.wraps) {
            EXPECT_LE(inkWidth(font, caption), width) << what << " shows its whole text";
            continue;
        }
        // Broken into lines as the label breaks them, set as close as the characters allow.
        const auto lines = ui::breakLines(caption, width, [&](std::string_view s) { return inkWidth(font, s); });
        for (std::string_view line : lines) EXPECT_LE(inkWidth(font, line), width) << what << ": " << line;
        base::ScopedDC dc(CreateCompatibleDC(nullptr));
        base::SelectObjectScope keep(dc.get(), font);
        TEXTMETRICA tm{};
        GetTextMetricsA(dc.get(), &tm);
        const int characters = tm.tmHeight - tm.tmInternalLeading;
        EXPECT_LE(static_cast<int>(lines.size()) * characters, std::max(height, characters))
            << what << ": " << lines.size() << " lines of " << characters << " pixels in " << height;
    }
    std::printf("labels set smaller than %d pixels to fit: %d of 71\n", forms::kLabelHeight, smaller);
}
