#include "ui/common/controls.h"

#include <commctrl.h>
#include <richedit.h>

#include "base/system_library.h"
#include "ui/common/drawn_controls.h"
#include "ui/common/fonts.h"
#include "ui/common/tooltips.h"
#include "ui/common/window.h"

namespace ui {

namespace {

struct KindInfo {
    const char* className;
    DWORD style;
    DWORD exStyle;
};

KindInfo infoOf(Kind k) {
    switch (k) {
    case Kind::Button: return {WC_BUTTONA, BS_PUSHBUTTON | WS_TABSTOP, 0};
    case Kind::Edit: return {WC_EDITA, ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
    case Kind::Password: return {WC_EDITA, ES_AUTOHSCROLL | ES_PASSWORD | WS_TABSTOP, WS_EX_CLIENTEDGE};
    case Kind::MultiLineEdit:
        return {WC_EDITA, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_TABSTOP, WS_EX_CLIENTEDGE};
    case Kind::Combo: return {WC_COMBOBOXA, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 0};
    case Kind::Label: return {WC_STATICA, SS_LEFT | SS_NOPREFIX, 0};
    case Kind::TransparentLabel: return {labelClass(), SS_LEFTNOWORDWRAP, 0};
    case Kind::WrappingLabel: return {labelClass(), SS_LEFT, 0};
    case Kind::Picture:
    case Kind::Frame:
    case Kind::GroupBox:
    case Kind::Page: return {panelClass(), WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
    case Kind::ListView:
        return {WC_LISTVIEWA, LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_TABSTOP, WS_EX_CLIENTEDGE};
    case Kind::StatusBar: return {STATUSCLASSNAMEA, CCS_NOPARENTALIGN | CCS_NORESIZE, 0};
    case Kind::IpAddress: return {WC_IPADDRESSA, WS_TABSTOP, 0};
    case Kind::RichEdit: return {RICHEDIT_CLASSA, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, WS_EX_CLIENTEDGE};
    case Kind::Tab: return {WC_TABCONTROLA, WS_CLIPSIBLINGS | WS_TABSTOP, 0};
    }
    return {WC_STATICA, 0, 0};
}

// Pictures, frames and group boxes only decorate: they lie beneath every
// control that overlaps them without being inside. Pages lie above their tab control.
bool isDecoration(Kind k) { return k == Kind::Picture || k == Kind::Frame || k == Kind::GroupBox; }

void setUpPanel(HWND h, Kind k) {
    switch (k) {
    case Kind::Picture: setPanelKind(h, PanelKind::Picture); break;
    case Kind::Frame: setPanelKind(h, PanelKind::Frame); break;
    case Kind::GroupBox: setPanelKind(h, PanelKind::GroupBox); break;
    case Kind::Page: setPanelKind(h, PanelKind::Page); break;
    default: break;
    }
}

}  // namespace

bool Controls::create(HWND window, const ControlSpec* specs, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const ControlSpec& s = specs[i];
        HWND parent = s.container ? (*this)[s.container] : window;
        if (!parent) return false;
        if (s.kind == Kind::RichEdit) base::loadSystemLibrary("riched20.dll");
        const KindInfo info = infoOf(s.kind);
        HWND h = CreateWindowExA(info.exStyle, info.className, s.text ? s.text : "",
                                 WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | info.style | s.style, s.x, s.y, s.width,
                                 s.height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(s.id)), instance(),
                                 nullptr);
        if (!h) return false;
        setUpPanel(h, s.kind);
        SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(uiFont()), FALSE);
        byId_[s.id] = h;
    }
    // New children go below their older siblings; containers are decoration
    // and must lie beneath every control that overlaps them without being inside.
    for (std::size_t i = count; i-- > 0;) {
        if (isDecoration(specs[i].kind))
            SetWindowPos(byId_[specs[i].id], HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return true;
}

void Controls::attachTip(int id, const char* text) { tooltips::attach((*this)[id], text); }

HWND Controls::operator[](int id) const {
    const auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

}  // namespace ui
