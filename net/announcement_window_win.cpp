#include "net/announcement_window.h"

#include <richedit.h>

#include <algorithm>
#include <string_view>

#include "net/http.h"
#include "net/page_charset.h"
#include "ui/common/settings_file.h"
#include "ui/common/fonts.h"

namespace net {

namespace {

const char kClassName[] = "VoAnnouncementWindow";
constexpr int kX = 50, kY = 50, kOuterWidth = 486, kOuterHeight = 352;
constexpr UINT kGbk = 936;

const ui::ControlSpec kControls[] = {
    {AnnouncementWindow::kHeading, ui::Kind::TransparentLabel, "劳动保障监察大队实时公告信息", 16, 7, 448, 41, 0,
     SS_CENTER},
    {AnnouncementWindow::kText, ui::Kind::RichEdit, "", 0, 62, 480, 266, 0, ES_READONLY | ES_DISABLENOSCROLL},
};

const char kLoading[] = "正在读取公告，请稍候……（按 Esc 键或关闭窗口可以取消）";
const char kNoAddress[] =
    "没有设置公告网页的地址。\r\n请在程序文件夹中的 zir_set.ini 里，[set] 一节的 gonggao= 后面填写公告网页的地址。";
const char kNoAnswer[] = "公告服务器没有应答，没有取得公告。请检查网络后再打开公告。\r\n地址：";
const char kErrorStatus[] = "公告服务器回答错误 ";
const char kEmptyPage[] = "公告网页是空的，目前没有公告。";

struct StreamSource {
    const std::string& text;
    std::size_t at = 0;
};

DWORD CALLBACK streamText(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* given) {
    auto* source = reinterpret_cast<StreamSource*>(cookie);
    const std::size_t n = std::min(static_cast<std::size_t>(wanted), source->text.size() - source->at);
    std::copy_n(source->text.data() + source->at, n, buffer);
    source->at += n;
    *given = static_cast<LONG>(n);
    return 0;
}

// UTF-8 bytes as GBK text; nothing when they are no UTF-8 after all.
bool gbkFromUtf8(std::string_view utf8, std::string& gbk) {
    if (utf8.empty()) return true;
    const int size = static_cast<int>(utf8.size());
    const int wide = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (wide <= 0) return false;
    std::wstring text(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, text.data(), wide);
    const int bytes = WideCharToMultiByte(kGbk, 0, text.data(), wide, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return false;
    gbk.assign(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(kGbk, 0, text.data(), wide, gbk.data(), bytes, nullptr, nullptr);
    return true;
}

// A page that says it is UTF-8 is shown in GBK; any other as it came.
std::string pageText(const HTTP类::Page& page) {
    std::string gbk;
    if (declaresUtf8(page.contentType, page.text) && gbkFromUtf8(withoutUtf8Bom(page.text), gbk)) return gbk;
    return page.text;
}

// The page, or why there is none to show.
std::string shownText(const std::string& address, const HTTP类::Page& page) {
    if (!page.answered) return kNoAnswer + address;
    if (page.status >= 400)
        return kErrorStatus + std::to_string(page.status) + "，没有取得公告。\r\n地址：" + address;
    const std::string text = pageText(page);
    return text.empty() ? kEmptyPage : text;
}

}  // namespace

AnnouncementWindow::AnnouncementWindow(HTTP类& web, std::string& address, std::string settingsFile)
    : web_(web), address_(address), settingsFile_(std::move(settingsFile)) {}

AnnouncementWindow::~AnnouncementWindow() { destroy(); }

bool AnnouncementWindow::create(HWND owner) {
    const ui::WindowSpec shape{kClassName, "", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, kX, kY,
                               kOuterWidth, kOuterHeight, owner, nullptr};
    return createTopLevel(shape);
}

LRESULT AnnouncementWindow::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CREATE: return onCreate() ? 0 : -1;
    case kFillMessage: fill(); return 0;
    case WM_COMMAND:
        if (LOWORD(wp) == IDCANCEL) destroy();  // Esc
        return 0;
    default: return defaultProc(msg, wp, lp);
    }
}

bool AnnouncementWindow::onCreate() {
    if (!controls_.create(hwnd(), kControls)) return false;
    SendMessageA(controls_[kHeading], WM_SETFONT, reinterpret_cast<WPARAM>(ui::boldFont(24)), FALSE);
    // Fetched once the window is up, so that it shows while the page loads.
    showText(kLoading);
    PostMessageA(hwnd(), kFillMessage, 0, 0);
    return true;
}

void AnnouncementWindow::fill() {
    address_ = ui::profileText(settingsFile_, "set", "gonggao");
    if (address_.empty()) {
        showText(kNoAddress);
    } else {
        // Closing the window gives the fetch up.
        const HTTP类::Page page = web_.fetchPage(address_, [this] { return exists(); });
        if (!exists()) return;
        showText(shownText(address_, page));
    }
    filled_ = true;
}

void AnnouncementWindow::showText(const std::string& text) {
    // Streamed in as plain text: a page is shown as it is, never read as RTF.
    StreamSource source{text};
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, streamText};
    SendMessageA(controls_[kText], EM_STREAMIN, SF_TEXT, reinterpret_cast<LPARAM>(&stream));
}

void runAnnouncementWindow(HTTP类& web, std::string& address, HWND owner) {
    ui::runModalOnce<AnnouncementWindow>(owner, web, address, ui::settingsFilePath());
}

}  // namespace net
