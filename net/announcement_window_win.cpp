#include "net/announcement_window.h"

#include <richedit.h>

#include <algorithm>

#include "net/http.h"
#include "net/profile_win.h"
#include "ui/common/shell.h"

namespace net {

namespace {

const char kClassName[] = "VoAnnouncementWindow";
constexpr int kX = 50, kY = 50, kOuterWidth = 486, kOuterHeight = 352;

const ui::ControlSpec kControls[] = {
    {AnnouncementWindow::kHeading, ui::Kind::TransparentLabel, "劳动保障监察大队实时公告信息", 16, 7, 448, 41, 0,
     SS_CENTER},
    {AnnouncementWindow::kText, ui::Kind::RichEdit, "", 0, 62, 480, 266, 0, ES_READONLY | ES_DISABLENOSCROLL},
};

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

}  // namespace

std::string settingsFilePath() { return ui::shell::runDirectory() + "\\zir_set.ini"; }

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
    default: return defaultProc(msg, wp, lp);
    }
}

bool AnnouncementWindow::onCreate() {
    if (!controls_.create(hwnd(), kControls)) return false;
    SendMessageA(controls_[kHeading], WM_SETFONT, reinterpret_cast<WPARAM>(ui::boldFont(24)), FALSE);
    // Fetched once the window is up, so that it shows while the page loads.
    PostMessageA(hwnd(), kFillMessage, 0, 0);
    return true;
}

void AnnouncementWindow::fill() {
    address_ = profileText(settingsFile_, "set", "gonggao");
    const std::string page = web_.fetchPageText(address_);
    if (!exists()) return;  // closed while the page was loading
    showText(page);
    filled_ = true;
}

void AnnouncementWindow::showText(const std::string& text) {
    // Streamed in as plain text: a page is shown as it is, never read as RTF.
    StreamSource source{text};
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, streamText};
    SendMessageA(controls_[kText], EM_STREAMIN, SF_TEXT, reinterpret_cast<LPARAM>(&stream));
}

void runAnnouncementWindow(HTTP类& web, std::string& address, HWND owner) {
    ui::runModalOnce<AnnouncementWindow>(owner, web, address, settingsFilePath());
}

}  // namespace net
