// The record form: three tab pages with the 71 field controls, their labels
// and help texts, a page with the findings of the checks over what the form
// holds (updated as the user types; they never stop a save) and the button
// that shows it, and one action button. The add form enters a new unit;
// the edit form changes the unit the main window hands it. Both are independent
// top-level windows: the main window stays usable while they are open, and
// either may outlive it (it then cannot save, and says so).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <windows.h>

#include "base/scoped.h"
#include "checks/rules.h"
#include "records/sql_text.h"
#include "records/unit.h"
#include "ui/common/controls.h"
#include "ui/common/window.h"
#include "ui/forms/findings_page.h"
#include "ui/forms/form_layout.h"
#include "units/unit_store.h"

namespace forms {

// What the forms save through while the window listing the units exists,
// nullptr once it is gone.
using SaveTargetLookup = std::function<units::SaveTarget*()>;

// What the forms' checks use: the office's figures as they are now, and the
// settings window where the user sets them (empty: no button for it).
struct FormChecks {
    std::function<checks::RegionalFigures()> figures;
    std::function<void(HWND owner)> editFigures;
};

class RecordForm : public ui::Window {
public:
    enum class Mode { Add, Edit };
    enum Id {
        kBanner = 101,
        kTab,
        kAction,
        kPageBase = 110,       // + page 1..3
        kSeparatorBase = 120,  // + page 1..3
        kLabelBase = 1000,     // + field 1..71
        kFieldBase = 2000,     // + field 1..71
    };
    static constexpr int kFindingsPage = kPageCount + 1;  // after the fields' pages, without a tab
    static constexpr UINT_PTR kChecksTimer = 1;           // the checks run once the typing pauses

    // The edit form shows `unit` and stays bound to it; the add form starts
    // empty and ignores `unit`.
    RecordForm(Mode mode, SaveTargetLookup target, const records::Unit& unit = {}, FormChecks checks = {});
    ~RecordForm() override { destroy(); }
    // Creates the form hidden; the caller shows it.
    bool create();

    Mode mode() const { return mode_; }
    HWND control(int id) const { return controls_[id]; }
    HWND fieldControl(int field) const { return controls_[kFieldBase + field]; }
    std::string readField(int field) const;
    void writeField(int field, const std::string& text);
    int shownPage() const { return page_; }
    void showPage(int page);
    // The unit the edit form saves to (0 for the add form).
    std::int32_t recordNumber() const { return recordNumber_; }
    // An edit form whose unit was deleted meanwhile adds its entries as a new unit.
    bool addsAsNew() const { return mode_ == Mode::Add && startedAs_ == Mode::Edit; }
    const FindingsPage& findings() const { return findings_; }
    // Checks what the form holds now (the office's figures changed, say).
    void recheck();

protected:
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    bool onCreate();
    bool createPages();
    bool createFields();
    void setUpChoiceBox(const FieldRow& row);
    void attachHelpTexts();
    LRESULT onNotify(const NMHDR* n);
    void onCommand(int id, int code);
    void setPageTitle(int page, const std::string& title);
    void goToFinding();
    void onActivate(bool active);
    // Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown and Ctrl+PageUp turn the
    // page; Esc closes the form. True when the key was one of these.
    bool onKey(const MSG& m);
    void turnPage(int step);
    // Closing asks first when the entries differ from what the form started
    // from (the unit as listed, or nothing for a new one).
    void onClose();
    bool choiceListDropped() const;
    void onAction();
    // Says why, and true, when the saves must wait now.
    bool heldBack(const units::SaveTarget& target);
    void add(units::SaveTarget& target);
    void modify(units::SaveTarget& target);
    void saveEdit(units::SaveTarget& target, const records::UnitTexts& typed);
    const FormTexts& texts() const { return mode_ == Mode::Add ? kAddTexts : kEditTexts; }
    // Says what a save that did not happen needs; true when the form is done.
    bool handle(units::SaveTarget& target, const units::SaveOutcome& o, const char* failedText);
    // Fields both the user and someone else changed: the user chooses.
    void resolveConflict(const units::SaveOutcome& changed);
    void continueAsNewUnit();
    void focusField(int field);
    bool requiredFieldsFilled();
    records::UnitTexts values() const;
    void writeValues(const records::UnitTexts& values);
    // The failure of a save goes to the count label and into a box that
    // says why; when the main window (and its connection) is gone, it says that.
    void reportFailure(units::SaveTarget* target, const char* text, const records::Failure& why = {});

    Mode mode_;
    const Mode startedAs_;
    SaveTargetLookup target_;
    FormChecks checks_;
    FindingsPage findings_;
    std::int32_t recordNumber_ = 0;
    // What the edit form started from: a save over changes someone else made
    // since then is not done unasked. Empty for a new unit.
    records::UnitTexts original_;
    ui::Controls controls_;
    base::ScopedBitmap banner_;
    base::ScopedBrush remarkBrush_;
    int page_ = 1;
    HWND lastFocus_ = nullptr;
    bool saving_ = false;
};

// The program's add form and edit form: each open at most once at a time.
// Asked to open a form that is open, it brings that one to the front.
class RecordForms {
public:
    explicit RecordForms(SaveTargetLookup target, FormChecks checks = {});
    void openAdd();
    // Edits `unit`; an open edit form is not refilled.
    void openEdit(const records::Unit& unit);
    RecordForm* addForm() const { return add_.get(); }
    RecordForm* editForm() const { return edit_.get(); }
    // The office's figures changed: the open forms check again.
    void recheck();

private:
    void open(std::unique_ptr<RecordForm>& form, RecordForm::Mode mode, const records::Unit& unit = {});

    SaveTargetLookup target_;
    FormChecks checks_;
    std::unique_ptr<RecordForm> add_;
    std::unique_ptr<RecordForm> edit_;
};

}  // namespace forms
