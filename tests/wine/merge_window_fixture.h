// The merge window over a real main window and database: the office's units
// and a colleague's file in the MDB folder beside the program with one unit
// of every kind of match; the file dialogs answered by the test.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "record_form_fixture.h"
#include "tests/merge_units.h"
#include "tests/unit_database.h"
#include "ui/common/shell.h"
#include "ui/merge/file_dialogs.h"
#include "ui/merge/merge_window.h"
#include "ui/merge/part_window.h"
#include "units/listing.h"

namespace testing_support {

using merge_ui::MergeWindow;

// The open and the save dialog as the user answers them: the answers in
// turn, cancelled once they run out.
struct FileDialogs {
    static inline std::vector<std::string> answers;
    static inline std::vector<std::string> proposed;  // the name each was shown with
    static inline std::string folder;                 // where the last one started
    static BOOL WINAPI answer(LPOPENFILENAMEA d) {
        proposed.push_back(d->lpstrFile);
        folder = d->lpstrInitialDir ? d->lpstrInitialDir : "";
        if (answers.empty()) return FALSE;
        lstrcpynA(d->lpstrFile, answers.front().c_str(), static_cast<int>(d->nMaxFile));
        answers.erase(answers.begin());
        return TRUE;
    }
};

using vo_test_files::exchangedUnits;
using vo_test_files::kOfficeUnits;
using vo_test_files::mergeUnit;

class MergeWindowTest : public RecordFormTest {
public:
    void SetUp() override {
        RecordFormTest::SetUp();
        FileDialogs::answers.clear();
        FileDialogs::proposed.clear();
        FileDialogs::folder.clear();
        oldOpen_ = ui::shell::setOpenFileNameFunction(&FileDialogs::answer);
        oldSave_ = ui::shell::setSaveFileNameFunction(&FileDialogs::answer);
        mdb_ = ui::shell::runDirectory() + "\\MDB";
        madeMdb_ = CreateDirectoryA(mdb_.c_str(), nullptr) != FALSE;
        exchange_ = mdb_ + "\\合并测试-张三.mdb";
    }
    void TearDown() override {
        merge_.reset();
        RecordFormTest::TearDown();
        ui::shell::setOpenFileNameFunction(oldOpen_);
        ui::shell::setSaveFileNameFunction(oldSave_);
        for (const std::string& f : made_) DeleteFileA(f.c_str());
        DeleteFileA(exchange_.c_str());
        for (const std::string& f : backups()) DeleteFileA(f.c_str());
        if (madeMdb_) RemoveDirectoryA(mdb_.c_str());
    }

    bool onFile() const { return !server_; }

    // The office's units and the colleague's file, and the main window with
    // its merge and part commands wired as the program wires them.
    void prepare() {
        makeDatabase(kOfficeUnits);
        ASSERT_TRUE(vo_test_files::writeUnitDatabase(exchange_, exchangedUnits()));
        if (onFile()) databaseBytes_ = readFile(path_);
        forms_ = std::make_unique<forms::RecordForms>(
            [this]() -> ui::MainWindow* { return window_ && window_->exists() ? window_.get() : nullptr; });
        ui::MainWindow::Actions actions;
        actions.openAddForm = [this] { forms_->openAdd(); };
        actions.openMergeWindow = [this](HWND owner) { merge_ui::runMergeWindow(office(), owner); };
        actions.sendPart = [](HWND owner, const units::RecordRows& listed) { merge_ui::sendPart(owner, listed); };
        open(std::move(actions));
    }
    merge_ui::Office office() {
        merge_ui::Office o;
        o.db = &window_->database();
        o.databaseFile = onFile() ? path_ : "";
        o.holdSaves = [this](const std::string& why) {
            window_->holdSaves(why);
            held_.push_back(why);
            if (!why.empty() && whileHeld_) whileHeld_();
        };
        o.listAll = [this] { window_->fullListing(); };
        return o;
    }
    // A merge window of the test's own over the main window, shown.
    void openMerge() {
        merge_ = std::make_unique<MergeWindow>(office());
        ASSERT_TRUE(merge_->create(window_->hwnd()));
        ShowWindow(merge_->hwnd(), SW_SHOW);
        pump();
    }
    HWND mergeControl(int id) { return merge_->control(id); }
    // Chooses the file as the user does: the button, then the open dialog.
    void choose(const std::string& path) {
        FileDialogs::answers = {path};
        click(mergeControl(MergeWindow::kChoose));
    }
    void selectUnit(int row) { selectIn(mergeControl(MergeWindow::kUnits), row); }
    static void selectIn(HWND list, int row) {
        ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        pump();
    }
    static std::string cellOf(HWND list, int row, int column) {
        char buf[512] = {};
        ListView_GetItemText(list, row, column, buf, sizeof buf);
        return buf;
    }
    // A column of a list, top to bottom.
    static std::vector<std::string> column(HWND list, int column) {
        std::vector<std::string> out;
        for (int r = 0; r < ListView_GetItemCount(list); ++r) out.push_back(cellOf(list, r, column));
        return out;
    }
    // The office's units as another program reads them now, with their numbers.
    std::vector<std::pair<std::int32_t, records::UnitTexts>> storedUnits() {
        records::Connection db;
        EXPECT_TRUE(db.openWith(connection_));
        units::RecordRows rows;
        EXPECT_FALSE(units::readUnits(db, records::listingStatement(), rows).failed);
        std::vector<std::pair<std::int32_t, records::UnitTexts>> out;
        for (int r = 0; r < rows.size(); ++r) out.push_back({rows.recordNumber(r), records::textsOf(rows.cells(r))});
        return out;
    }
    // The copies a merge made of the office's file.
    std::vector<std::string> backups() {
        std::vector<std::string> out;
        WIN32_FIND_DATAA found;
        HANDLE h = FindFirstFileA((dir_ + "\\Database1-合并前备份-*").c_str(), &found);
        if (h == INVALID_HANDLE_VALUE) return out;
        do out.push_back(dir_ + "\\" + found.cFileName);
        while (FindNextFileA(h, &found));
        FindClose(h);
        return out;
    }

    std::string mdb_, exchange_;
    std::string databaseBytes_;            // the office's file before the window opened it
    std::vector<std::string> made_;        // other files the test made
    std::vector<std::string> held_;        // every holding of saves, and letting go ("")
    std::function<void()> whileHeld_;      // runs each time saves are held
    std::unique_ptr<MergeWindow> merge_;

private:
    ui::shell::OpenFileNameFunction oldOpen_{};
    ui::shell::SaveFileNameFunction oldSave_{};
    bool madeMdb_ = false;
};

using MergeOnEachDatabase = OnEachDatabase<MergeWindowTest>;

}  // namespace testing_support
