// The program on a system whose code page for programs that are not Unicode
// is not 936: run in another locale (scripts/wine-run.sh with
// VO_WINE_LOCALE), where Wine gives such programs code page 1252.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "app/program.h"
#include "support.h"

namespace {

struct ShownBox {
    bool found = false;
    std::wstring caption, text;
    bool hasOwner = true;
};
ShownBox shown;

// The box as the system shows it, read in the wide API, then answered.
void CALLBACK lookForTheBox(HWND, UINT, UINT_PTR, DWORD) {
    HWND h = testing_support::systemBox();
    if (!h) return;
    shown.found = true;
    wchar_t buf[2048] = {};
    GetWindowTextW(h, buf, 2048);
    shown.caption = buf;
    GetDlgItemTextW(h, 0xFFFF, buf, 2048);  // the box's text
    shown.text = buf;
    shown.hasOwner = GetWindow(h, GW_OWNER) != nullptr;
    PostMessageW(h, WM_COMMAND, IDOK, 0);
}

bool contains(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

}  // namespace

TEST(OtherCodePage, TheProgramSaysWhatToSetAndEnds) {
    ASSERT_NE(GetACP(), 936u) << "meant to run in a locale whose code page is not GBK's";
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, lookForTheBox);
    bool started = false;
    app::Program::Hooks hooks;
    hooks.started = [&](app::Program&) { started = true; };
    const int code = app::runProgram(hooks);
    KillTimer(nullptr, timer);
    EXPECT_EQ(code, 1);
    EXPECT_FALSE(started) << "no window opened";
    EXPECT_EQ(FindWindowA("VoLoginWindow", nullptr), nullptr);
    ASSERT_TRUE(shown.found) << "a message box was shown";
    EXPECT_FALSE(shown.hasOwner);
    EXPECT_TRUE(contains(shown.caption, L"vo管理工作信息采集系统")) << "caption in Chinese, read right";
    const std::wstring codePage = std::to_wstring(GetACP());
    for (const std::wstring& part : {std::wstring(L"非Unicode程序的语言"), std::wstring(L"中文(简体，中国)"),
                                     std::wstring(L"Language for non-Unicode programs"),
                                     std::wstring(L"Chinese (Simplified, PRC)"), L"代码页是 " + codePage,
                                     L"code page " + codePage})
        EXPECT_TRUE(contains(shown.text, part)) << "the message names: " << std::string(part.begin(), part.end());
}
