#include "ui/forms/record_form.h"

#include <commctrl.h>

#include <array>
#include <vector>

#include "base/gbk.h"
#include "base/resource_ids.h"
#include "records/record_size.h"
#include "ui/common/database_failure.h"
#include "ui/common/drawn_controls.h"
#include "ui/common/fonts.h"
#include "ui/common/message_box.h"
#include "ui/common/tooltips.h"
#include "ui/forms/label_font_win.h"
#include "ui/forms/save_messages.h"
#include "units/edit_merge.h"

namespace forms {

namespace {

using F = RecordForm;

const char kClassName[] = "VoRecordForm";
const char kIncomplete[] = "   请填写完整资料！";
const char kIncompleteCaption[] = "出错了";
const char kAddFailed[] = "添加信息：失 败。";
const char kEditFailed[] = "修改信息：失 败。";
const char kNoMainWindow[] = "\r\n主窗口已经关闭，数据库连接已断开，无法保存。";
const char kDiscardText[] = "您填写的信息还没有保存到数据库，关闭窗口会丢失这些内容。\r\n\r\n确定不保存就关闭吗？";
const char kDiscardCaption[] = "提示";
const char kHeldCaption[] = "请稍候";
constexpr UINT kChecksDelay = 250;  // ms after the last key: the checks follow typing without running on each key

ui::Kind kindOf(ControlKind k) {
    switch (k) {
    case ControlKind::Text: return ui::Kind::Edit;
    case ControlKind::MultiLine: return ui::Kind::MultiLineEdit;
    case ControlKind::Choice: return ui::Kind::Combo;
    }
    return ui::Kind::Edit;
}

ui::ControlSpec at(int id, ui::Kind kind, const char* text, const Box& b, int container = 0, DWORD style = 0) {
    return {id, kind, text, b.x, b.y, b.width, b.height, container, style};
}

}  // namespace

RecordForm::RecordForm(Mode mode, SaveTargetLookup target, const records::Unit& unit, FormChecks checks)
    : mode_(mode), startedAs_(mode), target_(std::move(target)), checks_(std::move(checks)) {
    if (mode_ == Mode::Edit) {
        recordNumber_ = unit.number;
        original_ = unit.texts;
    }
}

bool RecordForm::create() {
    const ui::WindowSpec spec{kClassName,
                              texts().title,
                              WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN,
                              WS_EX_CONTROLPARENT,
                              kWindowAt.x,
                              kWindowAt.y,
                              kWindowAt.width,
                              kWindowAt.height,
                              nullptr,
                              LoadIconA(ui::instance(), MAKEINTRESOURCEA(IDI_PROGRAM))};
    return createTopLevel(spec);
}

LRESULT RecordForm::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CREATE: return onCreate() ? 0 : -1;
    case WM_COMMAND: onCommand(LOWORD(wp), HIWORD(wp)); return 0;
    case WM_TIMER:
        if (wp == kChecksTimer) recheck();
        return 0;
    case WM_NOTIFY: return onNotify(reinterpret_cast<const NMHDR*>(lp));
    case WM_CTLCOLOREDIT:
        if (reinterpret_cast<HWND>(lp) == fieldControl(71)) {
            SetBkColor(reinterpret_cast<HDC>(wp), kRemarkColor);
            return reinterpret_cast<LRESULT>(remarkBrush_.get());
        }
        return defaultProc(msg, wp, lp);
    case WM_ACTIVATE:
        onActivate(LOWORD(wp) != WA_INACTIVE);
        return 0;
    case ui::kBeforeDialogKeys: return onKey(*reinterpret_cast<const MSG*>(lp)) ? 1 : 0;
    case WM_CLOSE: onClose(); return 0;
    case WM_SETFOCUS:
        onActivate(true);
        return 0;
    case WM_DESTROY:
        KillTimer(hwnd(), kChecksTimer);
        // The shared tooltip window outlives the form: take its tools off.
        ui::tooltips::detachAll(hwnd());
        return 0;
    default: return defaultProc(msg, wp, lp);
    }
}

bool RecordForm::onCreate() {
    const ui::ControlSpec frame[] = {
        at(kBanner, ui::Kind::Picture, "", kBannerAt),
        at(kTab, ui::Kind::Tab, "", kTabAt),
        at(kAction, ui::Kind::Button, texts().action, kActionAt),
        at(FindingsPage::kShow, ui::Kind::Button, "", kFindingsAt),  // its text tells the findings
    };
    if (!controls_.create(hwnd(), frame)) return false;
    banner_.reset(static_cast<HBITMAP>(
        LoadImageA(ui::instance(), MAKEINTRESOURCEA(IDB_BANNER), IMAGE_BITMAP, 0, 0, 0)));
    ui::setPicture(controls_[kBanner], banner_.get());
    remarkBrush_.reset(CreateSolidBrush(kRemarkColor));
    if (!createPages() || !createFields()) return false;
    RECT page;
    GetWindowRect(controls_[kPageBase + kFindingsPage], &page);
    MapWindowPoints(nullptr, controls_[kTab], reinterpret_cast<POINT*>(&page), 2);
    if (!findings_.create(hwnd(), controls_, kPageBase + kFindingsPage, {page.left, page.top},
                          static_cast<bool>(checks_.editFigures)))
        return false;
    attachHelpTexts();
    if (mode_ == Mode::Edit) writeValues(original_);
    recheck();
    showPage(1);
    lastFocus_ = fieldControl(1);
    return true;
}

void RecordForm::onCommand(int id, int code) {
    if (id == kAction && code == BN_CLICKED) onAction();
    if (id == FindingsPage::kShow && code == BN_CLICKED) turnPage(kFindingsPage - page_);  // the keyboard in their list
    if (id == FindingsPage::kSettings && code == BN_CLICKED && checks_.editFigures) checks_.editFigures(hwnd());
    if (id == IDOK && GetFocus() == findings_.list()) goToFinding();  // Enter on a finding
    const bool typed = code == EN_CHANGE || code == CBN_EDITCHANGE || code == CBN_SELCHANGE;
    if (typed && id > kFieldBase && id <= kFieldBase + static_cast<int>(records::kFieldCount))
        SetTimer(hwnd(), kChecksTimer, kChecksDelay, nullptr);
}

void RecordForm::recheck() {
    if (!exists()) return;
    KillTimer(hwnd(), kChecksTimer);
    const checks::RegionalFigures figures = checks_.figures ? checks_.figures() : checks::RegionalFigures{};
    findings_.show(checks::check(values(), figures));
}

void RecordForm::goToFinding() {
    if (const int field = findings_.selectedField()) focusField(field);
}

void RecordForm::setPageTitle(int page, const std::string& title) {
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(title.c_str());
    SendMessageA(controls_[kTab], TCM_SETITEMA, static_cast<WPARAM>(page - 1), reinterpret_cast<LPARAM>(&item));
}

// The pages lie over the tab control's display area, above it, so that
// their controls show; each shows the tab control beneath its labels.
bool RecordForm::createPages() {
    HWND tab = controls_[kTab];
    for (int p = 0; p < kPageCount; ++p) {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(texts().pageTitles[static_cast<std::size_t>(p)]);
        SendMessageA(tab, TCM_INSERTITEMA, static_cast<WPARAM>(p), reinterpret_cast<LPARAM>(&item));
    }
    RECT area;
    GetClientRect(tab, &area);
    TabCtrl_AdjustRect(tab, FALSE, &area);
    const Box pageAt{kTabAt.x + area.left, kTabAt.y + area.top, area.right - area.left, area.bottom - area.top};
    std::vector<ui::ControlSpec> specs;
    for (int p = 1; p <= kFindingsPage; ++p) specs.push_back(at(kPageBase + p, ui::Kind::Page, "", pageAt));
    if (!controls_.create(hwnd(), specs.data(), specs.size())) return false;
    for (int p = 1; p <= kFindingsPage; ++p) ui::setBackdrop(controls_[kPageBase + p], tab);
    // Beneath everything else, as the pages lie over it.
    SetWindowPos(tab, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return true;
}

bool RecordForm::createFields() {
    // Places in the table are relative to the tab control; the pages start
    // at its display area.
    RECT page;
    GetWindowRect(controls_[kPageBase + 1], &page);
    MapWindowPoints(nullptr, controls_[kTab], reinterpret_cast<POINT*>(&page), 2);
    const auto onPage = [&page](Box b) {
        b.x -= page.left;
        b.y -= page.top;
        return b;
    };
    // Each label measured with the type this system really has, to stay
    // within its place and off its control.
    const LabelFont labelFont = systemLabelFont();
    std::array<LabelFit, records::kFieldCount> labels;
    for (const FieldRow& row : kFieldRows) labels[static_cast<std::size_t>(row.field - 1)] = fitLabel(row, labelFont);
    std::vector<ui::ControlSpec> specs;
    for (int p = 1; p <= kPageCount; ++p)
        specs.push_back(at(kSeparatorBase + p, ui::Kind::Label, "", onPage(kSeparatorAt), kPageBase + p, SS_ETCHEDHORZ));
    for (const FieldRow& row : kFieldRows) {
        const int page = kPageBase + row.page;
        const LabelFit& label = labels[static_cast<std::size_t>(row.field - 1)];
        specs.push_back(at(kLabelBase + row.field, row.wraps ? ui::Kind::WrappingLabel : ui::Kind::TransparentLabel,
                           row.label, onPage(label.at), page));
        Box box = onPage(row.controlAt);
        DWORD style = 0;
        if (row.kind == ControlKind::Choice) {
            // The list drops exactly this far, however many items it holds.
            box.height = kDroppedListReach;
            style = CBS_NOINTEGRALHEIGHT;
        }
        specs.push_back(at(kFieldBase + row.field, kindOf(row.kind), "", box, page, style));
    }
    if (!controls_.create(hwnd(), specs.data(), specs.size())) return false;
    for (const FieldRow& row : kFieldRows) {
        HWND label = controls_[kLabelBase + row.field];
        const int height = labels[static_cast<std::size_t>(row.field - 1)].height;
        SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(ui::boldFont(height)), FALSE);
        ui::setLabelColor(label, kLabelColor);
        if (row.kind == ControlKind::Choice)
            setUpChoiceBox(row);
        else
            SendMessageA(fieldControl(row.field), EM_SETLIMITTEXT, 0, 0);  // no length limit
    }
    return true;
}

void RecordForm::setUpChoiceBox(const FieldRow& row) {
    HWND box = fieldControl(row.field);
    if (const ChoiceList* list = choiceListFor(row.field))
        for (std::size_t i = 0; i < list->count; ++i)
            SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(list->items[i]));
    TEXTMETRICA tm{};
    {
        base::ScopedWindowDC dc(box);
        base::SelectObjectScope keep(dc.get(), ui::uiFont());
        GetTextMetricsA(dc.get(), &tm);
    }
    // Set on the list itself: not every combo box passes the list's item
    // height on unless it draws its own items.
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    if (GetComboBoxInfo(box, &parts) && parts.hwndList)
        SendMessageA(parts.hwndList, LB_SETITEMHEIGHT, 0, tm.tmHeight + 1);
    // The closed box keeps the height of its place; the list drops below it.
    // Setting the text field's height lays the box out at its closed size,
    // which tells how far that size is off.
    const LRESULT field = SendMessageA(box, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
    if (field <= 0) return;
    SendMessageA(box, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
    RECT rc;
    GetWindowRect(box, &rc);
    const LONG adjust = row.controlAt.height - (rc.bottom - rc.top);
    if (adjust != 0) SendMessageA(box, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field + adjust);
}

void RecordForm::attachHelpTexts() {
    for (const FieldRow& row : kFieldRows)
        if (row.help) ui::tooltips::attach(fieldControl(row.field), row.help);
}

std::string RecordForm::readField(int field) const { return ui::windowText(fieldControl(field)); }

void RecordForm::writeField(int field, const std::string& text) {
    SetWindowTextA(fieldControl(field), text.c_str());
    SetTimer(hwnd(), kChecksTimer, kChecksDelay, nullptr);  // a choice box tells no change of its own
}

// Only the fields that differ are written, so a caret stays where it was.
void RecordForm::writeValues(const records::UnitTexts& values) {
    for (std::size_t k = 0; k < values.size(); ++k) {
        const int field = static_cast<int>(k) + 1;
        if (readField(field) != values[k]) writeField(field, values[k]);
    }
}

void RecordForm::showPage(int page) {
    page_ = page;
    TabCtrl_SetCurSel(controls_[kTab], page <= kPageCount ? page - 1 : -1);  // the findings have no tab
    // Show the new page before hiding the old one, so nothing flashes through.
    ShowWindow(controls_[kPageBase + page], SW_SHOW);
    for (int p = 1; p <= kFindingsPage; ++p)
        if (p != page) ShowWindow(controls_[kPageBase + p], SW_HIDE);
}

LRESULT RecordForm::onNotify(const NMHDR* n) {
    if (n->hwndFrom == controls_[kTab] && n->code == TCN_SELCHANGE)
        showPage(TabCtrl_GetCurSel(controls_[kTab]) + 1);
    if (n->hwndFrom == findings_.list() && (n->code == NM_DBLCLK || n->code == NM_RETURN || n->code == LVN_ITEMACTIVATE))
        goToFinding();
    if (n->hwndFrom == findings_.list() && n->code == LVN_ITEMCHANGED) findings_.showDetail();
    return 0;
}

void RecordForm::onActivate(bool active) {
    if (active) {
        if (lastFocus_ && IsWindow(lastFocus_) && IsWindowVisible(lastFocus_)) SetFocus(lastFocus_);
        return;
    }
    // Remember where the user was, to come back there.
    HWND focus = GetFocus();
    if (focus && IsChild(hwnd(), focus)) lastFocus_ = focus;
}

bool RecordForm::onKey(const MSG& m) {
    const bool ctrl = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0;
    if (ctrl && (m.wParam == VK_TAB || m.wParam == VK_NEXT || m.wParam == VK_PRIOR)) {
        turnPage(m.wParam == VK_PRIOR || (m.wParam == VK_TAB && shift) ? -1 : 1);
        return true;
    }
    // Esc in an open choice list only closes the list.
    if (m.wParam != VK_ESCAPE || ctrl || shift || choiceListDropped()) return false;
    onClose();
    return true;
}

bool RecordForm::choiceListDropped() const {
    // The focus is in a choice box's text field, or on the box itself.
    HWND focus = GetFocus();
    for (HWND w : {focus, focus ? GetParent(focus) : nullptr}) {
        char cls[16] = "";
        if (w && GetClassNameA(w, cls, sizeof cls) && lstrcmpiA(cls, "ComboBox") == 0 &&
            SendMessageA(w, CB_GETDROPPEDSTATE, 0, 0))
            return true;
    }
    return false;
}

// Round the pages; the keyboard goes on in the first field of the page, or in the findings.
void RecordForm::turnPage(int step) {
    const int page = (page_ - 1 + step + kFindingsPage) % kFindingsPage + 1;
    if (page == kFindingsPage) {
        showPage(page);
        lastFocus_ = findings_.list();
        SetFocus(lastFocus_);
        return;
    }
    for (const FieldRow& row : kFieldRows)
        if (row.page == page) {
            focusField(row.field);
            return;
        }
}

void RecordForm::onClose() {
    if (values() != original_ && ui::message(kDiscardText, kDiscardCaption, ui::kDiscard) != IDYES) return;
    destroy();
}

void RecordForm::onAction() {
    // A second press waiting in the queue while a message box of the first
    // is open must not save twice.
    ui::OnceAtATime once(saving_);
    if (!once) return;
    if (mode_ == Mode::Add && !requiredFieldsFilled()) return;
    units::SaveTarget* target = target_();
    if (!target) {
        reportFailure(nullptr, mode_ == Mode::Add ? kAddFailed : kEditFailed);
        return;
    }
    if (heldBack(*target)) return;
    if (mode_ == Mode::Add)
        add(*target);
    else
        modify(*target);
}

bool RecordForm::heldBack(const units::SaveTarget& target) {
    const std::string why = target.savesHeld();
    if (why.empty()) return false;
    ui::message(why.c_str(), kHeldCaption, ui::kInformation);
    return true;
}

void RecordForm::focusField(int field) {
    if (!exists()) return;
    showPage(fieldRow(field).page);
    lastFocus_ = fieldControl(field);
    SetFocus(lastFocus_);
}

bool RecordForm::requiredFieldsFilled() {
    for (int n = 1; n <= 3; ++n) {
        if (!readField(n).empty()) continue;
        ui::message(kIncomplete, kIncompleteCaption, ui::kError);
        focusField(n);
        return false;
    }
    return true;
}

records::UnitTexts RecordForm::values() const {
    records::UnitTexts v;
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = readField(static_cast<int>(i) + 1);
    return v;
}

void RecordForm::add(units::SaveTarget& target) {
    const units::SaveOutcome o = target.store().add(values());
    if (handle(target, o, kAddFailed)) destroy();
}

void RecordForm::modify(units::SaveTarget& target) { saveEdit(target, values()); }

// Saves over what the form started from; a unit changed meanwhile goes to the user first.
void RecordForm::saveEdit(units::SaveTarget& target, const records::UnitTexts& typed) {
    const units::SaveOutcome o = target.store().update(recordNumber_, original_, typed);
    if (o.kind == units::SaveOutcome::Kind::Changed) {
        resolveConflict(o);
        return;
    }
    if (handle(target, o, kEditFailed)) destroy();
}

bool RecordForm::handle(units::SaveTarget& target, const units::SaveOutcome& o, const char* failedText) {
    using Kind = units::SaveOutcome::Kind;
    switch (o.kind) {
    case Kind::Saved: target.rowsChanged(); return true;
    case Kind::TooLong:
        ui::message(tooLongMessage(o.field, o.limit, base::gbkCharCount(readField(o.field))).c_str(), kSaveCaption,
                    ui::kWarning);
        focusField(o.field);
        return false;
    case Kind::TooLarge: {
        const records::UnitTexts typed = values();
        ui::message(recordTooLargeMessage(typed, static_cast<std::size_t>(o.limit)).c_str(), kSaveCaption, ui::kWarning);
        if (exists()) focusField(records::longestFields(typed, 1).front());
        return false;
    }
    case Kind::Gone:
        ui::message(kGoneMessage, kSaveCaption, ui::kInformation);
        continueAsNewUnit();
        return false;
    case Kind::Changed:
    case Kind::Failed: break;
    }
    reportFailure(&target, failedText, o.failure);
    return false;
}

// Someone saved the unit after this form took its values, and changed
// fields the user changed too: the user sees those and chooses; Cancel, the
// default, changes nothing. Whatever else either side changed is kept.
void RecordForm::resolveConflict(const units::SaveOutcome& changed) {
    const records::UnitTexts typed = values();
    const int choice = ui::message(conflictMessage(original_, changed.current, typed, changed.conflicts).c_str(),
                                   kConflictCaption, ui::kChoice);
    if (!exists() || (choice != IDYES && choice != IDNO)) return;
    // From here the form starts from what is stored now: it takes their
    // changes where the user made none, and in the conflicting fields the
    // user's (Yes) or theirs (No).
    records::UnitTexts merged = units::mergeEdit(original_, changed.current, typed).merged;
    if (choice == IDNO)
        for (int field : changed.conflicts)
            merged[static_cast<std::size_t>(field - 1)] = changed.current[static_cast<std::size_t>(field - 1)];
    writeValues(merged);
    original_ = changed.current;
    if (choice == IDNO) return;  // the user looks, then saves
    units::SaveTarget* now = target_();  // the box let the main window go meanwhile
    if (!now) {
        reportFailure(nullptr, kEditFailed);
        return;
    }
    if (heldBack(*now)) return;
    saveEdit(*now, merged);  // changed once more while the box was open: asked again
}

void RecordForm::continueAsNewUnit() {
    if (!exists()) return;
    mode_ = Mode::Add;
    recordNumber_ = 0;
    original_ = {};  // nothing of it is stored now
    SetWindowTextA(hwnd(), texts().title);
    SetWindowTextA(controls_[kAction], texts().action);
    for (int p = 1; p <= kPageCount; ++p) setPageTitle(p, texts().pageTitles[static_cast<std::size_t>(p - 1)]);
}

void RecordForm::reportFailure(units::SaveTarget* target, const char* text, const records::Failure& why) {
    if (target) {
        target->setCountText(text);
        ui::message((std::string(text) + "\r\n" + ui::failureReason(why)).c_str(), kSaveCaption, ui::kError);
        return;
    }
    ui::message((std::string(text) + kNoMainWindow).c_str(), kIncompleteCaption, ui::kError);
}

RecordForms::RecordForms(SaveTargetLookup target, FormChecks checks)
    : target_(std::move(target)), checks_(std::move(checks)) {}

void RecordForms::recheck() {
    for (RecordForm* form : {add_.get(), edit_.get()})
        if (form && form->exists()) form->recheck();
}

void RecordForms::openAdd() { open(add_, RecordForm::Mode::Add); }

void RecordForms::openEdit(const records::Unit& unit) { open(edit_, RecordForm::Mode::Edit, unit); }

void RecordForms::open(std::unique_ptr<RecordForm>& form, RecordForm::Mode mode, const records::Unit& unit) {
    if (form && form->exists()) {
        ui::bringToFront(form->hwnd());
        return;
    }
    auto fresh = std::make_unique<RecordForm>(mode, target_, unit, checks_);
    if (!fresh->create()) return;
    form = std::move(fresh);
    ShowWindow(form->hwnd(), SW_SHOW);
}

}  // namespace forms
